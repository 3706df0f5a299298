// A map kept in scene data as two parallel lists, enumerated in the order of its lists.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarnbury {

template <class TKey, class TValue>
class SerializableDictionary {
 public:
  using Entry = std::pair<TKey, TValue>;

  SerializableDictionary() = default;
  // From scene data: the pairs of the two lists, as far as the shorter one goes.
  SerializableDictionary(std::vector<TKey> keys, std::vector<TValue> values)
      : _keys(std::move(keys)), _values(std::move(values)) {
    OnAfterDeserialize();
  }

  // The stored lists, filled from the map before the data is saved and read back after it is loaded.
  std::vector<TKey> _keys;
  std::vector<TValue> _values;

  void OnBeforeSerialize() {
    _keys.clear();
    _values.clear();
    _keys.reserve(entries_.size());
    _values.reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
      _keys.push_back(key);
      _values.push_back(value);
    }
  }
  // A key that occurs twice is an error of the data.
  void OnAfterDeserialize() {
    entries_.clear();
    const std::size_t n = std::min(_keys.size(), _values.size());
    for (std::size_t i = 0; i < n; ++i) Add(_keys[i], _values[i]);
  }

  void Add(const TKey& key, TValue value) {
    if (Find(key)) throw std::invalid_argument("A key occurs twice in a dictionary");
    entries_.emplace_back(key, std::move(value));
  }
  TValue& operator[](const TKey& key) {
    if (TValue* found = Find(key)) return *found;
    return entries_.emplace_back(key, TValue{}).second;
  }
  TValue* Find(const TKey& key) {
    for (Entry& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  const TValue* Find(const TKey& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
  bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
  bool Remove(const TKey& key) {
    return std::erase_if(entries_, [&](const Entry& entry) { return entry.first == key; }) > 0;
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace tarnbury
