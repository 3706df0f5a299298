/*
 * Builds handles that pair an untyped pointer with a runtime type, and answers queries about what
 * they point to. The factories fill in the handle, with a life token for objects and transforms or
 * shared ownership for a material. The accessors go through `alive()` before they touch a raw
 * pointer, so a handle may outlast its object and then yields null.
 */
#include "util/tweening/tween_target.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

TweenTarget TweenTarget::OfObject(Object& object) {
  TweenTarget target;
  target.kind_ = Kind::Object;
  target.pointer_ = &object;
  target.type_ = typeid(Object);
  target.object_ = &object;
  target.life_ = object.token();
  return target;
}

TweenTarget TweenTarget::OfTransform(Object& object) {
  RegisterTweenMembers();
  TweenTarget target;
  target.kind_ = Kind::Transform;
  target.pointer_ = &object.transform();
  target.type_ = typeid(Transform);
  target.object_ = &object;
  // A transform is reached through its object, so the object's token stands for the life of both.
  target.life_ = object.token();
  return target;
}

TweenTarget TweenTarget::OfMaterial(std::shared_ptr<Material> material) {
  TweenTarget target;
  if (!material) return target;
  target.kind_ = Kind::Material;
  // Read before the move below, which leaves `material` empty.
  target.pointer_ = material.get();
  target.type_ = typeid(Material);
  target.material_ = std::move(material);
  return target;
}

bool TweenTarget::alive() const {
  switch (kind_) {
    case Kind::None:
      return false;
    case Kind::Object:
    case Kind::Transform:
    case Kind::Component: {
      const Token token = life_.lock();
      // Dead either when the token itself is gone or when it remains but its target has been
      // cleared.
      return token && token->target;
    }
    case Kind::Material:
    case Kind::Value:
      return true;
  }
  return false;
}

std::string TweenTarget::typeName() const {
  int status = 0;
  // The demangler allocates the name with malloc, hence the `free` below. On failure it returns
  // null, the raw name is used and freeing null does nothing.
  char* demangled = abi::__cxa_demangle(type_.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type_.name();
  std::free(demangled);
  return name;
}

Object* TweenTarget::object() const {
  if (!alive()) return nullptr;
  // A component target leaves `object_` null, so its owner is asked of the component. Material and
  // value targets have neither and end up returning null.
  if (component_) return &component_->object();
  return object_;
}

Transform* TweenTarget::transform() const {
  Object* owner = object();
  return owner ? &owner->transform() : nullptr;
}

MeshRenderer* TweenTarget::meshRenderer() const {
  if (!alive()) return nullptr;
  if (component_) {
    if (auto* renderer = dynamic_cast<MeshRenderer*>(component_)) return renderer;
  }
  Object* owner = object();
  return owner ? owner->Get<MeshRenderer>() : nullptr;
}

void RegisterTweenMembers() {
  // The initializer of a function-local static runs once, even when several threads arrive
  // together.
  static const bool registered = [] {
    Reflect<Transform>("Transform")
        .Member("position", &Transform::position, &Transform::SetPosition)
        .Member("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Member("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Member("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Member("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    Reflect<RectTransform>("RectTransform")
        .Member("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
    return true;
  }();
  (void)registered;
}

}  // namespace tarnbury
