// Access by name to one member of a target's type, found once in the reflection registry, and the accessors
// that write a single component of a vector or colour member and leave the others as they are.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/base/reflection.h"
#include "util/tweening/tween_target.h"

namespace tarnbury {

template <class T>
class Property {
 public:
  Property(std::string name, std::type_index type) : name_(std::move(name)), type_(FindType(type)) {
    if (type_ && !type_->HasMember(name_)) type_ = nullptr;
  }
  virtual ~Property() = default;

  const std::string& Name() const { return name_; }
  // The type has a member of that name.
  bool Valid() const { return type_ != nullptr; }
  // The member holds a T on this target: a member of another type would be misread on every step.
  bool ValidFor(const TweenTarget& target) const { return Valid() && Get(target).has_value(); }

  std::optional<ReflectValue> GetValue(const TweenTarget& target) const {
    void* pointer = target.pointer();
    if (!type_ || !pointer) return std::nullopt;
    return type_->Get(pointer, name_);
  }
  bool SetValue(const TweenTarget& target, const ReflectValue& value) const {
    void* pointer = target.pointer();
    return type_ && pointer && type_->Set(pointer, name_, value);
  }

  // Nullopt when the member is missing or holds another type.
  std::optional<T> Get(const TweenTarget& target) const {
    const std::optional<ReflectValue> value = GetValue(target);
    if (!value) return std::nullopt;
    if (const T* held = std::get_if<T>(&*value)) return *held;
    return std::nullopt;
  }
  virtual void Set(const TweenTarget& target, T value) const { SetValue(target, ReflectValue{value}); }

 private:
  static const ReflectedType* FindType(std::type_index type) {
    RegisterTweenMembers();
    return Reflection::Find(type);
  }

  std::string name_;
  const ReflectedType* type_;
};

// Writes component `Index` of the member from the value and keeps the others as the member holds them.
template <class T, int Index>
class ComponentProperty : public Property<T> {
 public:
  using Property<T>::Property;
  void Set(const TweenTarget& target, T value) const override {
    T whole = this->Get(target).value_or(value);
    Component(whole) = Component(value);
    Property<T>::Set(target, whole);
  }

 private:
  static float& Component(T& value) {
    if constexpr (std::is_same_v<T, Color>) {
      if constexpr (Index == 0) return value.r;
      if constexpr (Index == 1) return value.g;
      if constexpr (Index == 2) return value.b;
      if constexpr (Index == 3) return value.a;
    } else {
      return value[Index];
    }
  }
};

using Vector2XProperty = ComponentProperty<Vec2, 0>;
using Vector2YProperty = ComponentProperty<Vec2, 1>;
using Vector3XProperty = ComponentProperty<Vec3, 0>;
using Vector3YProperty = ComponentProperty<Vec3, 1>;
using Vector3ZProperty = ComponentProperty<Vec3, 2>;
using ColorRProperty = ComponentProperty<Color, 0>;
using ColorGProperty = ComponentProperty<Color, 1>;
using ColorBProperty = ComponentProperty<Color, 2>;
using ColorAProperty = ComponentProperty<Color, 3>;

// Makes the accessor a property tween uses: a plain one, or one of the component accessors above.
template <class T>
using PropertyFactory = std::shared_ptr<Property<T>> (*)(std::string name, std::type_index type);

template <class T, class P>
std::shared_ptr<Property<T>> MakeAccessor(std::string name, std::type_index type) {
  return std::make_shared<P>(std::move(name), type);
}

}  // namespace tarnbury
