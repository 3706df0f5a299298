#include "engine/physics/body_3d.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/world_move.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace tarnbury {

namespace {

// Passes over the contacts each step: enough for a short stack to settle.
constexpr int kIterations = 6;
// Depth left in a resting contact, so that it stays a contact from step to step instead of flickering.
constexpr float kSlop = 0.005f;
// Impacts slower than this do not bounce: a resting body would otherwise hop on every step of gravity.
constexpr float kBounceSpeed = 0.5f;
constexpr float kSleepSpeed = 0.05f;
// What it takes to wake a sleeping body: more than the weight of one resting on it, step after step.
constexpr float kWakeSpeed = 0.5f;
constexpr float kWakeDepth = 0.02f;
// Bodies do not tumble, so one whose centre hangs beyond the edge of what it stands on slides off it
// instead, pushed sideways by this share of its weight.
constexpr float kTipShare = 0.5f;
constexpr float kStandingNormal = 0.7f;
constexpr float kSleepAfter = 0.5f;

float InverseMass(const RigidBody* body) {
  if (!body || body->isKinematic || !(body->mass > 0)) return 0;
  return 1 / body->mass;
}

std::vector<Collider*> SolidCollidersOf(Object& object) {
  std::vector<Collider*> found;
  for (const auto& component : object.components()) {
    auto* collider = detail::CastComponent<Collider>(*component);
    if (collider && !collider->destroyed() && collider->isActiveAndEnabled() && !collider->isTrigger())
      found.push_back(collider);
  }
  return found;
}

RigidBody* BodyOf(Object& object) {
  auto* body = object.Get<RigidBody>();
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

}  // namespace

// Steps the bodies before the physics world looks for trigger contacts, so that triggers see where the
// bodies ended up.
class Dynamics : public EngineService {
 public:
  static constexpr int kOrder = -10;
  explicit Dynamics(Engine& engine) : engine_(&engine) {}

  void Add(RigidBody& body) {
    if (std::ranges::find_if(bodies_, [&](const Ref<RigidBody>& b) { return b.TryGet() == &body; }) ==
        bodies_.end())
      bodies_.emplace_back(body);
  }
  void FixedUpdate() override;

 private:
  struct Touching {
    Ref<Collider> a, b;
    Penetration contact;
  };
  using Key = std::pair<const Collider*, const Collider*>;

  void Integrate(RigidBody& body, float dt);
  void Solve(RigidBody& body, Collider& own, Collider& other, float dt);
  void Report(const std::map<Key, Touching>& now);
  void Notify(Collider* receiver, const Touching& touch, bool first, int phase);

  Engine* engine_;
  std::vector<Ref<RigidBody>> bodies_;
  std::map<Key, Touching> contacts_;
};

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  WakeUp();
  const float inverse = mass > 0 ? 1 / mass : 0;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      force_ += force * mass;
      break;
    case ForceMode::Impulse:
      velocity += force * inverse;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void RigidBody::Sleep() {
  sleeping_ = true;
  velocity = Vec3{0};
  angularVelocity = Vec3{0};
  force_ = Vec3{0};
}

void RigidBody::WakeUp() {
  sleeping_ = false;
  still_ = 0;
}

void RigidBody::OnEnable() { engine().Service<Dynamics>().Add(*this); }

void RigidBody::OnDisable() { force_ = Vec3{0}; }

void Dynamics::FixedUpdate() {
  std::erase_if(bodies_, [](const Ref<RigidBody>& b) { return !b; });
  const float dt = static_cast<float>(engine_->time().fixedDeltaTime);
  std::vector<RigidBody*> live;
  for (const Ref<RigidBody>& ref : bodies_) {
    if (RigidBody* body = ref.TryGet(); body && body->isActiveAndEnabled()) live.push_back(body);
  }
  if (live.empty() && contacts_.empty()) return;
  for (RigidBody* body : live) Integrate(*body, dt);

  Physics& physics = engine_->Service<Physics>();
  for (int pass = 0; pass < kIterations; ++pass) {
    for (RigidBody* body : live) {
      // A kinematic body pushes what it runs into; a sleeping one waits to be pushed.
      if (body->sleeping_ || (InverseMass(body) == 0 && !body->isKinematic)) continue;
      for (Collider* own : SolidCollidersOf(body->object())) {
        const Ref<Collider> ownRef = *own;
        for (Collider* other : physics.Overlap(own->worldShape(), kEverything, false)) {
          if (!ownRef) break;
          if (&other->object() != &body->object()) Solve(*body, *own, *other, dt);
        }
      }
    }
  }

  // Which solid pairs touch now, found from each body's side.
  std::map<Key, Touching> now;
  for (RigidBody* body : live) {
    for (Collider* own : SolidCollidersOf(body->object())) {
      for (Collider* other : physics.Overlap(own->worldShape(), kEverything, false)) {
        if (&other->object() == &body->object()) continue;
        RigidBody* otherBody = BodyOf(other->object());
        // Two kinematic bodies, like two walls, pass through each other unheard.
        if (InverseMass(body) == 0 && InverseMass(otherBody) == 0) continue;
        const Key key = own < other ? Key{own, other} : Key{other, own};
        if (now.contains(key)) continue;
        const auto contact = Penetrate(own->worldShape(), other->worldShape());
        if (!contact) continue;
        Touching touch{*own, *other, *contact};
        if (own != key.first) {
          std::swap(touch.a, touch.b);
          touch.contact.normal = -touch.contact.normal;
        }
        now.emplace(key, touch);
      }
    }
  }
  Report(now);

  for (RigidBody* body : live) {
    if (body->sleeping_ || InverseMass(body) == 0) continue;
    const bool still = glm::length(body->velocity) < kSleepSpeed && glm::length(body->angularVelocity) < 1;
    body->still_ = still ? body->still_ + dt : 0;
    if (body->still_ >= kSleepAfter) body->Sleep();
  }
}

void Dynamics::Integrate(RigidBody& body, float dt) {
  if (body.sleeping_ || body.isKinematic) {
    body.force_ = Vec3{0};
    return;
  }
  const float inverse = InverseMass(&body);
  body.velocity += (body.force_ * inverse + (body.useGravity ? RigidBody::kGravity : Vec3{0})) * dt;
  body.force_ = Vec3{0};
  if (body.drag > 0) body.velocity /= 1 + body.drag * dt;
  MoveInWorld(body.object(), body.velocity * dt);
  if (body.angularVelocity != Vec3{0}) {
    Transform& t = body.transform();
    t.SetRotation(Euler(body.angularVelocity * dt) * t.rotation());
  }
}

void Dynamics::Solve(RigidBody& body, Collider& own, Collider& other, float dt) {
  const auto contact = Penetrate(own.worldShape(), other.worldShape());
  if (!contact) return;
  const Vec3 n = contact->normal;
  const float correction = std::max(contact->depth - kSlop, 0.f);
  RigidBody* otherBody = BodyOf(other.object());
  const Vec3 otherVelocity = otherBody ? otherBody->velocity : Vec3{0};
  const Vec3 relative = body.velocity - otherVelocity;
  const float approach = glm::dot(relative, n);
  // A sleeping body stands firm under a light touch, so that a stack can fall asleep from the top down.
  if (otherBody && otherBody->sleeping_ && (-approach > kWakeSpeed || correction > kWakeDepth))
    otherBody->WakeUp();
  const float wa = InverseMass(&body);
  const float wb = otherBody && !otherBody->sleeping_ ? InverseMass(otherBody) : 0.f;
  const float total = wa + wb;
  if (total <= 0) return;
  if (correction > 0) {
    if (wa > 0) MoveInWorld(body.object(), n * (correction * wa / total));
    if (wb > 0) MoveInWorld(otherBody->object(), -n * (correction * wb / total));
  }
  if (wa > 0 && n.y > kStandingNormal && body.useGravity) {
    const Bounds below = BoundsOf(other.worldShape());
    const Vec3 centre = body.transform().position();
    Vec3 off{0};
    for (int axis : {0, 2}) {
      if (centre[axis] < below.min()[axis]) off[axis] = -1;
      if (centre[axis] > below.max()[axis]) off[axis] = 1;
    }
    if (off != Vec3{0})
      body.velocity += glm::normalize(off) * (-RigidBody::kGravity.y * kTipShare * dt / kIterations);
  }
  if (approach >= 0) return;
  const float bounce =
      -approach > kBounceSpeed ? std::max(body.bounciness, otherBody ? otherBody->bounciness : 0.f) : 0.f;
  const float impulse = -(1 + bounce) * approach / total;
  body.velocity += n * (impulse * wa);
  if (wb > 0) otherBody->velocity -= n * (impulse * wb);
  // Friction takes up to its share of the push from the sliding speed, never reversing it.
  const Vec3 sliding = relative - n * approach;
  const float slide = glm::length(sliding);
  if (slide > 1e-6f) {
    const float grip = otherBody ? (body.friction + otherBody->friction) / 2 : body.friction;
    const float taken = std::min(slide / total, grip * impulse);
    const Vec3 along = sliding / slide;
    body.velocity -= along * (taken * wa);
    if (wb > 0) otherBody->velocity += along * (taken * wb);
  }
}

void Dynamics::Report(const std::map<Key, Touching>& now) {
  enum Phase { kEnter, kStay, kExit };
  struct Pending {
    Touching touch;
    int phase;
  };
  std::vector<Pending> events;
  for (const auto& [key, touch] : contacts_) {
    if (!now.contains(key)) events.push_back({touch, kExit});
  }
  for (const auto& [key, touch] : now) {
    const auto was = contacts_.find(key);
    // A collider destroyed and another made at its address is a new contact.
    const bool same = was != contacts_.end() && was->second.a && was->second.b;
    events.push_back({touch, same ? kStay : kEnter});
  }
  contacts_ = now;
  // A body whose support went away wakes, so that it falls.
  for (const Pending& e : events) {
    if (e.phase != kExit) continue;
    for (const Ref<Collider>& side : {e.touch.a, e.touch.b})
      if (Collider* c = side.TryGet())
        if (RigidBody* body = BodyOf(c->object())) body->WakeUp();
  }
  for (const Pending& e : events) {
    Notify(e.touch.a.TryGet(), e.touch, true, e.phase);
    Notify(e.touch.b.TryGet(), e.touch, false, e.phase);
  }
}

void Dynamics::Notify(Collider* receiver, const Touching& touch, bool first, int phase) {
  if (!receiver) return;
  Collider* other = (first ? touch.b : touch.a).TryGet();
  Collision collision;
  collision.own = *receiver;
  if (other) {
    collision.collider = *other;
    if (RigidBody* body = BodyOf(other->object())) collision.rigidbody = *body;
  }
  collision.point = touch.contact.point;
  collision.normal = first ? touch.contact.normal : -touch.contact.normal;
  const RigidBody* mine = BodyOf(receiver->object());
  collision.relativeVelocity =
      (mine ? mine->velocity : Vec3{0}) - (collision.rigidbody ? collision.rigidbody->velocity : Vec3{0});
  const Ref<Collider> self = *receiver;
  std::vector<Ref<Component>> listeners;
  for (const auto& component : receiver->object().components()) {
    if (!component->destroyed() && component->enabled() &&
        detail::CastComponent<CollisionListener>(*component))
      listeners.emplace_back(*component);
  }
  for (const Ref<Component>& handle : listeners) {
    Component* component = handle.TryGet();
    if (!component || !self) continue;
    auto* listener = detail::CastComponent<CollisionListener>(*component);
    switch (phase) {
      case 0:
        engine_->Guarded(component, "OnCollisionEnter", [&] { listener->OnCollisionEnter(collision); });
        break;
      case 1:
        engine_->Guarded(component, "OnCollisionStay", [&] { listener->OnCollisionStay(collision); });
        break;
      default:
        engine_->Guarded(component, "OnCollisionExit", [&] { listener->OnCollisionExit(collision); });
        break;
    }
  }
}

}  // namespace tarnbury
