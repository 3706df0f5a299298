/*
 * Drives the tween components frame by frame and checks their motion, their events and how they
 * act on each other when they sit on one object. A fixture supplies a manual clock, an engine
 * reading it and a box to animate. Tests usually add a component that waits to be played, set its
 * fields, subscribe to its events, call Play and then run the frames for a chosen time. HashTween
 * counts by kind show what is still running.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "util/tween/component_tweens.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 0.05;

class ComponentTweensTest : public ::testing::Test {
 protected:
  void Run(double seconds) {
    // The slack absorbs rounding in the repeated sum; without it a total just short of the limit
    // would add a frame. Run(0.2) is meant to be exactly four.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      // The clock moves first, so the engine's step sees the new time.
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
  template <class T>
  T& Make(Object& object, float time = 1) {
    T& tween = object.Add<T>();
    // Set before the next engine step, so the tween waits for Play and the test can finish setting
    // it up.
    tween.playOnStart = false;
    tween.time = time;
    return tween;
  }

  ManualClock clock;
  // The engine is given the clock's address and then creates box, so these three members must stay
  // in this order.
  Engine engine{&clock};
  Object& box = engine.CreateObject("Box");
};

TEST_F(ComponentTweensTest, TheTableRefusesOddListsAndEaseNumbersMapOntoTheEnginesCurves) {
  EXPECT_FALSE(TweenArgs::Hash({std::string("time")}));
  // The count is even here, but a key has to be a string.
  EXPECT_FALSE(TweenArgs::Hash({1, 2}));
  const auto args = TweenArgs::Hash({"time", 2, "name", std::string("x")});
  ASSERT_TRUE(args);
  EXPECT_EQ(args->Get<float>("time", 0), 2);
  EXPECT_EQ(args->Get<std::string>("name", {}), "x");
  // A stored value of another kind gives the fallback, whereas the integer 2 above is readable as
  // a float.
  EXPECT_EQ(args->Get<Vec3>("name", Vec3{7}), Vec3{7});
  EXPECT_EQ(ToEase(TweenEaseType::linear), Ease::Linear);
  EXPECT_EQ(ToEase(TweenEaseType::easeOutElastic), Ease::ElasticOut);
  EXPECT_EQ(ToEase(TweenEaseType::easeInQuad), Ease::QuadIn);
  EXPECT_EQ(ToEase(static_cast<TweenEaseType>(99)), Ease::Linear);
}

TEST_F(ComponentTweensTest, PlaysOnStartOrWhenAskedAfterBothDelays) {
  auto& idle = Make<TweenScale>(box);
  idle.scale = Vec3{3};
  Run(1.5);
  EXPECT_EQ(box.transform().localScale(), Vec3{1});

  // The component waits 0.5 s before it asks; the tween then waits 0.25 s of its own.
  Object& mover = engine.CreateObject("Mover");
  // Added without Make, which would turn off playing on start.
  auto& move = mover.Add<TweenMove>();
  move.position = {1, 0, 0};
  move.playDelay = 0.5f;
  move.delay = 0.25f;
  // The delays add up to 0.75 s: at 0.7 s nothing has moved, and at 0.9 s the move is under way.
  Run(0.7);
  EXPECT_EQ(mover.transform().localPosition().x, 0);
  Run(0.2);
  EXPECT_GT(mover.transform().localPosition().x, 0);
  Run(1.2);
  EXPECT_NEAR(mover.transform().localPosition().x, 1, 1e-4);
}

TEST_F(ComponentTweensTest, ALoopingTweenStopsAfterItsLoopTimes) {
  auto& scale = Make<TweenScale>(box, 0.2f);
  scale.scale = Vec3{2};
  scale.loopType = TweenLoopType::loop;
  scale.loopTimes = 3;
  // This doesn't take the object of a looping tween: box is still in use below after the third
  // pass.
  scale.destroyOnComplete = true;
  int completes = 0, all = 0;
  scale.onComplete.Subscribe([&](Object& o) {
    EXPECT_EQ(&o, &box);
    ++completes;
  });
  scale.onAllComplete.Subscribe([&](Object&) { ++all; });
  scale.Play();
  // Three passes of 0.2 s end at 0.6 s, so the rest of the run would reveal a fourth.
  Run(2);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(all, 1);
  // The pass counter is back at zero once the loops are done.
  EXPECT_EQ(scale.playTimes, 0);
  EXPECT_EQ(HashTween::Count(box, "scale"), 0);

  // Endless: a report on every pass, never all done, and never destroyed however it is set.
  auto& endless = Make<TweenRotate>(box, 0.2f);
  endless.rotation = {0, 90, 0};
  endless.loopType = TweenLoopType::pingPong;
  endless.destroyOnComplete = true;
  int passes = 0;
  endless.onComplete.Subscribe([&](Object&) { ++passes; });
  endless.onAllComplete.Subscribe([&](Object&) { ADD_FAILURE(); });
  endless.Play();
  // 1.05 s is five passes of 0.2 s and a quarter of the sixth. Stopping mid-pass keeps the count
  // clear of a pass boundary.
  Run(1.05);
  EXPECT_EQ(passes, 5);
  EXPECT_TRUE(Ref<Object>(box));
  EXPECT_EQ(HashTween::Count(box, "rotate"), 1);
}

TEST_F(ComponentTweensTest, ReportsReachEveryTweenOnTheObjectButPassEndsOnlyTheirOwn) {
  auto& scale = Make<TweenScale>(box, 0.5f);
  auto& rotate = Make<TweenRotate>(box, 1);
  rotate.rotation = {0, 0, 90};
  int scaleUpdates = 0, rotateUpdates = 0, scaleCompletes = 0, rotateCompletes = 0;
  scale.onUpdate.Subscribe([&](Object&) { ++scaleUpdates; });
  rotate.onUpdate.Subscribe([&](Object&) { ++rotateUpdates; });
  scale.onComplete.Subscribe([&](Object&) { ++scaleCompletes; });
  rotate.onComplete.Subscribe([&](Object&) { ++rotateCompletes; });
  scale.Play();
  Run(0.55);
  EXPECT_EQ(scaleCompletes, 1);
  EXPECT_EQ(rotateCompletes, 0);
  // The rotation hasn't been played yet, but it hears the scale tween's updates because both sit
  // on box. The next check makes sure that the two counts aren't both zero.
  EXPECT_EQ(rotateUpdates, scaleUpdates);
  EXPECT_GT(scaleUpdates, 5);
  rotate.Play();
  Run(1);
  EXPECT_EQ(rotateCompletes, 1);
  EXPECT_EQ(scaleCompletes, 1);
  EXPECT_NEAR(box.transform().localEulerAngles().z, 90, 1e-3);
}

TEST_F(ComponentTweensTest, StopActsOnTheComponentsKindAloneAndFadeCountsAsColour) {
  auto& sprite = box.Add<SpriteRenderer>();
  Object& child = box.AddChild("Child");
  auto& childSprite = child.Add<SpriteRenderer>();
  auto& color = Make<TweenColor>(box);
  color.color = Color{1, 0, 0, 1};
  auto& fade = Make<TweenFade>(box);
  auto& move = Make<TweenMove>(box);
  move.position = {5, 0, 0};
  color.Play();
  move.Play();
  Run(0.5);
  EXPECT_LT(sprite.color.g, 0.6f);
  EXPECT_LT(childSprite.color.g, 0.6f);
  // The fade was never played. Stopping it ends the colour tween, as both run under the kind
  // "color", while the move carries on.
  fade.Stop();
  EXPECT_EQ(HashTween::Count(box, "color"), 0);
  EXPECT_EQ(HashTween::Count(box, "move"), 1);
  const float g = sprite.color.g;
  Run(0.2);
  EXPECT_EQ(sprite.color.g, g);
  EXPECT_GT(box.transform().localPosition().x, 2.5f);

  move.Pause();
  const float x = box.transform().localPosition().x;
  Run(0.2);
  EXPECT_EQ(box.transform().localPosition().x, x);
  move.Resume();
  // The move had run for 0.7 s before the pause, so 0.6 s more takes it past its 1 s.
  Run(0.6);
  EXPECT_NEAR(box.transform().localPosition().x, 5, 1e-4);

  // A fade keeps the colour and reaches its alpha; without children it leaves the child alone.
  fade.includeChildren = false;
  fade.time = 0.2f;
  fade.Play();
  Run(0.3);
  EXPECT_EQ(sprite.color.a, 0);
  EXPECT_EQ(sprite.color.r, 1);
  EXPECT_EQ(childSprite.color.a, 1);
}

TEST_F(ComponentTweensTest, AScaledMoveMovesAsFarOnEveryPlay) {
  box.transform().SetLocalScale(Vec3{2});
  auto& move = Make<TweenMove>(box, 0.2f);
  move.position = {1, 0, 0};
  move.Play();
  Run(0.3);
  // The offset is stretched by the box's scale: 1 becomes 2 in the world.
  EXPECT_NEAR(box.transform().position().x, 2, 1e-4);
  move.Play();
  Run(0.3);
  EXPECT_NEAR(box.transform().position().x, 4, 1e-4);
  // The stretched offset must not be written back into the field. If it were, the second play
  // would start from 2, move by 4 and end at 6.
  EXPECT_EQ(move.position, (Vec3{1, 0, 0}));

  // Moving to a place, and the object is destroyed when asked once a single pass completes.
  auto& to = Make<TweenMove>(box, 0.2f);
  to.offsetMode = false;
  to.position = {0, 3, 0};
  to.destroyOnComplete = true;
  // A weak handle is needed to ask about the object afterwards; box, move and to must not be
  // touched once it is gone.
  const Ref<Object> alive(box);
  to.Play();
  Run(0.3);
  EXPECT_FALSE(alive);
}

TEST_F(ComponentTweensTest, AShakeSettlesOnItsFirstOriginEvenWhenReplayedMidShake) {
  box.transform().SetLocalScale(Vec3{2});
  auto& shake = Make<TweenShake>(box, 0.5f);
  shake.shakeType = TweenShake::ShakeType::Scale;
  shake.amount = Vec3{0.5f};
  shake.Reset();  // before any play: the zero origin
  EXPECT_EQ(box.transform().localScale(), Vec3{0});
  box.transform().SetLocalScale(Vec3{2});
  shake.Play();
  Run(0.2);
  EXPECT_NE(box.transform().localScale(), Vec3{2});
  // Played again while the scale is off its resting value. Taking the origin afresh here would
  // make the shaken scale permanent, so the first origin of 2 has to be kept.
  shake.Play();
  EXPECT_EQ(shake.origin, Vec3{2});
  Run(0.6);
  EXPECT_EQ(box.transform().localScale(), Vec3{2});

  auto& position = Make<TweenShake>(box, 0.3f);
  position.amount = {1, 1, 0};
  box.transform().SetLocalPosition({4, 0, 0});
  int completes = 0;
  position.onComplete.Subscribe([&](Object&) { ++completes; });
  // The origin is taken when play begins, so the position set above, (4, 0, 0), is what the end
  // restores.
  position.Play();
  Run(0.15);
  box.transform().SetLocalPosition({9, 9, 9});  // someone else moves it; the reset still restores
  Run(0.3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(box.transform().localPosition(), (Vec3{4, 0, 0}));
}

TEST_F(ComponentTweensTest, AFloatTweenReportsEveryValue) {
  auto& value = Make<TweenFloat>(box, 0.5f);
  value.from = 10;
  value.to = 20;
  std::vector<float> seen;
  value.onValueUpdate.Subscribe([&](float v) { seen.push_back(v); });
  int updates = 0;
  value.onUpdate.Subscribe([&](Object&) { ++updates; });
  value.Play();
  Run(0.6);
  // Stops the test here if too little was reported, because front and back on an empty vector are
  // undefined.
  ASSERT_GE(seen.size(), 5u);
  // The first report comes after a step has been made, so the starting value itself is not sent;
  // the last is exactly the end value.
  EXPECT_GT(seen.front(), 10);
  EXPECT_EQ(seen.back(), 20);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // A value tween reports its steps under its own name.
  EXPECT_EQ(updates, 0);
}

}  // namespace
}  // namespace tarnbury
