// A simple body in the plane of a 2D scene: it carries a velocity and a spin, takes forces and impulses and
// moves its object in each fixed step. The plane's physics world pushes it out of the solid 2D colliders it
// meets.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tarnbury {

enum class ForceMode2D { Force = 0, Impulse = 1 };

class RigidBody2D : public Component {
 public:
  Vec2 velocity{0};
  // Degrees per second about the forward axis.
  float angularVelocity = 0;
  float mass = 1;
  float gravityScale = 0;
  // Moved by its velocity alone: it pushes other bodies, and neither gravity, forces nor contacts move it.
  bool isKinematic = false;
  // The share of the approach speed kept after an impact, 0 to 1.
  float bounciness = 0;
  float friction = 0.4f;

  // Degrees about the forward axis, as the object stands.
  float rotation() const;
  void SetRotation(float degrees);
  // A force acts over the next fixed step; an impulse changes the velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  bool IsSleeping() const { return sleeping_; }
  void Sleep();
  void WakeUp() { sleeping_ = false; }

  static constexpr float kGravity = -9.81f;

 protected:
  void FixedUpdate() override;

 private:
  Vec2 force_{0};
  bool sleeping_ = false;
};

}  // namespace tarnbury
