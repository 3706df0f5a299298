/*
 * Each fixed step turns the gathered force and gravity into velocity, then velocity and spin into
 * movement, so a force moves the object within the same step, while a sleeping body skips all of
 * it until AddForce or WakeUp.
 */
#include "engine/physics/body_2d.h"

#include "engine/physics/world_move.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"

namespace tarnbury {

float RigidBody2D::rotation() const { return transform().localEulerAngles().z; }

void RigidBody2D::SetRotation(float degrees) {
  Vec3 euler = transform().localEulerAngles();
  euler.z = degrees;
  transform().SetLocalEulerAngles(euler);
}

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
  sleeping_ = false;
  if (mode == ForceMode2D::Impulse) {
    if (mass > 0) velocity += force / mass;
  } else {
    force_ += force;
  }
}

void RigidBody2D::Sleep() {
  sleeping_ = true;
  velocity = Vec2{0};
  angularVelocity = 0;
  force_ = Vec2{0};
}

void RigidBody2D::FixedUpdate() {
  if (sleeping_) return;
  const float dt = static_cast<float>(engine().time().fixedDeltaTime);
  if (!isKinematic) {
    if (mass > 0) velocity += force_ / mass * dt;
    velocity.y += kGravity * gravityScale * dt;
  }
  // Cleared for kinematic bodies too, so a force given meanwhile does not act later.
  force_ = Vec2{0};
  MoveInWorld(object(), {velocity.x * dt, velocity.y * dt, 0});
  if (angularVelocity != 0) SetRotation(rotation() + angularVelocity * dt);
}

}  // namespace tarnbury
