/*
 * Runs tweens and sequences with no engine, by calling Tweens::Advance with chosen steps and
 * reading the values their setters write. A tween is built from a getter, a setter, an end value
 * and a duration, and the handle returned sets options and controls it later. Most cases animate
 * the fixture's x through MoveX and note callbacks in log. Sequences take over tweens that have
 * not begun and play them on one timeline. Times are picked so that a frame lands on the moment
 * being checked or clearly past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/motion/tweens.h"

namespace tarnbury {
namespace {

class TweenTest : public testing::Test {
 protected:
  ValueTweenHandle<float> MoveX(float end, float duration) {
    // The getter matters as much as the setter: the start value is read through it when the tween
    // begins, not when it is made.
    return tweens.To<float>([this] { return x; }, [this](const float& v) { x = v; }, end, duration);
  }
  // Frames of `step` seconds, a fraction that sums exactly.
  void Run(double seconds, double step = 0.125) {
    // Starting half a step in rounds the time to whole frames: Run(0.5) makes 4 steps, Run(0.1)
    // makes 1, and Run(0.6) makes 5, which is 0.625 s. Game and real time advance together here,
    // and only in the Update phase.
    for (double t = step / 2; t < seconds; t += step) tweens.Advance(TweenPhase::Update, step, step);
  }

  Tweens tweens;
  float x = 0;
  std::string log;
};

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  auto tween = MoveX(10, 1).SetDelay(1).OnStart([&] { log += "start "; });
  Run(0.5);
  EXPECT_EQ(x, 0);
  x = 6;  // moved by something else while the tween waits
  Run(0.5);
  EXPECT_EQ(log, "start ");
  Run(0.5);
  // Half way from the 6 found when the delay ended to 10. A start read at creation would give 5.
  EXPECT_NEAR(x, 8, 1e-4);
  Run(0.6);
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(tween.active());
}

TEST_F(TweenTest, LoopModesShapeEachPass) {
  struct Case {
    LoopMode mode;
    float at1_25, at2_5, end;
  };
  // Three passes of 0 -> 4 over 1 s, sampled at 1.25 s and 2.5 s and after the end.
  const Case cases[] = {
      {LoopMode::Restart, 1, 2, 4}, {LoopMode::Yoyo, 3, 2, 4}, {LoopMode::Incremental, 5, 10, 12}};
  for (const Case& c : cases) {
    x = 0;
    int steps = 0;
    MoveX(4, 1).SetLoops(3, c.mode).OnStepComplete([&] { ++steps; });
    Run(1.25, 0.25);
    EXPECT_NEAR(x, c.at1_25, 1e-4) << static_cast<int>(c.mode);
    Run(1.25, 0.25);
    EXPECT_NEAR(x, c.at2_5, 1e-4) << static_cast<int>(c.mode);
    // Goes past 3 s so that the tween has ended before steps, which its callback holds by
    // reference, leaves scope.
    Run(1, 0.25);
    EXPECT_NEAR(x, c.end, 1e-4) << static_cast<int>(c.mode);
    EXPECT_EQ(steps, 3);
  }
}

TEST_F(TweenTest, YoyoTurnsAtTheEndValueWithTheEaseMirrored) {
  MoveX(1, 1).SetEase(Ease::QuadIn).SetLoops(kInfiniteLoops, LoopMode::Yoyo);
  Run(1, 0.5);
  EXPECT_FLOAT_EQ(x, 1);  // the frame that lands on the turn shows the end
  Run(0.25, 0.25);
  // The way back retraces the curve: a quarter into it, x is 0.75 * 0.75 = 0.5625. Easing the
  // return afresh would give 1 - 0.0625 = 0.9375.
  EXPECT_FLOAT_EQ(x, Evaluate(Ease::QuadIn, 0.75f));
  Run(6.75, 0.25);  // at the end of the eighth pass, a backward one, it is back at the start
  EXPECT_FLOAT_EQ(x, 0);
}

TEST_F(TweenTest, LongFrameCrossingSeveralLoopsCallsEachStepOnce) {
  int steps = 0, completes = 0;
  MoveX(1, 0.1f).SetLoops(5).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  // One frame of 2 s covers all five passes of 0.1 s, yet the calls for the passes in between are
  // still made.
  tweens.Advance(TweenPhase::Update, 2, 2);
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(x, 1);
}

TEST_F(TweenTest, LaterTweenOnAPropertyKillsTheEarlier) {
  // A key pairs an address with a number, so tweens compete only when both match.
  const PropertyKey key{&x, 1};
  bool firstKilled = false;
  auto first = MoveX(10, 1).SetTarget(key).OnKill([&] { firstKilled = true; });
  Run(0.5);
  auto second = MoveX(0, 1).SetTarget(key);
  auto other = tweens.To<float>([] { return 0.f; }, [](const float&) {}, 1, 1).SetTarget({&x, 2});
  Run(0.1);
  EXPECT_TRUE(firstKilled);
  EXPECT_FALSE(first.active());
  EXPECT_TRUE(other.active());  // another property of the same target is left alone
  Run(1);
  EXPECT_EQ(x, 0);
}

TEST_F(TweenTest, OwnerGoneEndsTheTween) {
  auto owner = std::make_shared<int>(1);
  struct Watch {
    // A weak pointer, because a shared one would keep the owner alive and the tween would not end.
    std::weak_ptr<int> target;
    explicit operator bool() const { return !target.expired(); }
  };
  bool killed = false;
  auto tween = MoveX(10, 1).SetOwner(Watch{owner}).OnKill([&] { killed = true; });
  Run(0.5);
  owner.reset();
  const float frozen = x;
  Run(0.2);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(tween.active());
  // The owner is tested before the setter is called, so nothing is written once it has gone.
  EXPECT_EQ(x, frozen);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
  x = 2;
  MoveX(3, 1).SetRelative();
  Run(1.05);
  EXPECT_EQ(x, 5);

  // A "from" tween shows its start at once, even during its delay, and ends at the value it found.
  MoveX(-4, 1).From(0).SetDelay(1);
  EXPECT_EQ(x, 0);
  Run(1.5);
  EXPECT_NEAR(x, 2.5f, 1e-4);
  Run(0.6);
  EXPECT_EQ(x, 5);

  // Speed-based: 5 -> 25 at 10 units a second lasts 2 s.
  auto tween = MoveX(25, 10).SetSpeedBased();
  Run(1);
  EXPECT_NEAR(x, 15, 1e-4);
  EXPECT_FLOAT_EQ(tween.duration(), 2);
}

TEST_F(TweenTest, ClocksPhasesAndTimeScale) {
  float real = 0, late = 0;
  tweens.To<float>([&] { return real; }, [&](const float& v) { real = v; }, 1, 1)
      .SetUpdate(TweenPhase::Update, TweenClock::Real);
  tweens.To<float>([&] { return late; }, [&](const float& v) { late = v; }, 1, 1)
      .SetUpdate(TweenPhase::LateUpdate);
  MoveX(1, 1).SetTimeScale(2);
  // A paused game: no game time, real time goes on.
  tweens.Advance(TweenPhase::Update, 0, 0.25);
  EXPECT_EQ(x, 0);
  EXPECT_FLOAT_EQ(real, 0.25f);
  EXPECT_EQ(late, 0);
  tweens.Advance(TweenPhase::Update, 0.25, 0.25);
  tweens.Advance(TweenPhase::LateUpdate, 0.25, 0.25);
  // The time scale of 2 turns 0.25 s of game time into 0.5 s of tween time. The late tween moved
  // just once, in the call for its own phase.
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(late, 0.25f);
}

TEST_F(TweenTest, ControlsPauseGotoRestartCompleteAndPlayBackwards) {
  int completes = 0;
  // Without automatic killing the tween outlives its end, which the later PlayBackwards and
  // Restart depend on.
  auto tween = MoveX(10, 2).SetAutoKill(false).OnComplete([&] { ++completes; });
  Run(0.5);
  tween.Pause();
  Run(1);
  EXPECT_NEAR(x, 2.5f, 1e-4);
  // Goto sets the value at once but leaves the tween paused.
  tween.Goto(1.5);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_FALSE(tween.playing());
  tween.Play();
  tween.Complete();
  EXPECT_EQ(x, 10);
  EXPECT_EQ(completes, 1);
  Run(1);  // kept alive, it stays at its end
  EXPECT_TRUE(tween.active());
  tween.PlayBackwards();
  Run(1);
  EXPECT_NEAR(x, 5, 1e-4);
  Run(1.1);
  EXPECT_EQ(x, 0);
  // Arriving back at the start when played backwards counts as completing too.
  EXPECT_EQ(completes, 2);
  tween.Restart();
  Run(1);
  EXPECT_NEAR(x, 5, 1e-4);
  // Passing true jumps to the end value before killing, so x is 10 and not the 5 it had reached.
  tween.Kill(true);
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(tween.active());
  tween.SetEase(Ease::BackIn).Play();  // a dead handle is harmless
}

TEST_F(TweenTest, CallbackMayKillItsTweenOrStartAnother) {
  // The handle is a named variable so that the callback can refer to the tween it belongs to. At
  // 0.375 s x is 3.75, which sets it off.
  ValueTweenHandle<float> tween = MoveX(10, 1);
  tween.OnUpdate([&] {
    if (x > 3) {
      tween.Kill();
      // Runs after the kill but inside the same callback, so killing must not destroy a function
      // that is still running. A duration of 0 goes straight to its end.
      MoveX(-1, 0);
    }
  });
  Run(0.5);
  EXPECT_FALSE(tween.active());
  Run(0.1);
  EXPECT_EQ(x, -1);
}

TEST_F(TweenTest, FaultInACallbackIsReportedAndKillsOnlyThatTween) {
  std::string fault;
  tweens.onFault = [&](const std::exception& e) { fault = e.what(); };
  auto bad = MoveX(10, 1).OnUpdate([] { throw std::runtime_error("broken"); });
  float y = 0;
  // Added after the faulty tween, so it still moves only if the update carries on past the
  // exception.
  tweens.To<float>([&] { return y; }, [&](const float& v) { y = v; }, 1, 1);
  Run(0.5);
  EXPECT_EQ(fault, "broken");
  EXPECT_FALSE(bad.active());
  EXPECT_NEAR(y, 0.5f, 1e-4);
}

TEST_F(TweenTest, QuaternionAndColourValues) {
  Quat q = kNoRotation;
  tweens.To<Quat>([&] { return q; }, [&](const Quat& v) { q = v; }, Euler(0, 90, 0), 1);
  Color c = kBlack;
  tweens.To<Color>([&] { return c; }, [&](const Color& v) { c = v; }, kWhite.WithAlpha(0), 1);
  Run(0.5, 0.25);
  EXPECT_LT(Angle(q, Euler(0, 45, 0)), 0.01f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  // Alpha is blended like the other channels, from black's 1 to 0.
  EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST_F(TweenTest, WholeNumbersRoundHalvesToEven) {
  int count = 0;
  tweens.To<int>([&] { return count; }, [&](const int& v) { count = v; }, 5, 1);
  double money = 1;
  tweens.To<double>([&] { return money; }, [&](const double& v) { money = v; }, 3, 1);
  Vec2 anchor{0, 0};
  tweens.To<Vec2>([&] { return anchor; }, [&](const Vec2& v) { anchor = v; }, {4, -2}, 1);
  Run(0.5);
  EXPECT_EQ(count, 2);  // 2.5 goes to the even neighbour
  EXPECT_DOUBLE_EQ(money, 2);
  EXPECT_EQ(anchor, (Vec2{2, -1}));
}

TEST_F(TweenTest, ShakeSettlesBackOnItsStart) {
  Vec3 p{1, 2, 3};
  int draws = 0;
  tweens.Shake([&] { return p; }, [&](const Vec3& v) { p = v; }, {1, 0, 0}, 1,
               [&](float lo, float hi) {
                 ++draws;
                 // Odd draws give the top of the range and even ones the bottom, so the first
                 // draw, used for x, pushes it fully up. The zero strength on y keeps it at 2
                 // whatever is drawn.
                 return draws % 2 ? hi : lo;
               });
  Run(0.25, 0.25);
  EXPECT_FLOAT_EQ(p.x, 1.75f);  // full strength times a linear falloff of 0.75
  EXPECT_EQ(p.y, 2);
  Run(1, 0.25);
  EXPECT_EQ(p, (Vec3{1, 2, 3}));
}

// Same fixture under another name, so the sequence cases are grouped and can be run by themselves.
class SequenceTest : public TweenTest {};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksRunInTimelineOrder) {
  float y = 0;
  auto moveY = [&](float end, float d) {
    return tweens.To<float>([&] { return y; }, [&](const float& v) { y = v; }, end, d);
  };
  Sequence s = tweens.NewSequence();
  s.AppendCallback([&] { log += "begin "; })
      .Append(MoveX(10, 1).OnComplete([&] { log += "x1 "; }))
      .Join(moveY(5, 0.5f).OnComplete([&] { log += "y "; }))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log += "gap "; })
      .Append(MoveX(0, 1).OnStart([&] { log += "x2start "; }))
      .Insert(0.25, tweens.To<float>([] { return 0.f; }, [&](const float&) {}, 1, 0.25f).OnComplete([&] {
        log += "inserted ";
      }))
      .OnComplete([&] { log += "done"; });
  // The first move takes 0 to 1 s with y joined at its start, the gap lasts until 1.5 and the
  // second move until 2.5. The inserted tween sits at 0.25 to 0.5 and adds no length.
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);
  Run(0.75);
  EXPECT_NEAR(x, 7.5f, 1e-4);
  EXPECT_EQ(y, 5);
  Run(1);
  // The second move on x read its start from where the first left it.
  EXPECT_NEAR(x, 7.5f, 1e-3);
  Run(0.85);
  EXPECT_EQ(x, 0);
  // y and the inserted tween both end at 0.5 s, and the one added first reports first.
  EXPECT_EQ(log, "begin y inserted x1 gap x2start done");
  EXPECT_FALSE(s.active());
}

TEST_F(SequenceTest, LoopingSequenceReplaysItsTweensAndCallbacksEachPass) {
  int calls = 0;
  Sequence s = tweens.NewSequence();
  s.Append(MoveX(1, 1))
      .Append(MoveX(3, 1))
      .InsertCallback(0.5, [&] { ++calls; })
      .SetLoops(2, LoopMode::Restart);
  Run(1.5, 0.25);
  EXPECT_NEAR(x, 2, 1e-4);
  Run(1, 0.25);
  EXPECT_NEAR(x, 0.5f, 1e-4);  // the second pass starts again from the first tween's start
  Run(2, 0.25);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(calls, 2);

  x = 0;
  calls = 0;
  Sequence yoyo = tweens.NewSequence();
  yoyo.Append(MoveX(1, 1))
      .Append(MoveX(3, 1))
      .InsertCallback(0.5, [&] { ++calls; })
      .SetLoops(2, LoopMode::Yoyo);
  Run(3.5, 0.25);
  // At 3.5 s of 4 the sequence is on its way back with 0.5 s left, half way down the first move.
  EXPECT_NEAR(x, 0.5f, 1e-4);
  Run(1, 0.25);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(calls, 2);  // once going out, once coming back
}

TEST_F(SequenceTest, LaterTweenKillsOnlyTheSequencedTweenOnItsProperty) {
  float y = 0;
  const PropertyKey keyX{&x, 1};
  Sequence s = tweens.NewSequence();
  // The sequence lasts 2 + 1 = 3 s, so it is still active at the 2 s check even though its tween
  // on x has been killed.
  s.Append(MoveX(10, 2).SetTarget(keyX))
      .Join(tweens.To<float>([&] { return y; }, [&](const float& v) { y = v; }, 2, 2).SetTarget({&y, 1}))
      .Append(MoveX(-10, 1).SetTarget(keyX));  // the same property later in the same sequence is no rival
  Run(1);
  EXPECT_NEAR(x, 5, 1e-4);
  MoveX(100, 1).SetTarget(keyX);
  Run(1);
  EXPECT_TRUE(s.active());
  EXPECT_EQ(y, 2);
  EXPECT_NEAR(x, 100, 1e-3);
}

TEST_F(SequenceTest, TweenThatHasBegunCannotJoinASequence) {
  auto running = MoveX(1, 1);
  Run(0.5);
  Sequence s = tweens.NewSequence();
  s.Append(running);
  // The append is refused and leaves the timeline empty, while the running tween carries on by
  // itself to 1.
  EXPECT_EQ(s.duration(), 0);
  Run(0.6);
  EXPECT_EQ(x, 1);
}

}  // namespace
}  // namespace tarnbury
