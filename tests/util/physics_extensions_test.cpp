#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "util/ext/disposable_particle_system.h"
#include "util/ext/nearby_search.h"

namespace tarnbury {
namespace {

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
  Object& bare = Body("Bare", {1, 2, 0}, false);
  Body("Far", {20, 0, 0});

  // Of two equally near, the one the world listed first; `self` is never its own neighbour.
  EXPECT_EQ(NearbySearch::FindNearest3D<Customer>(self, 5), first.Get<Customer>());
  EXPECT_EQ(NearbySearch::FindNearest3D(self, 5), &first);
  EXPECT_EQ(NearbySearch::FindNearest3D(self, 0.5f), nullptr);
  EXPECT_EQ(
      NearbySearch::FindNearest3D(self, 5, kEverything, [&](Object* o, Object&) { return o != &first; }),
      &same);

  const auto typed = NearbySearch::FindAllNearby3D<Customer>(self, 5);
  EXPECT_EQ(typed, (std::vector<Customer*>{first.Get<Customer>(), same.Get<Customer>(), nullptr}));
  EXPECT_EQ(NearbySearch::FindAllNearby3D(self, 5).back(), &bare);
  int accepted = 0;
  EXPECT_EQ(NearbySearch::ForEachAllNearby3D(
                self, 5, [&](Object*) { ++accepted; }, kEverything, [](Object*, Object&) { return false; }),
            4);
  EXPECT_EQ(accepted, 0);
}

TEST_F(NearbySearchTest, RayCastsFromTheObject) {
  Object& self = Body("Self", {0, 0, 0});
  Object& ahead = Body("Ahead", {0, 0, 5});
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
  engine.Step(0.1);
  EXPECT_TRUE(puff.activeSelf());
  system.Stop();
  smoke.Get<ParticleSystem>()->Stop();
  engine.Step(0.1);
  EXPECT_FALSE(puff.activeSelf());
  EXPECT_EQ(engine.FindByPath("Smoke"), nullptr);
}

}  // namespace
}  // namespace tarnbury
