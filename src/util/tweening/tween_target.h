// What a tween changes: an object, its transform, one of its components, a material or any value of a
// reflected type, seen by its runtime type so that members are found by name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/base/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/life_token.h"
#include "engine/scene/object.h"

namespace tarnbury {

struct Material;
class MeshRenderer;

class TweenTarget {
 public:
  enum class Kind { None, Object, Transform, Component, Material, Value };

  TweenTarget() = default;
  // The object itself: material tweens reach its renderer through it.
  static TweenTarget OfObject(Object& object);
  // The object's transform: "position", "localPosition", "localScale", "eulerAngles", "localEulerAngles".
  static TweenTarget OfTransform(Object& object);
  // A component, by its most derived type.
  template <class C>
  requires std::derived_from<C, Component>
  static TweenTarget OfComponent(C& component) {
    TweenTarget target;
    target.kind_ = Kind::Component;
    Component& base = component;
    target.pointer_ = dynamic_cast<void*>(&base);
    target.type_ = typeid(base);
    target.component_ = &component;
    target.life_ = component.token();
    return target;
  }
  // A material; the target keeps it alive.
  static TweenTarget OfMaterial(std::shared_ptr<Material> material);
  // A plain value of a reflected type; the caller keeps it alive while the tween runs.
  template <class T>
  static TweenTarget OfValue(T& value) {
    TweenTarget target;
    target.kind_ = Kind::Value;
    if constexpr (std::is_polymorphic_v<T>) {
      target.pointer_ = dynamic_cast<void*>(&value);
      target.type_ = typeid(value);
    } else {
      target.pointer_ = &value;
      target.type_ = typeid(T);
    }
    return target;
  }

  Kind kind() const { return kind_; }
  explicit operator bool() const { return kind_ != Kind::None; }
  // False once the object or component behind it has been destroyed.
  bool alive() const;
  std::type_index type() const { return type_; }
  // The full name of the target's type, for messages.
  std::string typeName() const;
  // Identity: two targets are the same when they reach the same thing the same way.
  bool operator==(const TweenTarget& other) const {
    return kind_ == other.kind_ && pointer_ == other.pointer_ && type_ == other.type_;
  }

  void* pointer() const { return alive() ? pointer_ : nullptr; }
  // The object of an object, transform or component target while it lives.
  Object* object() const;
  Component* component() const { return alive() ? component_ : nullptr; }
  Transform* transform() const;
  const std::shared_ptr<Material>& material() const { return material_; }
  // The mesh renderer whose material a material tween changes: the component itself, or the one on the
  // object of an object, transform or component target.
  MeshRenderer* meshRenderer() const;

 private:
  Kind kind_ = Kind::None;
  void* pointer_ = nullptr;
  std::type_index type_ = typeid(void);
  Object* object_ = nullptr;
  Component* component_ = nullptr;
  std::shared_ptr<Material> material_;
  std::weak_ptr<LifeToken> life_;
};

// Registers the transform's animatable members with the reflection registry; every use of the tween
// engine calls it, and only the first call does anything.
void RegisterTweenMembers();

}  // namespace tarnbury
