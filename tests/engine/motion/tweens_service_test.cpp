/*
 * Checks the Tweens service inside a running Engine, where frames come from engine.Step and the
 * tweens act on objects and components. Shortcuts such as Move, Scale and Fade choose the property
 * and tie the tween to its target, so a later tween replaces an earlier one and destroying the
 * target ends it. Game and real time, faults and random draws are taken from the engine as well.
 */
#include <gtest/gtest.h>

#include "engine/motion/tweens.h"
#include "engine/physics/layers.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 0.125;

// The smallest component that can be tinted: it stores the colour it is given, so a test can read
// back what a tween wrote.
class Tinted : public Component, public ColorTarget {
 public:
  Color color() const override { return tint; }
  void SetColor(Color c) override { tint = c; }
  Color tint = kWhite;
};

class TweensServiceTest : public testing::Test {
 protected:
  void Run(double seconds) {
    // Starting half a frame in gives whole frames without a rounding doubt: 0.5 s is 4 steps.
    for (double t = kFrame / 2; t < seconds; t += kFrame) engine.Step(kFrame);
  }
  static void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
  }

  ManualClock clock;
  Engine engine{&clock};
  Tweens& tweens = engine.Service<Tweens>();
  Object& car = engine.CreateObject("Car");
};

TEST_F(TweensServiceTest, TransformShortcutsRunOnTheFrameLoop) {
  Object& parent = engine.CreateObject("Lot");
  parent.transform().SetPosition({10, 0, 0});
  car.SetParent(&parent);
  // Move aims at a world position. The parent stands at x = 10, so the local position ends at (0,
  // 0, 4).
  tweens.Move(car, {10, 0, 4}, 1);
  tweens.Scale(car, 2, 1).SetEase(Ease::QuadIn);
  tweens.RotateBy(car, {0, 360, 0}, 1);
  Run(0.5);
  ExpectNear(car.transform().position(), {10, 0, 2});
  // QuadIn at one half is 0.25, so the scale is 1 + 1 * 0.25.
  ExpectNear(car.transform().localScale(), Vec3{1.25f});
  // Half of a full turn, which a shortest-way rotation could not express.
  EXPECT_LT(Angle(car.transform().localRotation(), Euler(0, 180, 0)), 0.01f);
  Run(0.5);
  ExpectNear(car.transform().localPosition(), {0, 0, 4});
  EXPECT_LT(Angle(car.transform().localRotation(), kNoRotation), 0.01f);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweensServiceTest, MoveAndLocalMoveAreOnePropertySoTheLaterWins) {
  tweens.Move(car, {4, 0, 0}, 1);
  Run(0.5);
  // The move has reached x = 2. Left running, it would arrive at 4 in the same frame as this one
  // arrives at 0.
  tweens.LocalMove(car, {0, 0, 0}, 0.5f);
  Run(0.5);
  ExpectNear(car.transform().position(), {0, 0, 0});
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweensServiceTest, DestroyingTheObjectEndsItsTweens) {
  bool killed = false;
  tweens.Move(car, {4, 0, 0}, 1).OnKill([&] { killed = true; });
  Object& owner = engine.CreateObject("Panel");
  float value = 0;
  tweens.To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1, 1).SetOwner(owner);
  Run(0.25);
  Destroy(car);
  Destroy(owner);
  Run(0.25);
  EXPECT_TRUE(killed);
  // Destruction comes at the end of the frame, after that frame's step.
  EXPECT_EQ(value, 0.375f);
  EXPECT_EQ(tweens.count(), 0);
  EXPECT_EQ(engine.faults(), 0);
}

TEST_F(TweensServiceTest, RealClockTweensRunWhileTheGameIsPaused) {
  tweens.Move(car, {1, 0, 0}, 1);
  Object& menu = engine.CreateObject("Menu");
  tweens.Move(menu, {1, 0, 0}, 1).SetUpdate(TweenPhase::Update, TweenClock::Real);
  // Stops game time but not real time, so the car stays put while the menu moves.
  engine.SetTimeScale(0);
  Run(0.5);
  EXPECT_EQ(car.transform().position().x, 0);
  EXPECT_FLOAT_EQ(menu.transform().position().x, 0.5f);
}

TEST_F(TweensServiceTest, FaultsAreCountedAndTheFrameGoesOn) {
  tweens.Move(car, {1, 0, 0}, 1).OnStart([] { throw std::runtime_error("no"); });
  Object& other = engine.CreateObject("Other");
  tweens.Move(other, {1, 0, 0}, 1);
  Run(0.5);
  // Four frames ran but one fault was counted, so the tween that threw is not tried again.
  EXPECT_EQ(engine.faults(), 1);
  EXPECT_FLOAT_EQ(other.transform().position().x, 0.5f);
}

TEST_F(TweensServiceTest, PunchAndShakeReturnToWhereTheyBegan) {
  car.transform().SetLocalPosition({1, 2, 3});
  tweens.PunchScale(car, Vec3{0.5f}, 1);
  tweens.ShakePosition(car, {1, 1, 0}, 1);
  Run(0.25);
  EXPECT_NE(car.transform().localScale(), Vec3{1});
  EXPECT_NE(car.transform().localPosition(), (Vec3{1, 2, 3}));
  // Exact, because a strength of 0 on z adds nothing to it.
  EXPECT_EQ(car.transform().localPosition().z, 3);
  Run(1);
  ExpectNear(car.transform().localScale(), Vec3{1});
  ExpectNear(car.transform().localPosition(), {1, 2, 3});
}

TEST_F(TweensServiceTest, ColourAndFadeOnAComponentThatShowsAColour) {
  Tinted& sign = car.Add<Tinted>();
  tweens.ColorTo(sign, kBlack, 1);
  Run(0.5);
  EXPECT_FLOAT_EQ(sign.tint.r, 0.5f);
  tweens.Fade(sign, 0, 0.5f);  // the later tween on the colour wins
  Run(0.5);
  // Still half grey: the fade leaves the colour channels alone, and the replaced tween would have
  // brought red to 0 by now.
  EXPECT_FLOAT_EQ(sign.tint.r, 0.5f);
  EXPECT_EQ(sign.tint.a, 0);
  tweens.Fade(sign, 1, 1);
  Run(0.25);
  // Just the component goes and the car stays, so the tween must be tied to the component itself.
  DestroyImmediate(sign);
  Run(0.25);
  EXPECT_EQ(tweens.count(), 0);
}

// A shake in the lot draws the game's dice, so a seed gives the same shakes; one of the interface is only for
// show and leaves them as they were.
TEST_F(TweensServiceTest, OnlyShakesOfTheLotDrawTheGamesDice) {
  for (const bool interface : {false, true}) {
    Engine shaking{&clock}, still{&clock};
    Object& shaken = shaking.CreateObject("Shaken");
    if (interface) shaken.SetLayer(kUiLayer);
    shaking.Service<Tweens>().ShakeRotation(shaken, {0, 0, 10}, 0.5f);
    for (int frame = 0; frame < 8; ++frame) shaking.Step(kFrame);
    // Both engines start with the same dice, so their next draws match unless the shake has used
    // some. The draws should therefore be equal exactly when the object is on the interface layer.
    EXPECT_EQ(shaking.random().Range(0, 1000000) == still.random().Range(0, 1000000), interface) << interface;
  }
}

}  // namespace
}  // namespace tarnbury
