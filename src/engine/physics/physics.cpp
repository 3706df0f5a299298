/*
 * Gives registered colliders a slot holding their last known pose and shape, and an entry in a
 * grid that narrows down candidates. Queries and steps call Sync first, so they work on current
 * poses; the grid proposes and an exact shape test decides. A step hands the moved slots to
 * UpdateContacts, which compares old contacts with present ones and sends the differences to
 * listeners through Notify. Listeners may call back into this class, so events hold handles, and
 * exits they cause wait in pendingExits_ while dispatching_ is above zero.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tarnbury {
namespace {

using PairKey = std::uint64_t;

// The smaller slot goes in the upper half, so a pair has one key whichever side finds it: 7 and 3
// give (3 << 32) | 7. Sorted keys follow the first slot, then the second.
PairKey KeyOf(int a, int b) {
  const auto low = static_cast<std::uint32_t>(std::min(a, b)),
             high = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<PairKey>(low) << 32) | high;
}
int FirstOf(PairKey key) { return static_cast<int>(key >> 32); }
int SecondOf(PairKey key) { return static_cast<int>(key & 0xffffffffu); }

// Compares bytes, not values: 0 and -0 count as different, which costs one needless refresh, while
// an unchanged NaN counts as the same.
bool SamePose(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof(Mat4)) == 0; }

}  // namespace

void Physics::Register(Collider& collider) {
  // slot_ also serves as the mark of being registered, so a second call changes nothing.
  if (collider.slot_ >= 0) return;
  int slot;
  if (freeSlots_.empty()) {
    slot = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  } else {
    // Freed slots are reused and bodies_ never shrinks, so the slot numbers held by other bodies
    // and in contact lists stay valid.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Body& body = bodies_[slot];
  body.collider = &collider;
  body.pose = collider.transform().localToWorld();
  body.shape = collider.worldShape();
  body.proxy = grid_.Add(BoundsOf(body.shape));
  // The grid hands out its own ids, so this table leads from an id back to the slot. Entries not
  // yet in use hold -1.
  if (body.proxy >= static_cast<int>(slotOfProxy_.size())) slotOfProxy_.resize(body.proxy + 1, -1);
  slotOfProxy_[body.proxy] = slot;
  body.changed = false;
  // A newcomer looks for contacts at the next step.
  body.moved = true;
  body.contacts.clear();
  collider.slot_ = slot;
}

void Physics::Unregister(Collider& collider) {
  const int slot = collider.slot_;
  if (slot < 0) return;
  Body& body = bodies_[slot];
  grid_.Remove(body.proxy);
  collider.slot_ = -1;
  // Taken out first, because resetting the body on the next line would wipe the list needed below.
  const std::vector<int> contacts = std::exchange(body.contacts, {});
  body = Body{};
  freeSlots_.push_back(slot);

  // Both sides hear that the contact ended, while the leaving collider still exists; when a listener's
  // reaction caused this, once the event it is reacting to has reached both sides.
  for (int other : contacts) {
    // The slot may soon belong to another collider, which would otherwise seem to be in contact
    // already.
    std::erase(bodies_[other].contacts, slot);
    pendingExits_.push_back({*bodies_[other].collider, collider, Phase::Exit});
  }
  // During a dispatch the exits stay queued, and the loop that is already running delivers them.
  if (dispatching_ == 0) FlushExits();
}

void Physics::FlushExits() {
  // With the count raised, a listener that unregisters a collider only adds to the queue, and this
  // loop picks the new exit up instead of nesting another flush.
  ++dispatching_;
  while (!pendingExits_.empty()) {
    // A copy, taken off the queue before anyone is told, since a listener may make the vector grow
    // and move its elements.
    const Event event = pendingExits_.front();
    pendingExits_.erase(pendingExits_.begin());
    if (event.a && event.b) Notify(*event.a, *event.b, Phase::Exit);
    // Checked again because the first listener may have destroyed either collider.
    if (event.a && event.b) Notify(*event.b, *event.a, Phase::Exit);
  }
  --dispatching_;
}

std::vector<int> Physics::Sync() {
  std::vector<int> moved;
  for (int slot = 0; slot < static_cast<int>(bodies_.size()); ++slot) {
    Body& body = bodies_[slot];
    // Freed slots stay in the vector without a collider.
    if (!body.collider) continue;
    const Mat4& pose = body.collider->transform().localToWorld();
    // `changed` covers what a pose cannot show, such as a new size.
    if (body.changed || !SamePose(pose, body.pose)) {
      body.pose = pose;
      body.shape = body.collider->worldShape();
      grid_.Move(body.proxy, BoundsOf(body.shape));
      body.changed = false;
      body.moved = true;
    }
    // Sync never clears `moved`; only UpdateContacts does. A query between two steps may refresh
    // the pose, yet the next step still tests this body for contacts.
    if (body.moved) moved.push_back(slot);
  }
  return moved;
}

// Layer and trigger flag are read from the collider at the time of asking, not from cached values.
bool Physics::Accepts(const Body& body, LayerMask mask, bool hitTriggers) const {
  return body.collider && mask.Contains(body.collider->object().layer()) &&
         (hitTriggers || !body.collider->isTrigger());
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           bool hitTriggers) {
  std::optional<RaycastHit> nearest;
  const Vec3 direction = Normalized(ray.direction);
  // Written as a negated comparison so that a NaN distance is turned away along with negative
  // ones.
  if (direction == Vec3{} || !(maxDistance >= 0)) return nearest;
  Sync();
  const Ray unit{ray.origin, direction};
  int nearestSlot = -1;
  grid_.Raycast(unit, maxDistance, [&](BroadPhase::Id proxy) {
    const int slot = slotOfProxy_[proxy];
    const Body& body = bodies_[slot];
    if (!Accepts(body, mask, hitTriggers)) return maxDistance;
    const auto hit = RayTest(unit, body.shape, maxDistance);
    // Equal distances go to the collider that joined first, so that the answer does not depend on the grid.
    if (hit && (!nearest || hit->distance < nearest->distance ||
                (hit->distance == nearest->distance && slot < nearestSlot))) {
      nearest = RaycastHit{*body.collider, unit.At(hit->distance), hit->normal, hit->distance};
      nearestSlot = slot;
      // The lambda holds maxDistance by reference, so later candidates are tested only up to the
      // nearest hit so far, and the same limit goes back to the grid.
      maxDistance = hit->distance;
    }
    return maxDistance;
  });
  return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            bool hitTriggers) {
  const Vec3 direction = Normalized(ray.direction);
  if (direction == Vec3{} || !(maxDistance >= 0)) return {};
  Sync();
  const Ray unit{ray.origin, direction};
  std::vector<std::pair<int, RaycastHit>> hits;
  grid_.Raycast(unit, maxDistance, [&](BroadPhase::Id proxy) {
    const int slot = slotOfProxy_[proxy];
    const Body& body = bodies_[slot];
    if (Accepts(body, mask, hitTriggers)) {
      if (const auto hit = RayTest(unit, body.shape, maxDistance)) {
        hits.emplace_back(slot,
                          RaycastHit{*body.collider, unit.At(hit->distance), hit->normal, hit->distance});
      }
    }
    // The limit stays as given, because hits behind the nearest one are wanted too.
    return maxDistance;
  });
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    // The slot travels beside the hit just to settle equal distances, which keeps the order
    // independent of the grid.
    return a.second.distance < b.second.distance ||
           (a.second.distance == b.second.distance && a.first < b.first);
  });
  std::vector<RaycastHit> sorted;
  sorted.reserve(hits.size());
  for (auto& [slot, hit] : hits) sorted.push_back(std::move(hit));
  return sorted;
}

std::vector<Collider*> Physics::Overlap(const Shape& shape, LayerMask mask, bool hitTriggers) {
  Sync();
  std::vector<int> slots;
  grid_.Query(BoundsOf(shape), [&](BroadPhase::Id proxy) {
    const int slot = slotOfProxy_[proxy];
    const Body& body = bodies_[slot];
    if (Accepts(body, mask, hitTriggers) && Overlaps(shape, body.shape)) slots.push_back(slot);
  });
  // The grid reports candidates in its own order; sorting by slot makes the result repeatable.
  std::sort(slots.begin(), slots.end());
  std::vector<Collider*> found;
  found.reserve(slots.size());
  for (int slot : slots) found.push_back(bodies_[slot].collider);
  return found;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask, bool hitTriggers) {
  return Overlap(Sphere{center, radius}, mask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                           bool hitTriggers) {
  return Overlap(OrientedBox{center, halfExtents, rotation}, mask, hitTriggers);
}

int Physics::contactCount() const {
  // A contact is listed on both of its bodies, hence the halving.
  std::size_t ends = 0;
  for (const Body& body : bodies_) ends += body.contacts.size();
  return static_cast<int>(ends / 2);
}

// Both slots must hold a collider. At least one side has to be a trigger, so two solid colliders
// never form a contact here.
bool Physics::CanTouch(int a, int b) const {
  if (a == b) return false;
  const Collider& first = *bodies_[a].collider;
  const Collider& second = *bodies_[b].collider;
  // Colliders of one object are parts of one thing.
  return (first.isTrigger() || second.isTrigger()) && &first.object() != &second.object();
}

void Physics::FixedUpdate() { UpdateContacts(Sync()); }

void Physics::UpdateContacts(const std::vector<int>& moved) {
  // Only pairs with a moved side can have changed. Each such pair is found from both its sides when both
  // moved, hence the sorting and merging of keys.
  std::vector<PairKey> was, now;
  for (int slot : moved) {
    Body& body = bodies_[slot];
    body.moved = false;
    // Only contacts of moved bodies are collected, so a pair at rest is in neither list and cannot
    // be mistaken for an ended one.
    for (int other : body.contacts) was.push_back(KeyOf(slot, other));
    grid_.Query(BoundsOf(body.shape), [&](BroadPhase::Id proxy) {
      const int other = slotOfProxy_[proxy];
      if (CanTouch(slot, other) && Overlaps(body.shape, bodies_[other].shape))
        now.push_back(KeyOf(slot, other));
    });
  }
  // set_difference needs sorted input and counts repeats, so a pair found from both sides has to
  // be merged into one key.
  const auto tidy = [](std::vector<PairKey>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  };
  tidy(was);
  tidy(now);
  std::vector<PairKey> entered, exited;
  // If the old pairs are 3-7 and 3-9 and the present ones 3-7 and 4-5, then 4-5 has entered and
  // 3-9 has exited.
  std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(entered));
  std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(exited));

  // Gathered from all bodies, since resting pairs also get a stay event, and before the new
  // contacts are stored, so a pair never gets enter and stay in the same step.
  std::vector<PairKey> staying;
  for (int slot = 0; slot < static_cast<int>(bodies_.size()); ++slot) {
    for (int other : bodies_[slot].contacts) {
      // Takes each pair from its lower slot only.
      if (slot < other) staying.push_back(KeyOf(slot, other));
    }
  }
  std::sort(staying.begin(), staying.end());
  std::vector<PairKey> stayed;
  std::set_difference(staying.begin(), staying.end(), exited.begin(), exited.end(),
                      std::back_inserter(stayed));

  for (PairKey key : exited) {
    std::erase(bodies_[FirstOf(key)].contacts, SecondOf(key));
    std::erase(bodies_[SecondOf(key)].contacts, FirstOf(key));
  }
  for (PairKey key : entered) {
    bodies_[FirstOf(key)].contacts.push_back(SecondOf(key));
    bodies_[SecondOf(key)].contacts.push_back(FirstOf(key));
  }

  // Listeners may move, disable or destroy colliders, so every call goes through handles.
  std::vector<Event> events;
  const auto queue = [&](const std::vector<PairKey>& keys, Phase phase) {
    for (PairKey key : keys) {
      events.push_back({*bodies_[FirstOf(key)].collider, *bodies_[SecondOf(key)].collider, phase});
    }
  };
  // Exits go out first, then enters, then stays, each group in key order.
  queue(exited, Phase::Exit);
  queue(entered, Phase::Enter);
  queue(stayed, Phase::Stay);
  // An enter or stay is news only while the contact lasts: an earlier listener may have ended it, and then
  // both sides have already heard the exit.
  const auto current = [&](const Event& event) {
    if (!event.a || !event.b) return false;
    if (event.phase == Phase::Exit) return true;
    // A collider that has left the world has slot -1 and so no contact that could still be
    // current.
    const int a = event.a->slot_, b = event.b->slot_;
    return a >= 0 && b >= 0 && std::ranges::find(bodies_[a].contacts, b) != bodies_[a].contacts.end();
  };
  ++dispatching_;
  for (const Event& event : events) {
    if (!current(event)) continue;
    Notify(*event.a, *event.b, event.phase);
    // Only the handles are checked here: even if the first side's listener ended the contact, the
    // second side still hears this event, and the exit follows.
    if (event.a && event.b) Notify(*event.b, *event.a, event.phase);
    // Exits caused by this event go out before the next event is looked at.
    FlushExits();
  }
  --dispatching_;
}

void Physics::Notify(Collider& receiver, Collider& other, Phase phase) {
  Object& object = receiver.object();
  const auto listens = [](Component& component) {
    return !component.destroyed() && component.enabled() && detail::CastComponent<TriggerListener>(component);
  };
  // Most touching colliders have no listener: those pairs cost no handles.
  if (std::none_of(object.components().begin(), object.components().end(),
                   [&](const auto& component) { return listens(*component); }))
    return;
  // The other collider may be destroyed by one listener before the next is called, so it is held
  // by handle too.
  const Ref<Collider> otherRef = other;
  // Handles, because a listener may add or remove components of this object.
  std::vector<Ref<Component>> listeners;
  for (const auto& component : object.components()) {
    if (listens(*component)) listeners.emplace_back(*component);
  }
  for (const Ref<Component>& handle : listeners) {
    Component* component = handle.TryGet();
    // Skips listeners destroyed by an earlier one, and all the remaining ones once the other
    // collider is gone. Listeners added during the round are not in the list and hear nothing of
    // this event.
    if (!component || !otherRef) continue;
    auto* listener = detail::CastComponent<TriggerListener>(*component);
    switch (phase) {
      case Phase::Enter:
        engine_->Guarded(component, "OnTriggerEnter", [&] { listener->OnTriggerEnter(*otherRef); });
        break;
      case Phase::Stay:
        engine_->Guarded(component, "OnTriggerStay", [&] { listener->OnTriggerStay(*otherRef); });
        break;
      case Phase::Exit:
        engine_->Guarded(component, "OnTriggerExit", [&] { listener->OnTriggerExit(*otherRef); });
        break;
    }
  }
}

}  // namespace tarnbury
