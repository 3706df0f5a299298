// Colliders of the plane, for 2D scenes: a box and a circle on an object's x-y plane. They meet only each
// other; solid ones stop 2D bodies, triggers report what passes through them.
#pragma once

#include "engine/physics/contact.h"
#include "engine/scene/component.h"

namespace tarnbury {

class Collider2D;

// Implemented by components that want to hear of 2D trigger contacts of colliders on their own object.
class Trigger2DListener {
 public:
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 protected:
  ~Trigger2DListener() = default;
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  // The shape's centre in the object's own space.
  Vec2 offset{0};

  virtual Shape2D worldShape() const = 0;
  Rect bounds() const { return BoundsOf(worldShape()); }
  bool OverlapPoint(Vec2 point) const { return Contains(worldShape(), point); }

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other) = default;
  void OnEnable() override;

  Vec2 WorldCenter() const;
  Vec2 WorldScale() const;
  float WorldAngle() const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1};
  Shape2D worldShape() const override;
};

// Its radius grows with the larger of the object's two scales.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  Shape2D worldShape() const override;
};

}  // namespace tarnbury
