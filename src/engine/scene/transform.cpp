/*
 * Stores a local pose and derives the world matrix from it on demand. The local setters end in
 * Changed, which marks this transform and its descendants dirty; localToWorld recomputes a dirty
 * matrix from the parent's and caches it. The world setters convert to the parent's space and go
 * through the local ones.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"

namespace tarnbury {

void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  Changed();
}

void Transform::SetLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  Changed();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  Changed();
}

void Transform::SetLocal(Vec3 position, Quat rotation, Vec3 scale) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  localScale_ = scale;
  Changed();
}

// Only the moved transform's version grows; its children are just marked dirty.
void Transform::Changed() {
  ++version_;
  MarkDirty();
}

void Transform::MarkDirty() {
  // Cleaning a matrix cleans its ancestors first, so below a dirty transform everything is already
  // dirty and the walk can stop.
  if (dirty_) return;
  dirty_ = true;
  for (Object* child : owner_->children_) child->transform_.MarkDirty();
}

// A scene's own top never moves, so objects at the top of a scene skip it in all of these.
const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    const Mat4 local = Compose(localPosition_, localRotation_, localScale_);
    const Object* parent = owner_->parent();
    world_ = parent ? parent->transform_.localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Quat Transform::rotation() const {
  const Object* parent = owner_->parent();
  return parent ? glm::normalize(parent->transform_.rotation() * localRotation_) : localRotation_;
}

// Column lengths lose the sign, which comes back from the local scale: -3 under an unturned parent
// of scale 2 gives length 6, then -6.
Vec3 Transform::lossyScale() const {
  const Mat4& m = localToWorld();
  const auto sign = [](float v) { return v < 0 ? -1.f : 1.f; };
  return {glm::length(Vec3(m[0])) * sign(localScale_.x), glm::length(Vec3(m[1])) * sign(localScale_.y),
          glm::length(Vec3(m[2])) * sign(localScale_.z)};
}

void Transform::SetPosition(Vec3 position) {
  const Object* parent = owner_->parent();
  SetLocalPosition(parent ? parent->transform_.InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
  const Object* parent = owner_->parent();
  // World is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent ? glm::inverse(parent->transform_.rotation()) * rotation : rotation);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  const Vec3 direction = target - position();
  if (glm::length(direction) > 1e-6f) SetRotation(LookRotation(direction, up));
}

}  // namespace tarnbury
