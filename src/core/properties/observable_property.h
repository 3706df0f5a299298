// ObservableProperty<T>: a named value with an equality and a change event, the unit of shared state of the
// game, and the registry (one per value type) in which global properties are found by name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/core_reset.h"
#include "core/properties/equality_comparers.h"
#include "engine/base/log.h"
#include "engine/scene/event.h"

namespace tarnbury {

class Component;
class Object;

namespace detail {
template <class P>
class MadeProperty;
}  // namespace detail

// Makes a property of class P, loads its first value (through the class's own loading, so a persistent
// property reads the save) and, when it is global, registers it. Properties are only made this way.
template <class P, class... Args>
std::shared_ptr<P> MakeProperty(Args&&... args);

template <class T>
class ObservableProperty {
 public:
  using ValueType = T;
  using ValueChangeEvent = Event<const T&>;
  using Listener = std::function<void(const T&)>;

  virtual ~ObservableProperty() = default;
  ObservableProperty(const ObservableProperty&) = delete;
  ObservableProperty& operator=(const ObservableProperty&) = delete;

  // The own name: the registry key when the property registered itself, and the save's key.
  const std::string& Name() const { return name_; }
  const T& Value() const { return value_; }
  operator const T&() const { return value_; }
  // Stores a value that differs by the comparer, then tells every listener at once, in the order they
  // subscribed. An equal value changes nothing and tells nobody. Listeners may write properties, this one
  // included: such writes are told depth first.
  void SetValue(const T& value) {
    if (equalityComparer().Equals(value_, value)) return;
    StoreValue(value);
    OnValueChanged(value);
  }

  bool operator==(const T& other) const { return Equals(other); }
  bool Equals(const T& other) const { return equalityComparer().Equals(value_, other); }
  // Equal values by this property's comparer; names do not count.
  bool Equals(const ObservableProperty& other) const {
    return equalityComparer().Equals(value_, other.value_);
  }
  std::int32_t GetHashCode() const { return equalityComparer().GetHashCode(value_); }

  virtual const EqualityComparer<T>& equalityComparer() const {
    return DefaultEqualityComparer<T>::Instance();
  }

  // Listeners. One made from a component or object's method is known by that pair and ends with it, as
  // does one given an owner.
  ListenerId AddObserver(Listener listener) { return valueChangeEvent().Subscribe(std::move(listener)); }
  template <class Owner>
  requires(std::is_base_of_v<Component, Owner> || std::is_base_of_v<Object, Owner>) ListenerId
      AddObserver(const Owner* owner, Listener listener) {
    return valueChangeEvent().Subscribe(owner, std::move(listener));
  }
  template <class C, class R, class Param>
  ListenerId AddObserver(C* target, R (C::*method)(Param)) {
    return valueChangeEvent().Subscribe(target, method);
  }
  void RemoveObserver(ListenerId id) { valueChangeEvent().Unsubscribe(id); }
  template <class C, class R, class Param>
  void RemoveObserver(C* target, R (C::*method)(Param)) {
    valueChangeEvent().Unsubscribe(target, method);
  }
  void RemoveAllObservers() { valueChangeEvent().Clear(); }
  int observerCount() { return valueChangeEvent().count(); }

  // The registry of T. An empty name is never registered.
  static bool IsRegistered(std::string_view name) {
    return !name.empty() && Registry().find(name) != Registry().end();
  }
  // The first registration of a name wins; a later one is warned of and refused.
  static bool Register(std::string_view name, std::shared_ptr<ObservableProperty> property) {
    if (IsRegistered(name)) {
      LogWarning("Duplicated global observable property: {}", name);
      return false;
    }
    if (name.empty() || !property) return false;
    Registry().emplace(std::string(name), std::move(property));
    return true;
  }
  static bool Unregister(std::string_view name) {
    if (!IsRegistered(name)) return false;
    Registry().erase(Registry().find(name));
    return true;
  }
  static void UnregisterAll() { Registry().clear(); }
  static std::shared_ptr<ObservableProperty> GetGlobal(std::string_view name) {
    if (!IsRegistered(name)) return nullptr;
    return Registry().find(name)->second;
  }
  // The value under `name`, or T's zero value when none is registered.
  static T GetValue(std::string_view name) {
    const auto found = GetGlobal(name);
    return found ? found->Value() : T{};
  }
  // True when the name is registered, whether or not the value changed.
  static bool SetValue(std::string_view name, const T& value) {
    const auto found = GetGlobal(name);
    if (found) found->SetValue(value);
    return found != nullptr;
  }
  static bool AddObserver(std::string_view name, Listener listener) {
    const auto found = GetGlobal(name);
    if (found) found->AddObserver(std::move(listener));
    return found != nullptr;
  }
  template <class C, class R, class Param>
  static bool AddObserver(std::string_view name, C* target, R (C::*method)(Param)) {
    const auto found = GetGlobal(name);
    if (found) found->AddObserver(target, method);
    return found != nullptr;
  }
  template <class C, class R, class Param>
  static bool RemoveObserver(std::string_view name, C* target, R (C::*method)(Param)) {
    const auto found = GetGlobal(name);
    if (found) found->RemoveObserver(target, method);
    return found != nullptr;
  }
  static bool RemoveAllObservers(std::string_view name) {
    const auto found = GetGlobal(name);
    if (found) found->RemoveAllObservers();
    return found != nullptr;
  }

 protected:
  explicit ObservableProperty(T initialValue = T{}, std::string name = {}, bool global = false)
      : value_(std::move(initialValue)), name_(std::move(name)), global_(global) {}

  virtual ValueChangeEvent& valueChangeEvent() { return defaultValueChangeEvent_; }
  // The first value, from the one given at construction.
  virtual T GetInitValue(const T& initialValue) { return initialValue; }
  // Keeps a changed value; a persistent property also writes it to the save.
  virtual void StoreValue(const T& value) { value_ = value; }
  virtual void OnValueChanged(const T& value) { valueChangeEvent().Invoke(value); }
  // Runs once the property is whole, after its first value is in place and before it is registered.
  virtual void OnInitialised() {}

 private:
  template <class P>
  friend class detail::MadeProperty;
  using Map = std::map<std::string, std::shared_ptr<ObservableProperty>, std::less<>>;

  static Map& Registry() {
    static Map map = [] {
      detail::AddCoreReset([] { Registry().clear(); });
      return Map{};
    }();
    return map;
  }

  // Loads the first value without telling anybody, then registers a global property.
  void Initialise(const std::shared_ptr<ObservableProperty>& self) {
    value_ = GetInitValue(value_);
    OnInitialised();
    if (global_) Register(name_, self);
  }

  T value_;
  std::string name_;
  bool global_;
  ValueChangeEvent defaultValueChangeEvent_;
};

namespace detail {
// The most derived class of every property: it reaches the protected constructors for MakeProperty.
template <class P>
class MadeProperty final : public P {
 public:
  template <class... Args>
  explicit MadeProperty(Args&&... args) : P(std::forward<Args>(args)...) {}
  void Finish(const std::shared_ptr<MadeProperty>& self) {
    using Base = ObservableProperty<typename P::ValueType>;
    static_cast<Base*>(this)->Initialise(std::static_pointer_cast<Base>(self));
  }
};
}  // namespace detail

template <class P, class... Args>
std::shared_ptr<P> MakeProperty(Args&&... args) {
  auto made = std::make_shared<detail::MadeProperty<P>>(std::forward<Args>(args)...);
  made->Finish(made);
  return made;
}

}  // namespace tarnbury
