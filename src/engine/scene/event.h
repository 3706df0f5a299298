// Event<Args...>: an ordered list of listeners called synchronously. Listeners may subscribe, unsubscribe and
// raise the event again while it is being raised; a listener with an owner ends when its owner is destroyed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/scene/life_token.h"

namespace tarnbury {

class Object;
class Component;

namespace detail {
const Token& TokenOf(const Object& object);
const Token& TokenOf(const Component& component);

// A member-function pointer as plain bytes, so that listeners made from one can be compared.
struct MethodKey {
  unsigned char bytes[2 * sizeof(void*)] = {};
  template <class M>
  static MethodKey Of(M method) {
    static_assert(sizeof(M) <= sizeof(bytes));
    MethodKey key;
    std::memcpy(key.bytes, &method, sizeof(M));
    return key;
  }
  bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
};

template <class T>
Token OwnerTokenOf(const T* owner) {
  if constexpr (std::is_base_of_v<Component, T> || std::is_base_of_v<Object, T>) {
    return owner ? TokenOf(*owner) : nullptr;
  } else {
    return nullptr;
  }
}
}  // namespace detail

// Names one subscription; 0 is none.
using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  Event() = default;
  // A copied event starts with no listeners: subscriptions belong to the original's subscribers.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // A listener that lasts until it is unsubscribed.
  ListenerId Subscribe(Function function) { return Add(nullptr, false, std::move(function), nullptr, {}); }
  // A listener that ends when `owner` (an object or component) is destroyed.
  template <class Owner>
  ListenerId Subscribe(const Owner* owner, Function function) {
    return Add(detail::OwnerTokenOf(owner), owner != nullptr, std::move(function), nullptr, {});
  }
  // A method of `target`; when the target is a component or object, the listener ends with it. The pair
  // (target, method) identifies the listener for Unsubscribe.
  template <class T, class R, class... Params>
  ListenerId Subscribe(T* target, R (T::*method)(Params...)) {
    return Add(
        detail::OwnerTokenOf<T>(target), false,
        [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }, target,
        detail::MethodKey::Of(method));
  }

  void Unsubscribe(ListenerId id) {
    for (Listener& listener : listeners_) {
      if (listener.id == id) Remove(listener);
    }
  }
  // Removes the latest subscription of that method of that target.
  template <class T, class R, class... Params>
  void Unsubscribe(T* target, R (T::*method)(Params...)) {
    const auto key = detail::MethodKey::Of(method);
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (it->id && it->target == target && it->method == key) {
        Remove(*it);
        return;
      }
    }
  }
  void Clear() {
    for (Listener& listener : listeners_) Remove(listener);
  }

  // Calls every listener in subscription order. Listeners added meanwhile are called from the next raise.
  void Invoke(Args... args) {
    const std::size_t count = listeners_.size();
    ++depth_;
    struct Leave {
      Event* event;
      ~Leave() {
        if (--event->depth_ == 0 && event->removed_) event->Compact();
      }
    } leave{this};
    for (std::size_t i = 0; i < count; ++i) {
      if (!listeners_[i].id) continue;
      if (listeners_[i].owned && !(listeners_[i].owner && listeners_[i].owner->target)) {
        Remove(listeners_[i]);
        continue;
      }
      // A copy, since the listener may be removed or the list may grow while it runs.
      Function function = listeners_[i].function;
      function(args...);
    }
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

  // Live listeners, not counting those whose owner has gone.
  int count() const {
    int live = 0;
    for (const Listener& listener : listeners_) {
      live += listener.id && (!listener.owned || (listener.owner && listener.owner->target));
    }
    return live;
  }

 private:
  struct Listener {
    ListenerId id = 0;
    bool owned = false;
    Token owner;
    Function function;
    const void* target = nullptr;
    detail::MethodKey method;
  };

  ListenerId Add(Token owner, bool owned, Function function, const void* target, detail::MethodKey method) {
    const ListenerId id = ++nextId_;
    owned = owned || owner != nullptr;
    // Listeners whose owners have gone are dropped when the event is raised; one that is seldom raised (a
    // level of an area nobody buys in) would otherwise keep every panel row that ever listened to it. Pruning
    // when the list has doubled keeps adding cheap.
    if (depth_ == 0 && listeners_.size() >= pruneAt_) {
      std::erase_if(listeners_, [](const Listener& listener) {
        return listener.id == 0 || (listener.owned && !(listener.owner && listener.owner->target));
      });
      removed_ = false;
      pruneAt_ = std::max<std::size_t>(kFirstPrune, 2 * listeners_.size());
    }
    listeners_.push_back({id, owned, std::move(owner), std::move(function), target, method});
    return id;
  }
  void Remove(Listener& listener) {
    if (!listener.id) return;
    listener.id = 0;
    listener.owner.reset();
    if (depth_ == 0) {
      listener.function = nullptr;
      Compact();
    } else {
      removed_ = true;
    }
  }
  void Compact() {
    std::erase_if(listeners_, [](const Listener& listener) { return listener.id == 0; });
    removed_ = false;
  }

  static constexpr std::size_t kFirstPrune = 16;

  std::vector<Listener> listeners_;
  std::size_t pruneAt_ = kFirstPrune;
  ListenerId nextId_ = 0;
  int depth_ = 0;
  bool removed_ = false;
};

}  // namespace tarnbury
