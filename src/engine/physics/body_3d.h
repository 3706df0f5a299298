// A simple solid body: it falls, takes forces and impulses, and is pushed out of the solid colliders it
// meets, sliding and bouncing off them. It does not tumble: its turn changes only by its own spin. Bodies
// and colliders that touch hear of it when the contact begins, each physics step while it lasts, and when
// it ends.
#pragma once

#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

enum class ForceMode { Force = 0, Impulse = 1, Acceleration = 2, VelocityChange = 3 };

class RigidBody : public Component {
 public:
  Vec3 velocity{0};
  // Degrees per second about the world's axes.
  Vec3 angularVelocity{0};
  float mass = 1;
  bool useGravity = true;
  // Moved by its owner alone; it pushes dynamic bodies and is never pushed.
  bool isKinematic = false;
  // The share of velocity lost each second.
  float drag = 0;
  // The share of the approach speed kept after an impact, 0 to 1.
  float bounciness = 0;
  float friction = 0.4f;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const { return sleeping_; }
  // Stops it and leaves it where it is until something pushes or wakes it.
  void Sleep();
  void WakeUp();

  static constexpr Vec3 kGravity{0, -9.81f, 0};

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Dynamics;
  Vec3 force_{0};
  bool sleeping_ = false;
  // Seconds spent nearly still; a body still for long enough goes to sleep.
  float still_ = 0;
};

// What a body's collider hears of a contact with another solid collider.
struct Collision {
  // The other side; empty once it is gone.
  Ref<Collider> collider;
  Ref<RigidBody> rigidbody;
  // The receiver's own collider.
  Ref<Collider> own;
  Vec3 point{0};
  // Points away from the other side, towards the receiver.
  Vec3 normal{0, 1, 0};
  // The receiver's velocity minus the other's.
  Vec3 relativeVelocity{0};
};

// Implemented by components that want to hear of solid contacts of colliders on their own object. A
// contact needs a body that is not kinematic on at least one side.
class CollisionListener {
 public:
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  ~CollisionListener() = default;
};

}  // namespace tarnbury
