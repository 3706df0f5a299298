// A set that remembers the order in which its members came, and can move a member to the end.
#pragma once

#include <functional>
#include <list>
#include <unordered_map>

namespace tarnbury {

template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
class LinkedSet {
 public:
  enum class AddType { NO_CHANGE = 0, ADDED = 1, MOVED = 2 };

  LinkedSet() = default;
  explicit LinkedSet(Equal equal) : dictionary_(0, Hash(), std::move(equal)) {}

  bool Contains(const T& t) const { return dictionary_.contains(t); }
  int Count() const { return static_cast<int>(list_.size()); }
  // False when `t` is a member already.
  bool Add(const T& t) {
    if (Contains(t)) return false;
    dictionary_.emplace(t, list_.insert(list_.end(), t));
    return true;
  }
  AddType AddOrMoveToEnd(const T& t) {
    auto found = dictionary_.find(t);
    if (found == dictionary_.end()) {
      dictionary_.emplace(t, list_.insert(list_.end(), t));
      return AddType::ADDED;
    }
    if (std::next(found->second) == list_.end()) return AddType::NO_CHANGE;
    list_.splice(list_.end(), list_, found->second);
    return AddType::MOVED;
  }
  bool Remove(const T& t) {
    auto found = dictionary_.find(t);
    if (found == dictionary_.end()) return false;
    list_.erase(found->second);
    dictionary_.erase(found);
    return true;
  }
  template <class Items>
  void ExceptWith(const Items& items) {
    for (const auto& item : items) Remove(item);
  }
  void Clear() {
    list_.clear();
    dictionary_.clear();
  }

  // Members from the first added (or moved to the end) to the last.
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

 private:
  std::list<T> list_;
  std::unordered_map<T, typename std::list<T>::iterator, Hash, Equal> dictionary_;
};

}  // namespace tarnbury
