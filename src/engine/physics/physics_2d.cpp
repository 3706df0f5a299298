/*
 * Keeps solid 2D colliders from sinking into each other and tells components about contacts.
 * Colliders join the list when enabled; the queries and the fixed step read it through Live, which
 * leaves out destroyed and disabled ones. FixedUpdate runs Solve over the solid pairs several
 * times, moving objects and changing velocities, then measures which pairs still touch and hands
 * that map to Report. Report compares it with `contacts_`, the map of the step before, and Notify
 * passes each begin, stay or end to the listeners on both objects. Listeners run last, when the
 * step's solving is over.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/body_2d.h"
#include "engine/physics/world_move.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace tarnbury {
namespace {

// Passes over all pairs in one step: pushing one pair apart can drive a body into a third, which a
// later pass picks up.
constexpr int kIterations = 6;
// Depth left in a resting contact, in world units, so that it stays a contact from step to step.
constexpr float kSlop = 0.005f;
// Closing speed up to which a contact does not bounce, so that a resting body settles.
constexpr float kBounceSpeed = 0.5f;

// A disabled body counts as none, so its collider then acts as fixed scenery.
RigidBody2D* BodyOf(const Collider2D& collider) {
  auto* body = collider.object().Get<RigidBody2D>();
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

// Zero marks a side that cannot be pushed: no body, a kinematic one, or a mass that is not
// positive (the negated test also catches NaN). Mass 4 gives 0.25. A result above zero also proves
// that the pointer is not null, which Solve relies on.
float InverseMass(const RigidBody2D* body) {
  if (!body || body->isKinematic || !(body->mass > 0)) return 0;
  return 1 / body->mass;
}

}  // namespace

// This has no counterpart on disabling: Live skips disabled colliders and drops destroyed ones.
void Collider2D::OnEnable() { engine().Service<Physics2D>().Add(*this); }

Vec2 Collider2D::WorldCenter() const { return Vec2{transform().TransformPoint({offset, 0})}; }
// The absolute value keeps extents positive on a mirrored object: size (2, 1) at scale (-3, 1)
// gives half extents (3, 0.5).
Vec2 Collider2D::WorldScale() const { return glm::abs(Vec2{transform().lossyScale()}); }
float Collider2D::WorldAngle() const { return transform().eulerAngles().z; }

Shape2D BoxCollider2D::worldShape() const {
  return Box2D{WorldCenter(), glm::abs(size) * WorldScale() / 2.f, WorldAngle()};
}

Shape2D CircleCollider2D::worldShape() const {
  const Vec2 scale = WorldScale();
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, 3)
  // becomes 1.5.
  return Circle2D{WorldCenter(), std::abs(radius) * std::max(scale.x, scale.y)};
}

// A collider that is switched off and on again is found here and keeps its place in the order.
void Physics2D::Add(Collider2D& collider) {
  for (const Ref<Collider2D>& c : colliders_)
    if (c.TryGet() == &collider) return;
  colliders_.emplace_back(collider);
}

std::vector<Collider2D*> Physics2D::Live() {
  // Erasing first is what lets the loop below use TryGet without a null test.
  std::erase_if(colliders_, [](const Ref<Collider2D>& c) { return !c; });
  std::vector<Collider2D*> live;
  for (const Ref<Collider2D>& ref : colliders_)
    if (Collider2D* c = ref.TryGet(); c->isActiveAndEnabled()) live.push_back(c);
  return live;
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  std::vector<Collider2D*> found;
  for (Collider2D* c : Live())
    if (mask.Contains(c->object().layer()) && c->OverlapPoint(point)) found.push_back(c);
  return found;
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  std::vector<Collider2D*> found;
  const Shape2D circle = Circle2D{center, std::abs(radius)};
  for (Collider2D* c : Live())
    if (mask.Contains(c->object().layer()) && Penetrate(circle, c->worldShape())) found.push_back(c);
  return found;
}

namespace {

// Distance along the unit direction `d` at which the ray from `o` enters the shape; 0 when `o` is inside.
std::optional<float> Enter(const Shape2D& shape, Vec2 o, Vec2 d) {
  if (Contains(shape, o)) return 0.f;
  if (const auto* c = std::get_if<Circle2D>(&shape)) {
    const Vec2 m = o - c->center;
    const float b = glm::dot(m, d);
    // For radius 1 and an origin 3 units before the centre, b is -3 and disc is 9 - (9 - 1) = 1,
    // so the ray enters at 3 - 1 = 2.
    const float disc = b * b - (glm::dot(m, m) - c->radius * c->radius);
    if (b > 0 || disc < 0) return std::nullopt;
    return -b - std::sqrt(disc);
  }
  const Box2D& box = std::get<Box2D>(shape);
  const float radians = glm::radians(-box.angle);
  const float cs = std::cos(radians), sn = std::sin(radians);
  const auto local = [&](Vec2 v) { return Vec2{v.x * cs - v.y * sn, v.x * sn + v.y * cs}; };
  const Vec2 lo = local(o - box.center), ld = local(d);
  // The ray is inside the box where its spans between both pairs of sides overlap. Starting
  // `enter` at 0 refuses a box behind the origin, whose `leave` is negative.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(ld[axis]) < 1e-8f) {
      if (std::abs(lo[axis]) > box.halfExtents[axis]) return std::nullopt;
      continue;
    }
    float t0 = (-box.halfExtents[axis] - lo[axis]) / ld[axis];
    float t1 = (box.halfExtents[axis] - lo[axis]) / ld[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

}  // namespace

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                               LayerMask mask) {
  // Normalizing a zero vector would divide by zero; the negated test turns away NaN as well.
  if (!(glm::dot(direction, direction) > 0)) return std::nullopt;
  const Vec2 d = glm::normalize(direction);
  std::optional<RaycastHit2D> best;
  for (Collider2D* c : Live()) {
    if (!mask.Contains(c->object().layer())) continue;
    const std::optional<float> t = Enter(c->worldShape(), origin, d);
    // With `>=`, a later collider at the same distance does not replace the earlier one.
    if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
    best = RaycastHit2D{c, origin + d * *t, *t};
  }
  return best;
}

void Physics2D::FixedUpdate() {
  const std::vector<Collider2D*> live = Live();
  // With no colliders left, old contacts still have to be reported as ended.
  if (live.empty() && contacts_.empty()) return;
  for (int pass = 0; pass < kIterations; ++pass) {
    for (std::size_t i = 0; i < live.size(); ++i) {
      for (std::size_t j = i + 1; j < live.size(); ++j) {
        Collider2D &a = *live[i], &b = *live[j];
        if (&a.object() == &b.object() || a.isTrigger || b.isTrigger) continue;
        Solve(a, b);
      }
    }
  }
  // Contacts are measured after the last pass, on the final positions; the slop Solve leaves keeps
  // resting pairs in this map.
  std::map<Key, Touching> now;
  for (std::size_t i = 0; i < live.size(); ++i) {
    for (std::size_t j = i + 1; j < live.size(); ++j) {
      Collider2D *a = live[i], *b = live[j];
      if (&a->object() == &b->object()) continue;
      const RigidBody2D *ba = BodyOf(*a), *bb = BodyOf(*b);
      const bool trigger = a->isTrigger || b->isTrigger;
      // A trigger hears bodies of any kind; a solid contact needs one side that physics moves.
      if (trigger ? !ba && !bb : InverseMass(ba) == 0 && InverseMass(bb) == 0) continue;
      // Ordering by address gives a pair the same key in every step. The swap comes before
      // Penetrate, so the stored normal belongs to the key's first collider.
      if (b < a) std::swap(a, b);
      const auto contact = Penetrate(a->worldShape(), b->worldShape());
      if (contact) now.emplace(Key{a, b}, Touching{*a, *b, *contact, trigger});
    }
  }
  Report(now);
}

void Physics2D::Solve(Collider2D& a, Collider2D& b) {
  RigidBody2D *ba = BodyOf(a), *bb = BodyOf(b);
  const float wa = InverseMass(ba), wb = InverseMass(bb), total = wa + wb;
  if (total <= 0) return;
  const auto contact = Penetrate(a.worldShape(), b.worldShape());
  if (!contact) return;
  const Vec2 n = contact->normal;
  // The push is shared by inverse mass. At depth 0.105 with masses 1 and 3, the correction is 0.1:
  // the lighter body moves 0.075 and the heavier 0.025.
  const float correction = std::max(contact->depth - kSlop, 0.f);
  if (correction > 0) {
    if (wa > 0) MoveInWorld(ba->object(), Vec3{n * (correction * wa / total), 0});
    if (wb > 0) MoveInWorld(bb->object(), Vec3{-n * (correction * wb / total), 0});
  }
  // A kinematic body's velocity counts here although the impulse never changes it, so a moving
  // platform can push and drag others.
  const Vec2 va = ba ? ba->velocity : Vec2{0}, vb = bb ? bb->velocity : Vec2{0};
  const Vec2 relative = va - vb;
  const float approach = glm::dot(relative, n);
  // Sides already parting get no impulse, which also keeps later passes from repeating a bounce.
  if (approach >= 0) return;
  for (RigidBody2D* body : {ba, bb})
    if (InverseMass(body) > 0 && body->IsSleeping()) body->WakeUp();
  const float bounce =
      -approach > kBounceSpeed ? std::max(ba ? ba->bounciness : 0.f, bb ? bb->bounciness : 0.f) : 0.f;
  // A body of mass 1 hitting fixed ground at speed 2 with bounciness 0.5 gets an impulse of 1.5 *
  // 2 = 3, which turns its velocity from -2 to 1.
  const float impulse = -(1 + bounce) * approach / total;
  if (wa > 0) ba->velocity += n * (impulse * wa);
  if (wb > 0) bb->velocity -= n * (impulse * wb);
  const Vec2 sliding = relative - n * approach;
  const float slide = glm::length(sliding);
  if (slide > 1e-6f) {
    // `total` above zero means at least one body exists, so the last branch cannot meet a null
    // `bb`.
    const float grip = ba && bb ? (ba->friction + bb->friction) / 2 : (ba ? ba->friction : bb->friction);
    // Friction stops the sliding at most and never reverses it: slide / total is the impulse that
    // ends it exactly. With slide 3, total 1, grip 0.4 and impulse 3, it takes 1.2 and leaves 1.8.
    const float taken = std::min(slide / total, grip * impulse);
    const Vec2 along = sliding / slide;
    if (wa > 0) ba->velocity -= along * (taken * wa);
    if (wb > 0) bb->velocity += along * (taken * wb);
  }
}

void Physics2D::Report(const std::map<Key, Touching>& now) {
  struct Pending {
    Touching touch;
    // 0 for a contact that begins, 1 for one that lasts, 2 for one that ended; Notify also uses it
    // as an index into its name tables.
    int phase;
  };
  std::vector<Pending> events;
  for (const auto& [key, touch] : contacts_)
    if (!now.contains(key)) events.push_back({touch, 2});
  for (const auto& [key, touch] : now) {
    const auto was = contacts_.find(key);
    // A collider made at the address of one destroyed is a new contact.
    const bool same = was != contacts_.end() && was->second.a && was->second.b;
    events.push_back({touch, same ? 1 : 0});
  }
  // Replaced before any listener runs, so contactCount already gives the new state; the events
  // hold their own copies of the contacts.
  contacts_ = now;
  for (const Pending& e : events) {
    Notify(e.touch.a.TryGet(), e.touch, true, e.phase);
    Notify(e.touch.b.TryGet(), e.touch, false, e.phase);
  }
}

void Physics2D::Notify(Collider2D* receiver, const Touching& touch, bool first, int phase) {
  if (!receiver) return;
  const Ref<Collider2D> self = *receiver;
  const Ref<Collider2D> otherRef = first ? touch.b : touch.a;
  Collision2D collision;
  collision.own = *receiver;
  collision.collider = otherRef;
  if (Collider2D* other = otherRef.TryGet())
    if (RigidBody2D* body = BodyOf(*other)) collision.rigidbody = *body;
  collision.point = touch.contact.point;
  // The stored normal points towards `a`, so the second receiver gets it reversed.
  collision.normal = first ? touch.contact.normal : -touch.contact.normal;
  const RigidBody2D* mine = BodyOf(*receiver);
  collision.relativeVelocity =
      (mine ? mine->velocity : Vec2{0}) - (collision.rigidbody ? collision.rigidbody->velocity : Vec2{0});
  // Handles are gathered before any call, because a listener may add or destroy components while
  // the list is being walked. The loop below checks each handle, and the receiver, again before
  // its turn.
  std::vector<Ref<Component>> listeners;
  for (const auto& component : receiver->object().components()) {
    if (component->destroyed() || !component->enabled()) continue;
    const bool hears = touch.trigger ? dynamic_cast<Trigger2DListener*>(component.get()) != nullptr
                                     : dynamic_cast<Collision2DListener*>(component.get()) != nullptr;
    if (hears) listeners.emplace_back(*component);
  }
  static constexpr const char* kTriggerNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
  static constexpr const char* kCollisionNames[] = {"OnCollisionEnter2D", "OnCollisionStay2D",
                                                    "OnCollisionExit2D"};
  for (const Ref<Component>& handle : listeners) {
    Component* component = handle.TryGet();
    if (!component || !self) continue;
    if (touch.trigger) {
      // A trigger's news is the other collider; one that is gone has nothing to tell.
      Collider2D* other = otherRef.TryGet();
      if (!other) continue;
      auto* listener = dynamic_cast<Trigger2DListener*>(component);
      engine_->Guarded(component, kTriggerNames[phase], [&] {
        if (phase == 0)
          listener->OnTriggerEnter2D(*other);
        else if (phase == 1)
          listener->OnTriggerStay2D(*other);
        else
          listener->OnTriggerExit2D(*other);
      });
    } else {
      auto* listener = dynamic_cast<Collision2DListener*>(component);
      engine_->Guarded(component, kCollisionNames[phase], [&] {
        if (phase == 0)
          listener->OnCollisionEnter2D(collision);
        else if (phase == 1)
          listener->OnCollisionStay2D(collision);
        else
          listener->OnCollisionExit2D(collision);
      });
    }
  }
}

}  // namespace tarnbury
