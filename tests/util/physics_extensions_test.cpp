/*
 * Checks searches for nearby objects and the component that puts finished particle effects away.
 * The search fixture creates bodies with colliders, and most expectations depend on the order in
 * which they are created, since results follow the world's listing. Searches are tried with and
 * without a component type, a filter and a caller's buffer. The particle test runs three effects
 * in steps of a tenth of a second and watches when each disappears.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "util/ext/disposable_particle_system.h"
#include "util/ext/nearby_search.h"

namespace tarnbury {
namespace {

// An empty marker that gives the typed searches something to look for.
class Customer : public Component {};

class NearbySearchTest : public ::testing::Test {
 protected:
  Object& Body(const char* name, Vec3 position, bool customer = true) {
    Object& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    object.Add<SphereCollider>();
    if (customer) object.Add<Customer>();
    return object;
  }
  Engine engine;
};

TEST_F(NearbySearchTest, FindsTheNearestAndListsEveryCollider) {
  Object& self = Body("Self", {0, 0, 0});
  Object& first = Body("First", {2, 0, 0});
  Object& same = Body("Same", {-2, 0, 0});
  // About 2.24 away and without a Customer, so it is within reach but can't match a typed search.
  Object& bare = Body("Bare", {1, 2, 0}, false);
  Body("Far", {20, 0, 0});

  // Of two equally near, the one the world listed first; `self` is never its own neighbour.
  EXPECT_EQ(NearbySearch::FindNearest3D<Customer>(self, 5), first.Get<Customer>());
  EXPECT_EQ(NearbySearch::FindNearest3D(self, 5), &first);
  // Only the searcher's own collider is this close, and it is skipped.
  EXPECT_EQ(NearbySearch::FindNearest3D(self, 0.5f), nullptr);
  EXPECT_EQ(
      NearbySearch::FindNearest3D(self, 5, kEverything, [&](Object* o, Object&) { return o != &first; }),
      &same);

  const auto typed = NearbySearch::FindAllNearby3D<Customer>(self, 5);
  // The typed list keeps a place for each neighbour, so Bare, which has no Customer, appears as
  // null. Callers must check the entries.
  EXPECT_EQ(typed, (std::vector<Customer*>{first.Get<Customer>(), same.Get<Customer>(), nullptr}));
  EXPECT_EQ(NearbySearch::FindAllNearby3D(self, 5).back(), &bare);
  int accepted = 0;
  // The return value counts the colliders found, not the calls made: self, First, Same and Bare
  // make 4, though the filter turns every one down.
  EXPECT_EQ(NearbySearch::ForEachAllNearby3D(
                self, 5, [&](Object*) { ++accepted; }, kEverything, [](Object*, Object&) { return false; }),
            4);
  EXPECT_EQ(accepted, 0);
}

// The buffer forms see only as many colliders as the buffer holds, in the order the world lists them, and
// leave them in the buffer; the plane's forms search the plane's colliders.
TEST_F(NearbySearchTest, BufferedSearchesExamineNoMoreThanTheirBufferHolds) {
  Object& self = Body("Self", {0, 0, 0});
  Object& first = Body("First", {3, 0, 0});
  Object& near = Body("Near", {1, 0, 0});
  // The length of a vector is the limit on how many colliders are examined, so it must be sized
  // beforehand, not merely reserved.
  std::vector<Collider*> two(2), all(8);
  // The first two listed are self and First: Near lies past the buffer.
  EXPECT_EQ(NearbySearch::FindNearest3DNonAlloc(self, 5, two), &first);
  EXPECT_EQ(two[1]->object().name(), "First");
  EXPECT_EQ(NearbySearch::FindNearest3DNonAlloc(self, 5, all), &near);
  EXPECT_EQ(NearbySearch::FindNearest3DNonAlloc<Customer>(self, 5, all), near.Get<Customer>());
  EXPECT_EQ(NearbySearch::FindAllNearby3DNonAlloc(self, 5, two), std::vector<Object*>{&first});
  EXPECT_EQ(NearbySearch::FindAllNearby3DNonAlloc<Customer>(self, 5, all).size(), 2u);
  int seen = 0;
  // Two colliders are examined, but one of them is self, so the callback runs once.
  EXPECT_EQ(NearbySearch::ForEachAllNearby3D(self, 5, two, [&](Object*) { ++seen; }), 2);
  EXPECT_EQ(seen, 1);
  std::vector<Customer*> customers;
  EXPECT_EQ(
      NearbySearch::ForEachAllNearby3D<Customer>(self, 5, all, [&](Customer* c) { customers.push_back(c); }),
      3);
  EXPECT_EQ(customers, (std::vector<Customer*>{first.Get<Customer>(), near.Get<Customer>()}));

  // The return type is spelled out because a lambda would otherwise deduce a plain Object and try
  // to return a copy.
  const auto flat = [&](const char* name, Vec2 at) -> Object& {
    Object& o = engine.CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.Add<CircleCollider2D>();
    return o;
  };
  Object& centre = flat("Centre", {0, 0});
  Object& west = flat("West", {-2, 0});
  Object& north = flat("North", {0, 1});
  std::vector<Collider2D*> pair(2), room(8);
  // Two places hold Centre and West, so North is missed although it is nearer, at 1 against 2.
  EXPECT_EQ(NearbySearch::FindNearest2DNonAlloc(centre, 5, pair), &west);
  EXPECT_EQ(NearbySearch::FindNearest2DNonAlloc(centre, 5, room), &north);
  EXPECT_EQ(NearbySearch::FindAllNearby2DNonAlloc(centre, 5, room), (std::vector<Object*>{&west, &north}));
  EXPECT_EQ(NearbySearch::FindNearest2DNonAlloc<Customer>(centre, 5, room), nullptr);
  EXPECT_EQ(NearbySearch::ForEachAllNearby2D(centre, 5, room, [](Object*) {}), 3);
}

TEST_F(NearbySearchTest, RayCastsFromTheObject) {
  Object& self = Body("Self", {0, 0, 0});
  Object& ahead = Body("Ahead", {0, 0, 5});
  // With no direction given, the ray goes along the object's forward axis, here +z, and does not
  // report the object it starts from.
  EXPECT_EQ(NearbySearch::RayCast3D(self, 10), &ahead);
  EXPECT_EQ(NearbySearch::RayCast3D(self, {1, 0, 0}, 10), nullptr);
}

TEST(DisposableParticleSystemTest, PutsAFinishedEffectAway) {
  Engine engine;
  Object& puff = engine.CreateObject("Puff");
  auto& system = puff.Add<ParticleSystem>();
  puff.Add<DisposableParticleSystem>();
  Object& smoke = engine.CreateObject("Smoke");
  smoke.Add<ParticleSystem>();
  smoke.Add<DisposableParticleSystem>().destroyWhenStopped = true;
  // A one-shot burst is over when its cycle and its particles' longest life have passed, drawn or not.
  Object& burst = engine.CreateObject("Burst");
  // Switched off while it is set up, so the effect starts with its final settings.
  burst.SetActive(false);
  auto& once = burst.Add<ParticleSystem>();
  once.looping = false;
  once.duration = 0.5f;
  // The longest life counts: a cycle of 0.5 s and a life of up to 0.5 s make 1 s. The burst is
  // therefore still there at 0.6 s and gone at 1.2 s.
  once.lifetime = {0.2f, 0.5f};
  burst.Add<DisposableParticleSystem>();
  burst.SetActive(true);
  const auto step = [&](double seconds) {
    // The small slack keeps rounding in the sum from adding a step.
    for (double gone = 0; gone < seconds - 1e-9; gone += 0.1) engine.Step(0.1);
  };
  step(0.1);
  EXPECT_TRUE(puff.activeSelf());
  system.Stop();
  smoke.Get<ParticleSystem>()->Stop();
  // What a stopped effect has let go lives out its life.
  step(0.5);
  EXPECT_TRUE(puff.activeSelf());
  EXPECT_TRUE(burst.activeSelf());
  step(0.6);
  EXPECT_FALSE(puff.activeSelf());
  // Looked up by path, because this effect is destroyed and the reference to it can't be used any
  // more.
  EXPECT_EQ(engine.FindByPath("Smoke"), nullptr);
  EXPECT_FALSE(burst.activeSelf());
  // Switched on again, it plays afresh.
  burst.SetActive(true);
  // If the time already played were kept, the burst would count as over and be switched off again
  // in this step.
  step(0.1);
  EXPECT_TRUE(burst.activeSelf());
}

}  // namespace
}  // namespace tarnbury
