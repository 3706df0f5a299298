// The plane's physics world: it pushes 2D bodies out of the solid 2D colliders they meet and reports the
// contacts of 2D colliders as they begin, last and end. Every pair is tested, which suits the small 2D
// scenes it serves.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class RigidBody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{0};
  float distance = 0;
};

struct Collision2D {
  // The other side; empty once it is gone.
  Ref<Collider2D> collider;
  Ref<RigidBody2D> rigidbody;
  Ref<Collider2D> own;
  Vec2 point{0};
  // Points away from the other side, towards the receiver.
  Vec2 normal{0, 1};
  // The receiver's velocity minus the other's.
  Vec2 relativeVelocity{0};
};

class Collision2DListener {
 public:
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 protected:
  ~Collision2DListener() = default;
};

class Physics2D : public EngineService {
 public:
  // After the bodies have moved in their fixed step, before the 3D world looks.
  static constexpr int kOrder = -5;
  explicit Physics2D(Engine& engine) : engine_(&engine) {}

  void Add(Collider2D& collider);
  // The colliders on a layer of `mask` that hold the point, in the order they joined.
  std::vector<Collider2D*> OverlapPoint(Vec2 point, LayerMask mask = kEverything);
  // The colliders on a layer of `mask` that the circle touches, in the order they joined.
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, LayerMask mask = kEverything);
  // The nearest collider the ray meets within `maxDistance`; one that holds the origin is met at distance
  // 0. Of equally near ones, the first that joined. Nothing for a zero direction.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                      LayerMask mask = kDefaultRaycastLayers);
  int contactCount() const { return static_cast<int>(contacts_.size()); }

  void FixedUpdate() override;

 private:
  struct Touching {
    Ref<Collider2D> a, b;
    Penetration2D contact;
    bool trigger = false;
  };
  using Key = std::pair<const Collider2D*, const Collider2D*>;

  std::vector<Collider2D*> Live();
  void Solve(Collider2D& a, Collider2D& b);
  void Report(const std::map<Key, Touching>& now);
  void Notify(Collider2D* receiver, const Touching& touch, bool first, int phase);

  Engine* engine_;
  std::vector<Ref<Collider2D>> colliders_;
  std::map<Key, Touching> contacts_;
};

}  // namespace tarnbury
