// Looking up the members and methods of a registered type by name, as data names them: a field (a data
// member), a property (read through a getter) or a method, by its name and, when asked, its argument.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/base/reflection.h"

namespace tarnbury {

struct TypeExtension {
  // A member or method found on a type; empty when there is none.
  struct Found {
    const ReflectedType* type = nullptr;
    std::string name;
    explicit operator bool() const { return type != nullptr; }
  };

  static Found GetFieldEx(const ReflectedType* self, std::string_view fieldName) {
    return self && self->IsField(fieldName) ? Found{self, std::string(fieldName)} : Found{};
  }
  static Found GetPropertyEx(const ReflectedType* self, std::string_view propertyName) {
    return self && self->IsProperty(propertyName) ? Found{self, std::string(propertyName)} : Found{};
  }
  // By name alone without an argument type; with one, only a method whose one argument is of that type.
  static Found GetMethodEx(const ReflectedType* self, std::string_view methodName,
                           std::optional<std::type_index> argType = std::nullopt) {
    if (!self) return {};
    const auto argument = self->MethodArgument(methodName);
    if (!argument || (argType && *argument != argType)) return {};
    return {self, std::string(methodName)};
  }
};

}  // namespace tarnbury
