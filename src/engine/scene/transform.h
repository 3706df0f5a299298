// Where an object stands: its place, turn and size relative to its parent, and the world pose that follows.
#pragma once

#include "engine/base/math.h"

namespace tarnbury {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocalScale(Vec3 scale);
  void SetLocal(Vec3 position, Quat rotation, Vec3 scale = Vec3{1});

  Vec3 position() const { return Vec3(localToWorld()[3]); }
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  // The world scale, ignoring any skew that rotated parents with uneven scales produce.
  Vec3 lossyScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 TransformVector(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 0)); }
  Vec3 InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  void Translate(Vec3 delta) { SetLocalPosition(localPosition_ + delta); }
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Euler(degrees)); }
  // Turns +z towards a world point.
  void LookAt(Vec3 target, Vec3 up = kUp);

  // Counts every change of the local pose; readers that cache derived data compare it.
  unsigned version() const { return version_; }

 private:
  friend class Object;
  void Changed();
  void MarkDirty();

  Object* owner_;
  Vec3 localPosition_{0};
  Quat localRotation_ = kNoRotation;
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable bool dirty_ = true;
  unsigned version_ = 0;
};

}  // namespace tarnbury
