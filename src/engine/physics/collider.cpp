/*
 * Builds each collider's world shape from its object's current pose whenever asked, and keeps the
 * physics world informed. Enabling registers the collider and disabling unregisters it. In
 * between, the setters store the new value first and then report it through ShapeChanged, which
 * does nothing while the collider has no slot.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

float LargestOf(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

std::optional<ShapeHit> Collider::RayTest(const Ray& ray, float maxDistance) const {
  return tarnbury::RayTest(ray, worldShape(), maxDistance);
}

void Collider::OnEnable() { engine().Service<Physics>().Register(*this); }

void Collider::OnDisable() {
  if (Physics* physics = engine().FindService<Physics>()) physics->Unregister(*this);
}

void Collider::ShapeChanged() {
  // A negative slot means the physics world does not hold this collider, so there is nothing to
  // mark.
  if (slot_ < 0) return;
  if (Physics* physics = engine().FindService<Physics>()) physics->MarkChanged(*this);
}

void BoxCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}
void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

Shape BoxCollider::worldShape() const {
  const Transform& pose = transform();
  // The box is held by its half sizes, and the absolute value keeps them positive under a
  // mirroring scale: size 2 at scale -3 gives 3.
  return OrientedBox{pose.TransformPoint(center_), glm::abs(size_ * pose.lossyScale()) / 2.f,
                     pose.rotation()};
}

void SphereCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Shape SphereCollider::worldShape() const {
  const Transform& pose = transform();
  return Sphere{pose.TransformPoint(center_), std::abs(radius_) * LargestOf(pose.lossyScale())};
}

void CapsuleCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  ShapeChanged();
}

Shape CapsuleCollider::worldShape() const {
  const Transform& pose = transform();
  const int along = static_cast<int>(direction_);
  const Vec3 scale = glm::abs(pose.lossyScale());
  Vec3 across = scale;
  // Leaves out the scale along the axis, so stretching a capsule lengthwise does not make it
  // fatter.
  across[along] = 0;
  const float radius = std::abs(radius_) * LargestOf(across);
  // The rounded ends keep their shape, so a capsule shorter than its width is a ball.
  const float halfSegment = std::max(std::abs(height_) * scale[along] / 2 - radius, 0.f);
  Vec3 axis{0};
  axis[along] = 1;
  const Vec3 middle = pose.TransformPoint(center_);
  // Only rotated, because the half length already includes the scale. At scale 1, radius 0.5 and
  // height 2 put the end centres 0.5 either side of the middle.
  const Vec3 offset = pose.rotation() * axis * halfSegment;
  return Capsule{middle - offset, middle + offset, radius};
}

}  // namespace tarnbury
