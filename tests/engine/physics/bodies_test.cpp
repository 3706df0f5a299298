/*
 * Drops, stacks, slides and pushes bodies in a small engine and checks where they end up and which
 * contacts they report. The fixture's helpers make an object with its collider and body, Run moves
 * the clock and the engine on together in fixed steps, and a Tally added to an object counts the
 * callbacks it receives. The tests then compare positions with the resting heights that follow
 * from unit-sized shapes on ground whose top is at y = 0. The same pattern serves the 3D bodies
 * and the 2D ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/body_2d.h"
#include "engine/physics/body_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

constexpr double kStep = 1.0 / 50;

// Counts the contacts its object hears of, by phase.
struct Tally : Component, CollisionListener, Collision2DListener, Trigger2DListener {
  // The counters are shared by collisions in 3D, collisions in 2D and 2D triggers, so a ball that
  // falls through a gate and lands on the ground has two enters.
  int enters = 0, stays = 0, exits = 0;
  Vec3 lastNormal{0};
  void OnCollisionEnter(const Collision& c) override { ++enters, lastNormal = c.normal; }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision&) override { ++exits; }
  void OnCollisionEnter2D(const Collision2D& c) override { ++enters, lastNormal = Vec3{c.normal, 0}; }
  void OnCollisionStay2D(const Collision2D&) override { ++stays; }
  void OnCollisionExit2D(const Collision2D&) override { ++exits; }
  // A trigger brings no normal, so lastNormal keeps the value of the last real collision.
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class BodiesTest : public ::testing::Test {
 protected:
  // The fixed step equals the time Run passes to each Step, so one frame makes one physics step
  // and contacts can be counted exactly.
  void SetUp() override { engine.SetFixedDeltaTime(kStep); }
  void Run(double seconds) {
    // Adding up kStep gathers rounding error. The small margin keeps a sum just short of the end
    // from causing an extra step: Run(kStep) makes exactly one, Run(2) a hundred.
    for (double t = 0; t < seconds - 1e-9; t += kStep) {
      clock.Advance(kStep);
      engine.Step(kStep);
    }
  }
  // The box is 1 high and centred at -0.5, so its top is at y = 0. It has no body, so it stays
  // where it is put.
  Object& Floor() {
    Object& floor = engine.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.Add<BoxCollider>().SetSize({20, 1, 20});
    return floor;
  }
  // The collider keeps its default size, which the tests take to be one unit: a crate resting on
  // the floor has its centre at 0.5.
  RigidBody& Crate(std::string name, Vec3 at) {
    Object& crate = engine.CreateObject(std::move(name));
    crate.transform().SetPosition(at);
    crate.Add<BoxCollider>();
    return crate.Add<RigidBody>();
  }
  Object& Ground2D() {
    Object& ground = engine.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider2D>().size = {20, 1};
    return ground;
  }
  RigidBody2D& Ball2D(std::string name, Vec2 at) {
    Object& ball = engine.CreateObject(std::move(name));
    ball.transform().SetPosition({at, 0});
    ball.Add<CircleCollider2D>();
    auto& body = ball.Add<RigidBody2D>();
    body.gravityScale = 1;
    return body;
  }

  // The engine is given the clock's address, so the clock is declared first: it is built before
  // the engine and destroyed after it.
  ManualClock clock;
  Engine engine{&clock};
};

TEST_F(BodiesTest, ACrateComesToRestOnTheFloorWithoutSinkingOrJitterAndHearsEachPhaseOnce) {
  Object& floor = Floor();
  RigidBody& crate = Crate("Crate", {0, 3, 0});
  auto& tally = crate.object().Add<Tally>();
  auto& floorTally = floor.Add<Tally>();
  Run(2);
  EXPECT_EQ(tally.enters, 1);
  EXPECT_EQ(floorTally.enters, 1);
  // Each side hears the normal pointing towards itself: up for the crate, down for the floor.
  EXPECT_NEAR(tally.lastNormal.y, 1, 1e-4f);
  EXPECT_NEAR(floorTally.lastNormal.y, -1, 1e-4f);
  // Taken after the crate has settled, so the difference below covers just the 50 steps of the
  // loop.
  const int staysBefore = tally.stays;
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 50; ++i) {
    Run(kStep);
    const float y = crate.transform().position().y;
    low = std::min(low, y), high = std::max(high, y);
  }
  // Resting half a unit above the floor's top, within the contact's allowance, and still.
  EXPECT_GT(low, 0.5f - 0.01f);
  EXPECT_LT(high, 0.5f + 1e-3f);
  EXPECT_LT(high - low, 1e-4f);
  // Falling asleep must not end the contact, so no exit may have been counted by now.
  EXPECT_TRUE(crate.IsSleeping());
  // One stay each step, on each side.
  EXPECT_EQ(tally.stays - staysBefore, 50);
  EXPECT_EQ(tally.exits, 0);

  // Switching the floor off ends the contact for the crate, which must hear a single exit and no
  // second enter.
  floor.SetActive(false);
  Run(0.5);
  EXPECT_EQ(tally.exits, 1);
  EXPECT_EQ(tally.enters, 1);
  // With its support gone it wakes and falls.
  EXPECT_LT(crate.transform().position().y, 0);
}

TEST_F(BodiesTest, AStackSettlesAndASlidingCrateIsStoppedByFriction) {
  Floor();
  RigidBody& bottom = Crate("Bottom", {0, 0.6f, 0});
  // Starts 0.2 off centre, to show that the stack settles straight down without creeping sideways.
  RigidBody& top = Crate("Top", {0.2f, 1.8f, 0});
  RigidBody& slider = Crate("Slider", {5, 0.5f, 0});
  slider.velocity = {4, 0, 0};
  Run(3);
  EXPECT_NEAR(bottom.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(top.transform().position().y, 1.5f, 0.04f);
  EXPECT_NEAR(top.transform().position().x, 0.2f, 0.05f);
  EXPECT_LT(glm::length(slider.velocity), 0.01f);
  // It started at x = 5, so it must have slid at least half a unit; a crate stopped dead at once
  // would fail here.
  EXPECT_GT(slider.transform().position().x, 5.5f);
}

TEST_F(BodiesTest, ACrateWhoseCentreHangsOverAnEdgeSlidesOffAndOneThatDoesNotStays) {
  Floor();
  Object& ledge = engine.CreateObject("Ledge");
  // The ledge spans x from -0.5 to 0.5 with its top at y = 2. A centre at 0.7 is past the edge
  // though the crate still overlaps the ledge by 0.3; a centre at -0.35 is supported.
  ledge.transform().SetPosition({0, 1, 0});
  ledge.Add<BoxCollider>().SetSize({1, 2, 1});
  RigidBody& over = Crate("Over", {0.7f, 2.6f, 0});
  RigidBody& on = Crate("On", {-0.35f, 2.6f, 0});
  Run(4);
  EXPECT_NEAR(over.transform().position().y, 0.5f, 0.02f);
  // Beside the ledge the centre must be past 0.5 + 0.5 = 1, half the ledge plus half the crate.
  EXPECT_GT(over.transform().position().x, 1);
  EXPECT_NEAR(on.transform().position().y, 2.5f, 0.02f);
  EXPECT_NEAR(on.transform().position().x, -0.35f, 1e-3f);
}

TEST_F(BodiesTest, BodiesMadeInOnePlaceComeApartWithoutNaN) {
  Floor();
  // Shapes with the same centre give no direction to part in, and normalizing a zero offset would
  // yield NaN, which then spreads through positions and velocities.
  RigidBody& a = Crate("A", {0, 2, 0});
  RigidBody& b = Crate("B", {0, 2, 0});
  Object& ball = engine.CreateObject("Ball");
  ball.transform().SetPosition({0, 2, 0});
  ball.Add<SphereCollider>();
  RigidBody& c = ball.Add<RigidBody>();
  Run(3);
  for (RigidBody* body : {&a, &b, &c}) {
    EXPECT_TRUE(Finite(body->transform().position())) << body->name();
    EXPECT_TRUE(Finite(body->velocity)) << body->name();
  }
  EXPECT_GT(glm::length(a.transform().position() - b.transform().position()), 0.9f);
}

TEST_F(BodiesTest, ABouncyBallReboundsAndAKinematicBodyPushesWithoutBeingPushed) {
  Floor();
  Object& ballObject = engine.CreateObject("Ball");
  ballObject.transform().SetPosition({0, 3, 0});
  ballObject.Add<SphereCollider>();
  RigidBody& ball = ballObject.Add<RigidBody>();
  ball.bounciness = 0.8f;
  float highestAfterBounce = 0;
  bool bounced = false;
  for (int i = 0; i < 100; ++i) {
    Run(kStep);
    // Heights count only once the ball has moved upwards; otherwise the start at 3 would pass for
    // a rebound.
    if (ball.velocity.y > 0) bounced = true;
    if (bounced) highestAfterBounce = std::max(highestAfterBounce, ball.transform().position().y);
  }
  // The centre falls 2.5 units, from 3 to 0.5. A bounce that keeps 0.8 of the speed regains 0.64
  // of that, or 1.6, so the ideal peak is near 2.1.
  EXPECT_GT(highestAfterBounce, 1.5f);

  RigidBody& pusher = Crate("Pusher", {-3, 0.5f, 4});
  pusher.isKinematic = true;
  pusher.velocity = {2, 0, 0};
  RigidBody& pushed = Crate("Pushed", {-1.5f, 0.5f, 4});
  Run(0.5);
  // The kinematic body ignores its velocity (its owner moves it), so move it by hand.
  for (int i = 0; i < 25; ++i) {
    pusher.transform().SetPosition(pusher.transform().position() + Vec3{0.04f, 0, 0});
    Run(kStep);
  }
  // 25 moves of 0.04 add up to 1, from -3 to -2. Any motion from the velocity of 2 would show up
  // as a difference here.
  EXPECT_NEAR(pusher.transform().position().x, -2, 1e-4f);
  // The pusher's front face ends at -2 + 0.5 = -1.5, so the pushed crate's centre can be no
  // further back than -1, less a small overlap.
  EXPECT_GT(pushed.transform().position().x, -1.01f);
}

TEST_F(BodiesTest, ABallRestsOnTheGroundOfThePlaneAndTriggersHearItPass) {
  Object& ground = Ground2D();
  auto& groundTally = ground.Add<Tally>();
  RigidBody2D& ball = Ball2D("Ball", {0, 3});
  auto& tally = ball.object().Add<Tally>();
  Object& gate = engine.CreateObject("Gate");
  gate.transform().SetPosition({0, 1.5f, 0});
  auto& gateBox = gate.Add<BoxCollider2D>();
  gateBox.isTrigger = true;
  gateBox.size = {2, 0.2f};
  auto& gateTally = gate.Add<Tally>();
  Run(2);
  // The ball hears the gate it fell through and the ground it landed on.
  EXPECT_EQ(tally.enters, 2);
  EXPECT_EQ(groundTally.enters, 1);
  EXPECT_NEAR(tally.lastNormal.y, 1, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.01f);
  EXPECT_EQ(gateTally.enters, 1);
  EXPECT_EQ(gateTally.exits, 1);
  EXPECT_GT(gateTally.stays, 0);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 25; ++i) {
    Run(kStep);
    low = std::min(low, ball.transform().position().y), high = std::max(high, ball.transform().position().y);
  }
  EXPECT_LT(high - low, 1e-4f);
  ground.SetActive(false);
  Run(kStep);
  // One exit came from leaving the gate during the fall, the other comes from the ground being
  // switched off.
  EXPECT_EQ(tally.exits, 2);
  EXPECT_EQ(groundTally.exits, 1);
}

TEST_F(BodiesTest, CirclesMadeInOnePlaceComeApartWithoutNaN) {
  Ground2D();
  RigidBody2D& a = Ball2D("A", {0, 1});
  RigidBody2D& b = Ball2D("B", {0, 1});
  Run(2);
  EXPECT_TRUE(Finite(a.transform().position()));
  EXPECT_TRUE(Finite(b.transform().position()));
  EXPECT_GT(glm::length(a.transform().position() - b.transform().position()), 0.95f);
  // This point is the ground's centre. Finding a single collider there shows that neither circle
  // was pushed down into the ground.
  EXPECT_EQ(engine.Service<Physics2D>().OverlapPoint({0, -0.5f}).size(), 1u);
}

}  // namespace
}  // namespace tarnbury
