// Ref<T>: a weak handle to an object or component that knows when its target has been destroyed.
#pragma once

#include <stdexcept>
#include <type_traits>

#include "engine/scene/life_token.h"

namespace tarnbury {

class Object;
class Component;

namespace detail {
const Token& TokenOf(const Object& object);
const Token& TokenOf(const Component& component);
[[noreturn]] void ThrowDeadRef();
}  // namespace detail

template <class T>
class Ref {
  // T may still be incomplete where the handle is declared (a component holding a Ref to its own type),
  // so the kind of target is worked out only where it is used.
  template <class U = T>
  static auto Base() {
    static_assert(std::is_base_of_v<Object, U> || std::is_base_of_v<Component, U>,
                  "Ref points at objects and components");
    if constexpr (std::is_base_of_v<Component, U>) {
      return static_cast<Component*>(nullptr);
    } else {
      return static_cast<Object*>(nullptr);
    }
  }
  template <class U = T>
  using BasePtr = decltype(Base<U>());

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& target) : token_(detail::TokenOf(*static_cast<BasePtr<>>(&target))) {}
  Ref(T* target) : token_(target ? detail::TokenOf(*static_cast<BasePtr<>>(target)) : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : token_(TokenRemap::Apply(other.token())) {}

  Ref(const Ref& other) : token_(TokenRemap::Apply(other.token_)) {}
  Ref(Ref&&) noexcept = default;
  Ref& operator=(const Ref& other) {
    token_ = TokenRemap::Apply(other.token_);
    return *this;
  }
  Ref& operator=(Ref&&) noexcept = default;

  explicit operator bool() const { return token_ && token_->target; }
  // The target, or nullptr when there is none.
  T* TryGet() const { return *this ? static_cast<T*>(static_cast<BasePtr<>>(token_->target)) : nullptr; }
  // The target; throws when it has been destroyed or was never set.
  T* get() const {
    if (!*this) detail::ThrowDeadRef();
    return TryGet();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // Two handles are equal when they name the same target, or both name nothing alive.
  friend bool operator==(const Ref& a, const Ref& b) { return a.TryGet() == b.TryGet(); }
  friend bool operator==(const Ref& a, const T* b) { return a.TryGet() == b; }
  void Reset() { token_.reset(); }

  const Token& token() const { return token_; }

 private:
  Token token_;
};

}  // namespace tarnbury
