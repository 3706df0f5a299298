#include <gtest/gtest.h>

#include "engine/physics/body_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "util/ext/nearby_search.h"
#include "util/ext/rigidbody_2d_extension.h"
#include "util/ext/vector_extension.h"

namespace tarnbury {
namespace {

class Customer : public Component {};

class PlaneSearchTest : public ::testing::Test {
 protected:
  Object& Disc(const char* name, Vec3 position, bool customer = true) {
    Object& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    object.Add<CircleCollider2D>().radius = 0.5f;
    if (customer) object.Add<Customer>();
    return object;
  }
  Engine engine;
};

TEST_F(PlaneSearchTest, FindsTheNearestAndListsEveryColliderOverXAndY) {
  Object& self = Disc("Self", {0, 0, 0});
  Object& first = Disc("First", {2, 0, 0});
  // Depth does not count in the plane: this one is as near as the first.
  Object& same = Disc("Same", {-2, 0, 40});
  Object& bare = Disc("Bare", {0, 1.5f, 0}, false);
  Disc("Far", {20, 0, 0});

  EXPECT_EQ(NearbySearch::FindNearest2D(self, 3), &bare);
  // The typed search passes over the object without a Customer; of two equally near, the first listed.
  EXPECT_EQ(NearbySearch::FindNearest2D<Customer>(self, 3), first.Get<Customer>());
  EXPECT_EQ(NearbySearch::FindNearest2D(self, 3, kEverything, [&](Object* o, Object&) { return o == &same; }),
            &same);
  EXPECT_EQ(NearbySearch::FindNearest2D(self, 0.4f), nullptr);

  EXPECT_EQ(NearbySearch::FindAllNearby2D<Customer>(self, 3),
            (std::vector<Customer*>{first.Get<Customer>(), same.Get<Customer>(), nullptr}));
  EXPECT_EQ(NearbySearch::FindAllNearby2D(self, 3), (std::vector<Object*>{&first, &same, &bare}));
  int accepted = 0;
  EXPECT_EQ(NearbySearch::ForEachAllNearby2D(
                self, 3, [&](Object*) { ++accepted; }, kEverything, [](Object*, Object&) { return false; }),
            4);
  EXPECT_EQ(accepted, 0);

  // A collider that only touches the circle's edge with its own is still found.
  EXPECT_EQ(NearbySearch::FindAllNearby2D(self, 1.5f).size(), 3u);
  bare.SetLayer(3);
  EXPECT_EQ(NearbySearch::FindAllNearby2D(self, 3, LayerMask::Of(3)), (std::vector<Object*>{&bare}));
}

TEST_F(PlaneSearchTest, RayCastsMeetTheFirstColliderOnTheWay) {
  Object& self = Disc("Self", {0, 0, 0});
  Object& box = engine.CreateObject("Box");
  box.transform().SetPosition({5, 0, 0});
  // Turned by 45 degrees, its corner points back at the start, 5 - sqrt(2) away.
  box.transform().SetEulerAngles({0, 0, 45});
  box.Add<BoxCollider2D>().size = {2, 2};
  Object& behind = Disc("Behind", {8, 0, 0});

  // The object's own collider holds the start, so it is met first.
  EXPECT_EQ(NearbySearch::RayCast2D(self, {1, 0}, 10), &self);
  self.SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(NearbySearch::RayCast2D(self, {1, 0}, 10), &box);
  EXPECT_EQ(NearbySearch::RayCast2D(self, {1, 0}, 3.5f), nullptr);
  EXPECT_EQ(NearbySearch::RayCast2D(self, {0, 1}, 10), nullptr);
  EXPECT_EQ(NearbySearch::RayCast2D<Customer>(self, {1, 0}, 10, LayerMask::Of(0)), nullptr);
  box.SetLayer(3);
  behind.SetLayer(4);
  EXPECT_EQ(NearbySearch::RayCast2D<Customer>(self, {1, 0}, 10), nullptr);
  EXPECT_EQ(NearbySearch::RayCast2D<Customer>(self, {1, 0}, 10, LayerMask::Of(4)), behind.Get<Customer>());

  const auto hit = engine.Service<Physics2D>().Raycast({0, 0}, {3, 0}, 10, LayerMask::Of(3));
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 5 - std::sqrt(2.f), 1e-4f);
  EXPECT_FALSE(engine.Service<Physics2D>().Raycast({0, 0}, {0, 0}, 10).has_value());

  // The one-argument form looks along the object's right axis.
  self.transform().SetEulerAngles({0, 0, 180});
  EXPECT_EQ(NearbySearch::RayCast2D(self, 10), nullptr);
  self.transform().SetEulerAngles({0, 0, 0});
  EXPECT_EQ(NearbySearch::RayCast2D(self, 10, LayerMask::Of(3)), &box);
}

TEST_F(PlaneSearchTest, ThePickedSpriteIsTheOneOnTop) {
  const auto card = [&](const char* name, Vec3 at, std::optional<int> order) -> Object& {
    Object& object = Disc(name, at, false);
    if (order) object.Add<SpriteRenderer>().sortingOrder = *order;
    return object;
  };
  Object& low = card("Low", {0, 0, 0}, -3);
  Object& high = card("High", {0.2f, 0, 0}, 5);
  card("Tie", {-0.2f, 0, 0}, 5);
  // No sprite: passed over however it lies.
  card("Bare", {0, 0.1f, 0}, std::nullopt);
  card("Elsewhere", {4, 0, 0}, 9);

  EXPECT_EQ(Vector2Extension::GetTopMostHitSprite(engine, {0, 0}), &high);
  EXPECT_EQ(Vector2Extension::GetTopMostHitSprite(engine, {-0.6f, 0}), engine.FindByPath("Tie"));
  low.SetLayer(3);
  EXPECT_EQ(Vector2Extension::GetTopMostHitSprite(engine, {0, 0}, LayerMask::Of(3)), &low);
  EXPECT_EQ(Vector2Extension::GetTopMostHitSprite(engine, {0, 0.6f}, LayerMask::Of(3)), nullptr);
  EXPECT_EQ(Vector2Extension::GetTopMostHitSprite(engine, {9, 9}), nullptr);
}

TEST(ExplosionForceTest, PushesAwayWeakeningToNothingAtTheEdge) {
  struct Case {
    Vec3 at;
    Vec2 velocity;
  };
  // Force 4 over radius 2, as an impulse on a body of mass 1.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0}},       // at the centre: no direction
      {{1, 0, 0}, {2, 0}},       // halfway: half the force, straight out
      {{0, -1.5f, 0}, {0, -1}},  // a quarter of the force
      {{0, 0, 1}, {0, 0}},       // straight out along depth: nothing left in the plane
      {{2, 0, 0}, {0, 0}},       // at the edge
      {{5, 5, 0}, {0, 0}},       // beyond it
  };
  Engine engine;
  for (const Case& c : cases) {
    Object& object = engine.CreateObject("Body");
    object.transform().SetPosition(c.at);
    auto& body = object.Add<RigidBody2D>();
    Rigidbody2DExtension::AddExplosionForce(body, 4, {0, 0, 0}, 2, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity.x, c.velocity.x, 1e-5f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(body.velocity.y, c.velocity.y, 1e-5f) << c.at.x << "," << c.at.y;
  }
}

TEST(ExplosionForceTest, TheDefaultFormActsOverTheNextStep) {
  Engine engine;
  Object& object = engine.CreateObject("Body");
  object.transform().SetPosition({1, 0, 0});
  auto& body = object.Add<RigidBody2D>();
  Rigidbody2DExtension::AddExplosionForce(body, 4, {0, 0, 0}, 2);
  EXPECT_EQ(body.velocity, Vec2(0));
  engine.Step(0.1);
  EXPECT_GT(body.velocity.x, 0);
  EXPECT_EQ(body.velocity.y, 0);
}

}  // namespace
}  // namespace tarnbury
