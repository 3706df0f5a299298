/*
 * Checks objectives that watch a named property until it meets a target, and scalars that ease
 * towards one. An objective looks its property up when it is made and takes the value found there
 * as its starting point, so each test makes the property first. From then on, setting the property
 * drives progress and completion. The scalars depend on no named property and move only as the
 * engine steps.
 */
#include <gtest/gtest.h>

#include "core/core_reset.h"
#include "core/lerp_scalar.h"
#include "core/objective.h"
#include "core/properties/typed_properties.h"
#include "engine/base/log.h"

namespace tarnbury {
namespace {

class Objectives : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
};

// `start` is the property's value when the objective is made and `step` the one change after it.
struct ObjectiveCase {
  double start, target;
  TargetCheckMethod method;
  double step;
  float progressAtStep;
  bool completedAtStep;
};

// Progress is the distance covered over the whole distance, in either direction: from 100 to 50, a
// value of 75 gives -25 / -50 = 0.5. It is not capped, so 12 on the way from 5 to 10 gives 7 / 5 =
// 1.4, and Equal still leaves that open.
TEST_F(Objectives, MeasureFromTheStartAndLatchOnTheTarget) {
  const std::vector<ObjectiveCase> cases = {
      {5, 10, TargetCheckMethod::NoLessThan, 7.5, 0.5f, false},
      {100, 50, TargetCheckMethod::NoMoreThan, 75, 0.5f, false},
      {5, 10, TargetCheckMethod::Equal, 12, 1.4f, false},
      {5, 10, TargetCheckMethod::NoLessThan, 10, 1, true},
  };
  for (const ObjectiveCase& c : cases) {
    // Each case registers "Sold" anew, so the name must be cleared first.
    ResetCoreState();
    auto watched = MakeProperty<DoubleObservableProperty>(c.start, "Sold", true);
    Objective<double> objective("Sold", c.target, c.method);
    EXPECT_EQ(objective.progress().Value(), 0);
    watched->SetValue(c.step);
    EXPECT_FLOAT_EQ(objective.progress().Value(), c.progressAtStep) << c.step;
    EXPECT_EQ(objective.completed().Value(), c.completedAtStep) << c.step;
  }
}

TEST_F(Objectives, CompletionLatchesUntilAResetReopensIt) {
  auto watched = MakeProperty<IntObservableProperty>(5, "Cars", true);
  Objective<int> objective("Cars", 10, TargetCheckMethod::NoLessThan);
  std::vector<std::string> heard;
  objective.completed().AddObserver([&](bool v) { heard.push_back(fmt::format("completed {}", v)); });
  objective.progress().AddObserver([&](float v) { heard.push_back(fmt::format("progress {}", v)); });
  watched->SetValue(10);
  watched->SetValue(3);
  // Completion is announced before progress, and the fall to 3 is not announced at all, because a
  // completed objective ignores changes.
  EXPECT_EQ(heard, (std::vector<std::string>{"completed true", "progress 1"}));
  EXPECT_TRUE(objective.completed().Value());

  watched->SetValue(20);
  // Starts again from the current 20. Although 20 already meets the target of 10, the objective
  // stays open until a later change, here to 12, is checked.
  objective.Reset();
  EXPECT_EQ(objective.init(), 20);
  EXPECT_FALSE(objective.completed().Value());
  EXPECT_EQ(objective.progress().Value(), 0);
  watched->SetValue(5);
  watched->SetValue(12);
  EXPECT_TRUE(objective.completed().Value());
}

TEST_F(Objectives, AMetTargetCompletesAtOnceAndAnUnknownNameStaysOpen) {
  auto watched = MakeProperty<IntObservableProperty>(12, "Cars", true);
  Objective<int> met("Cars", 10, TargetCheckMethod::NoLessThan);
  EXPECT_TRUE(met.completed().Value());
  LogCapture log;
  Objective<int> unknown("Nothing", 1, TargetCheckMethod::NoLessThan);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Nothing\""), 1);
  EXPECT_FALSE(unknown.completed().Value());
  EXPECT_EQ(unknown.current(), 0);
}

TEST_F(Objectives, ADestroyedObjectiveStopsListening) {
  auto watched = MakeProperty<IntObservableProperty>(0, "Cars", true);
  { Objective<int> gone("Cars", 10, TargetCheckMethod::NoLessThan); }
  EXPECT_EQ(watched->observerCount(), 0);
  // With no observer left, this change must not call into the destroyed objective.
  watched->SetValue(10);
}

// Interpolated scalars.

class Lerps : public ::testing::Test {
 protected:
  ManualClock clock;
  Engine engine{&clock};
};

TEST_F(Lerps, EaseExponentiallyAndSnapTheLastHundredth) {
  auto& lerp = engine.CreateObject("Bar").Add<LerpFloat>();
  engine.Step(1.0 / 60);
  int arrived = 0;
  lerp.onValueChanged.Subscribe([&](float) { ++arrived; });
  lerp.SetTargetValue(100);
  int frames = 0;
  // The listener is not called while the value is still easing, or the loop would end on its first
  // frame; it marks the arrival. The limit of 100 frames ends the loop if that never comes.
  while (arrived == 0 && frames < 100) {
    engine.Step(1.0 / 60);
    ++frames;
  }
  EXPECT_EQ(frames, 27);
  EXPECT_EQ(lerp.value(), 100);
  // A long frame covers the whole distance at once.
  lerp.SetTargetValue(0);
  engine.Step(0.1);
  EXPECT_EQ(lerp.value(), 0);
}

TEST_F(Lerps, IntegersRoundHalvesToEvenAndClimbFromWhereTheyStand) {
  auto& lerp = engine.CreateObject("Count").Add<LerpInt>();
  engine.Step(1.0 / 60);
  lerp.SetValue(1000);
  lerp.SetTargetValue(1005);
  // Tracks the lowest value seen, which would fall below 1000 if easing began at zero instead of
  // the value just set.
  int lowest = 1000;
  for (int i = 0; i < 60; ++i) {
    engine.Step(1.0 / 60);
    lowest = std::min(lowest, lerp.value());
  }
  EXPECT_EQ(lowest, 1000);
  EXPECT_EQ(lerp.value(), 1005);
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
}

}  // namespace
}  // namespace tarnbury
