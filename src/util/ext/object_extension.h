// Reading, writing and calling the registered members and methods of an object by name, as data names
// them. Every failure is logged and gives T's default.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/base/reflection.h"

namespace tarnbury {

// Finds an object's registered type from its run-time type and reads, writes or calls a member of
// it by name. Field and property access share Read and Write; the kind passed along only changes
// the wording of the log. Each access gets the type from TypeOf and the object's address from
// Whole, and results come back through As, which checks the held type.
struct ObjectExtension {
  template <class T, class O>
  static T GetFieldValue(const O& self, std::string_view fieldName) {
    return Read<T>(self, fieldName, "field");
  }
  template <class T, class O>
  static void SetFieldValue(O& self, std::string_view fieldName, const T& fieldValue) {
    Write(self, fieldName, fieldValue, "field");
  }
  template <class T, class O>
  static T GetPropertyValue(const O& self, std::string_view propertyName) {
    return Read<T>(self, propertyName, "property");
  }
  template <class T, class O>
  static void SetPropertyValue(O& self, std::string_view propertyName, const T& propertyValue) {
    Write(self, propertyName, propertyValue, "property");
  }
  // With no argument or one; a method without a result gives T's default.
  template <class T, class O>
  static T Invoke(O& self, std::string_view methodName, std::optional<ReflectValue> argument = std::nullopt) {
    const ReflectedType* type = TypeOf(self);
    // HasMethod is asked first, so an empty result from the call below is logged as an argument
    // mismatch and not as a missing name.
    if (!type || !type->HasMethod(methodName)) {
      LogError("Cannot find method '{}' in '{}' class", methodName, NameOf(self, type));
      return T{};
    }
    auto result = type->Invoke(Whole(self), methodName, std::move(argument));
    if (!result) {
      LogError("Method '{}' of '{}' does not take these arguments", methodName, NameOf(self, type));
      return T{};
    }
    // A void T drops the result here, so As is never instantiated for void.
    if constexpr (std::is_void_v<T>) {
      return;
    } else {
      return As<T>(*result, methodName);
    }
  }

 private:
  template <class O>
  static const ReflectedType* TypeOf(const O& self) {
    // For a polymorphic O, typeid gives the run-time class, so a derived object passed as its base
    // is looked up as the derived class.
    return Reflection::Find(typeid(self));
  }
  template <class O>
  static std::string NameOf(const O& self, const ReflectedType* type) {
    return type ? type->name() : typeid(self).name();
  }
  // The registered functions take the whole object, which for a polymorphic one is its most derived.
  template <class O>
  static void* Whole(O& self) {
    // Must agree with TypeOf: a base part can lie at an offset inside the object, while the type
    // found is that of the whole. The cast compiles only for polymorphic types, hence the branch
    // at compile time.
    if constexpr (std::is_polymorphic_v<O>) {
      return dynamic_cast<void*>(&self);
    } else {
      return &self;
    }
  }
  template <class O>
  static const void* Whole(const O& self) {
    return Whole(const_cast<O&>(self));
  }
  template <class T>
  static T As(const ReflectValue& value, std::string_view name) {
    // Only the exact alternative matches: a held int asked for as a double is not converted but
    // logged.
    if (const T* held = std::get_if<T>(&value)) return *held;
    LogError("'{}' does not hold a value of the asked type", name);
    return T{};
  }
  template <class T, class O>
  static T Read(const O& self, std::string_view name, std::string_view kind) {
    const ReflectedType* type = TypeOf(self);
    auto value = type ? type->Get(Whole(self), name) : std::nullopt;
    if (!value) {
      LogError("Cannot find {} '{}' in '{}' class", kind, name, NameOf(self, type));
      return T{};
    }
    return As<T>(*value, name);
  }
  template <class T, class O>
  static void Write(O& self, std::string_view name, const T& value, std::string_view kind) {
    const ReflectedType* type = TypeOf(self);
    if (!type || !type->HasMember(name)) {
      LogError("Cannot find {} '{}' in '{}' class", kind, name, NameOf(self, type));
      return;
    }
    if (type->Set(Whole(self), name, ReflectValue{value})) return;
    if (kind == "property") {
      LogError("Property '{}' is not writable!", name);
    } else {
      LogError("Field '{}' is not writable!", name);
    }
  }
};

}  // namespace tarnbury
