// Colliders: the shapes on scene objects that rays, overlap queries and triggers find. They follow their
// object's pose and take part while they are enabled on an active object.
#pragma once

#include <optional>

#include "engine/physics/shapes.h"
#include "engine/scene/component.h"

namespace tarnbury {

class Collider;

// Implemented by components that want to hear about trigger contacts of colliders on their own object.
// A contact is reported when two colliders overlap and at least one of them is a trigger; both sides hear
// it. Stay is reported every physics step after the enter, for as long as the overlap lasts.
class TriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  ~TriggerListener() = default;
};

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The shape where it stands now in the world.
  virtual Shape worldShape() const = 0;
  Bounds bounds() const { return BoundsOf(worldShape()); }
  // The ray's direction must be a unit vector.
  std::optional<ShapeHit> RayTest(const Ray& ray, float maxDistance) const;

 protected:
  Collider() = default;
  // A copy stands on its own: it is not yet known to the physics world.
  Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

  void OnEnable() override;
  void OnDisable() override;
  // Called by setters of the shape's size so that the world sees the change at its next look.
  void ShapeChanged();

 private:
  friend class Physics;
  bool isTrigger_ = false;
  // Where the physics world keeps it, while it is enabled on an active object.
  int slot_ = -1;
};

// A box of `size` around `center`, both in the object's own space.
class BoxCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  Vec3 size() const { return size_; }
  void SetCenter(Vec3 center);
  void SetSize(Vec3 size);
  Shape worldShape() const override;

 private:
  Vec3 center_{0};
  Vec3 size_{1};
};

// A ball; its radius grows with the largest of the object's scales.
class SphereCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  void SetCenter(Vec3 center);
  void SetRadius(float radius);
  Shape worldShape() const override;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
};

// A capsule standing along one of the object's axes; `height` includes both rounded ends.
class CapsuleCollider : public Collider {
 public:
  enum class Axis { X, Y, Z };

  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis direction() const { return direction_; }
  void SetCenter(Vec3 center);
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(Axis axis);
  Shape worldShape() const override;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2;
  Axis direction_ = Axis::Y;
};

}  // namespace tarnbury
