// The physics world: the enabled colliders of active objects, the ray and overlap queries over them, and
// the trigger contacts it reports each fixed step.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace tarnbury {

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// A collider that stands still costs one comparison of its pose per step; only colliders that moved, grew
// or appeared are tested against their neighbours for trigger contacts, so resting pairs are never
// tested again. Queries see every pose as it is at the moment of asking.
class Physics : public EngineService {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit Physics(Engine& engine) : engine_(&engine) {}

  // The nearest hit on a layer of `mask`. A ray starting inside a collider does not hit that collider.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                    LayerMask mask = kDefaultRaycastLayers, bool hitTriggers = true);
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                     LayerMask mask = kDefaultRaycastLayers, bool hitTriggers = true);
  // Colliders touching the shape, in the order they joined the world. For use at once: keep a Ref to
  // hold one beyond the frame.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kEverything,
                                       bool hitTriggers = true);
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = kNoRotation,
                                    LayerMask mask = kEverything, bool hitTriggers = true);
  std::vector<Collider*> Overlap(const Shape& shape, LayerMask mask = kEverything, bool hitTriggers = true);

  int colliderCount() const { return grid_.size(); }
  // The trigger contacts now known, each once.
  int contactCount() const;

  void FixedUpdate() override;

 private:
  friend class Collider;

  struct Body {
    Collider* collider = nullptr;
    Mat4 pose{1};
    Shape shape;
    BroadPhase::Id proxy = -1;
    bool changed = false;
    bool moved = false;
    // Slots of the colliders it is in trigger contact with.
    std::vector<int> contacts;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Ref<Collider> a, b;
    Phase phase;
  };

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void MarkChanged(Collider& collider) { bodies_[collider.slot_].changed = true; }
  // Brings every body up to its collider's pose; returns the slots that moved, in slot order.
  std::vector<int> Sync();
  void UpdateContacts(const std::vector<int>& moved);
  bool Accepts(const Body& body, LayerMask mask, bool hitTriggers) const;
  bool CanTouch(int a, int b) const;
  void Notify(Collider& receiver, Collider& other, Phase phase);
  void FlushExits();

  Engine* engine_;
  BroadPhase grid_;
  std::vector<Body> bodies_;
  std::vector<int> slotOfProxy_;
  std::vector<int> freeSlots_;
  // Exits caused by a listener wait until the event it reacts to has reached both sides.
  std::vector<Event> pendingExits_;
  int dispatching_ = 0;
};

}  // namespace tarnbury
