// Access by name to the members and methods of types that opt in, for the few places where the game reads,
// writes or calls something named in data. A type registers once, in one block:
//
//   Reflect<Car>("Car")
//       .Member("speed", &Car::speed)                   // a data member
//       .Member("price", &Car::price, &Car::SetPrice)   // a getter and a setter; a getter alone is read-only
//       .Method("Honk", &Car::Honk)                     // no argument, or one argument of a value type
//       .Method("Paint", &Car::Paint);
//
// Values travel as a ReflectValue; a member of another type cannot be registered. Types must match
// exactly: an int member is not written from a double. Unknown names and wrong types give nullopt or
// false, never an exception.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace tarnbury {

// std::monostate is what a method without a result gives back.
using ReflectValue =
    std::variant<std::monostate, bool, int, long long, float, double, std::string, Vec2, Vec3, Quat, Color>;

namespace reflect_detail {
template <class V, class Variant>
struct IsAlternative;
template <class V, class... Ts>
struct IsAlternative<V, std::variant<Ts...>> : std::bool_constant<(std::same_as<V, Ts> || ...)> {};
}  // namespace reflect_detail

template <class V>
concept Reflectable = reflect_detail::IsAlternative<std::remove_cvref_t<V>, ReflectValue>::value &&
    !std::same_as<std::remove_cvref_t<V>, std::monostate>;

// What is known of one registered type. Its functions take a pointer to a whole object of that type.
class ReflectedType {
 public:
  using Getter = std::function<ReflectValue(const void*)>;
  using Setter = std::function<bool(void*, const ReflectValue&)>;
  using Invoker = std::function<std::optional<ReflectValue>(void*, const ReflectValue*)>;

  explicit ReflectedType(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  std::vector<std::string> memberNames() const;
  std::vector<std::string> methodNames() const;
  bool HasMember(std::string_view name) const { return members_.find(name) != members_.end(); }
  bool HasMethod(std::string_view name) const { return methods_.find(name) != methods_.end(); }

  std::optional<ReflectValue> Get(const void* object, std::string_view member) const;
  // False for an unknown or read-only member, or a value of the wrong type.
  bool Set(void* object, std::string_view member, const ReflectValue& value) const;
  // The method's result (std::monostate for none); nullopt for an unknown method or a missing, surplus or
  // wrongly typed argument.
  std::optional<ReflectValue> Invoke(void* object, std::string_view method,
                                     std::optional<ReflectValue> argument = std::nullopt) const;

  // A data member is a field; a getter, with or without a setter, a property.
  bool IsField(std::string_view name) const;
  bool IsProperty(std::string_view name) const { return HasMember(name) && !IsField(name); }
  // The type of a method's one argument, or none for a method without one; nullopt for an unknown method.
  std::optional<std::optional<std::type_index>> MethodArgument(std::string_view method) const;

  void AddMember(std::string name, Getter getter, Setter setter, bool field = false);
  void AddMethod(std::string name, Invoker invoker, std::optional<std::type_index> argument = std::nullopt);

 private:
  struct Member {
    Getter get;
    Setter set;  // empty when read-only
    bool field = false;
  };
  struct Method {
    Invoker invoke;
    std::optional<std::type_index> argument;
  };
  std::string name_;
  std::map<std::string, Member, std::less<>> members_;
  std::map<std::string, Method, std::less<>> methods_;
};

// The registry of types by name and by C++ type.
class Reflection {
 public:
  static const ReflectedType* Find(std::string_view name);
  static const ReflectedType* Find(std::type_index type);
  // Registers `type` (again: the old entry is replaced) and returns it to be filled.
  static ReflectedType& Add(std::type_index type, std::string name);
};

namespace reflect_detail {

template <class V>
bool Assign(V& target, const ReflectValue& value) {
  const auto* held = std::get_if<std::remove_cvref_t<V>>(&value);
  if (!held) return false;
  target = *held;
  return true;
}

template <class R, class F>
std::optional<ReflectValue> Call(F&& call) {
  if constexpr (std::is_void_v<R>) {
    call();
    return ReflectValue{};
  } else {
    return ReflectValue{std::remove_cvref_t<R>(call())};
  }
}

}  // namespace reflect_detail

// Fills the entry of T; see the top of this file.
template <class T>
class TypeRegistration {
 public:
  explicit TypeRegistration(ReflectedType& type) : type_(type) {}

  template <class C, Reflectable M>
  requires std::derived_from<T, C> TypeRegistration& Member(std::string name, M C::*member) {
    type_.AddMember(
        std::move(name), [member](const void* o) { return ReflectValue{Self(o)->*member}; },
        [member](void* o, const ReflectValue& v) { return reflect_detail::Assign(Self(o)->*member, v); },
        true);
    return *this;
  }

  template <class C, class G>
  requires std::derived_from<T, C> && Reflectable<G> TypeRegistration& Member(std::string name,
                                                                              G (C::*getter)() const) {
    type_.AddMember(std::move(name), Getter(getter), {});
    return *this;
  }

  template <class C, class G, class D, class S>
  requires std::derived_from<T, C> && std::derived_from<T, D> && Reflectable<G> &&
      std::same_as<std::remove_cvref_t<G>, std::remove_cvref_t<S>>
          TypeRegistration& Member(std::string name, G (C::*getter)() const, void (D::*setter)(S)) {
    type_.AddMember(std::move(name), Getter(getter), [setter](void* o, const ReflectValue& v) {
      const auto* held = std::get_if<std::remove_cvref_t<S>>(&v);
      if (!held) return false;
      (Self(o)->*setter)(*held);
      return true;
    });
    return *this;
  }

  template <class C, class R>
  requires std::derived_from<T, C> TypeRegistration& Method(std::string name, R (C::*method)()) {
    return AddNoArgument(std::move(name), [method](T* o) { return (o->*method)(); });
  }
  template <class C, class R>
  requires std::derived_from<T, C> TypeRegistration& Method(std::string name, R (C::*method)() const) {
    return AddNoArgument(std::move(name), [method](T* o) { return (o->*method)(); });
  }
  template <class C, class R, Reflectable A>
  requires std::derived_from<T, C> TypeRegistration& Method(std::string name, R (C::*method)(A)) {
    return AddOneArgument<A>(std::move(name), [method](T* o, const auto& a) { return (o->*method)(a); });
  }
  template <class C, class R, Reflectable A>
  requires std::derived_from<T, C> TypeRegistration& Method(std::string name, R (C::*method)(A) const) {
    return AddOneArgument<A>(std::move(name), [method](T* o, const auto& a) { return (o->*method)(a); });
  }

 private:
  static T* Self(void* o) { return static_cast<T*>(o); }
  static const T* Self(const void* o) { return static_cast<const T*>(o); }

  template <class C, class G>
  static ReflectedType::Getter Getter(G (C::*getter)() const) {
    return [getter](const void* o) { return ReflectValue{std::remove_cvref_t<G>((Self(o)->*getter)())}; };
  }

  template <class F>
  TypeRegistration& AddNoArgument(std::string name, F call) {
    using R = std::invoke_result_t<F, T*>;
    static_assert(std::is_void_v<R> || Reflectable<R>, "a method's result must be a ReflectValue type");
    type_.AddMethod(std::move(name),
                    [call](void* o, const ReflectValue* argument) -> std::optional<ReflectValue> {
                      if (argument) return std::nullopt;
                      return reflect_detail::Call<R>([&] { return call(Self(o)); });
                    });
    return *this;
  }

  template <class A, class F>
  TypeRegistration& AddOneArgument(std::string name, F call) {
    using Argument = std::remove_cvref_t<A>;
    using R = std::invoke_result_t<F, T*, const Argument&>;
    static_assert(std::is_void_v<R> || Reflectable<R>, "a method's result must be a ReflectValue type");
    type_.AddMethod(
        std::move(name),
        [call](void* o, const ReflectValue* argument) -> std::optional<ReflectValue> {
          const Argument* held = argument ? std::get_if<Argument>(argument) : nullptr;
          if (!held) return std::nullopt;
          return reflect_detail::Call<R>([&] { return call(Self(o), *held); });
        },
        std::type_index(typeid(Argument)));
    return *this;
  }

  ReflectedType& type_;
};

template <class T>
TypeRegistration<T> Reflect(std::string name) {
  return TypeRegistration<T>(Reflection::Add(typeid(T), std::move(name)));
}

// An object seen through its registered type: the most derived type when that is registered, else T.
struct ReflectedObject {
  const ReflectedType* type = nullptr;
  void* object = nullptr;

  explicit operator bool() const { return type != nullptr; }
  std::optional<ReflectValue> Get(std::string_view member) const {
    return type ? type->Get(object, member) : std::nullopt;
  }
  bool Set(std::string_view member, const ReflectValue& value) const {
    return type && type->Set(object, member, value);
  }
  std::optional<ReflectValue> Invoke(std::string_view method,
                                     std::optional<ReflectValue> argument = std::nullopt) const {
    return type ? type->Invoke(object, method, std::move(argument)) : std::nullopt;
  }
};

template <class T>
ReflectedObject Reflected(T& object) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (const ReflectedType* type = Reflection::Find(typeid(object))) {
      return {type, dynamic_cast<void*>(const_cast<std::remove_const_t<T>*>(&object))};
    }
  }
  return {Reflection::Find(typeid(T)), const_cast<std::remove_const_t<T>*>(&object)};
}

}  // namespace tarnbury
