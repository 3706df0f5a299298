/*
 * Starts coroutines on a Runner component and counts engine steps to see when each one resumes or
 * ends. StartRoutine runs the body up to its first suspension, and later parts run inside Step.
 * The routines report through a log or counter passed by reference, which the tests compare after
 * each step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 0.1;

struct Runner : Component {
  std::vector<std::string> log;
};

// The coroutine stores the reference and not the vector, so the log has to outlive the routine.
// Here it lives in the component that owns the routine.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("first");
  co_await NextFrame();
  log.push_back("second");
  co_await Wait(0.25);
  log.push_back("after wait");
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner begins");
  co_await NextFrame();
  log.push_back("inner ends");
}

Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer begins");
  co_await Inner(log);
  log.push_back("outer ends");
}

Routine Forever(int& ticks) {
  for (;;) {
    // Counts once inside StartRoutine and then once for each frame in which the routine is
    // resumed.
    ++ticks;
    co_await NextFrame();
  }
}

Routine Failing() {
  // Suspending first moves the throw out of StartRoutine and into the engine's step.
  co_await NextFrame();
  throw std::runtime_error("gone wrong");
}

class Routines : public ::testing::Test {
 protected:
  ManualClock clock;
  Engine engine{&clock};
  // Its initialiser uses the engine, so it must stay below it.
  Runner& runner = engine.CreateObject("R").Add<Runner>();
};

TEST_F(Routines, TakeTheFirstStepInsideStartAndWaitForFramesAndTime) {
  runner.StartRoutine(Steps(runner.log));
  EXPECT_THAT(runner.log, ElementsAre("first"));
  engine.Step(kFrame);
  EXPECT_THAT(runner.log, ElementsAre("first", "second"));
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(runner.log.size(), 2u);
  // The wait begins at 0.1 s and is due at 0.35 s. The steps at 0.2 and 0.3 are too early, and the
  // one at 0.4 resumes it.
  engine.Step(kFrame);
  EXPECT_THAT(runner.log, ElementsAre("first", "second", "after wait"));
}

TEST_F(Routines, NestAndResumeTheCallerWhenTheInnerOneEnds) {
  runner.StartRoutine(Outer(runner.log));
  EXPECT_THAT(runner.log, ElementsAre("outer begins", "inner begins"));
  engine.Step(kFrame);
  // The outer routine goes on in the same frame in which the inner one ends, without waiting for
  // another.
  EXPECT_THAT(runner.log, ElementsAre("outer begins", "inner begins", "inner ends", "outer ends"));
}

TEST_F(Routines, EndOnDeactivationAndGoOnWhileMerelyDisabled) {
  int ticks = 0;
  runner.StartRoutine(Forever(ticks));
  runner.SetEnabled(false);
  engine.Step(kFrame);
  EXPECT_EQ(ticks, 2);
  runner.object().SetActive(false);
  // Activating the object again does not revive the routine, so the count stays at 2.
  runner.object().SetActive(true);
  engine.Step(kFrame);
  EXPECT_EQ(ticks, 2);
}

TEST_F(Routines, EndWhenStoppedOrWhenTheirOwnerIsDestroyed) {
  int stopped = 0, destroyed = 0;
  const RoutineHandle handle = runner.StartRoutine(Forever(stopped));
  auto& other = engine.CreateObject("O").Add<Runner>();
  other.StartRoutine(Forever(destroyed));
  runner.StopRoutine(handle);
  // The destroy waits for the end of the frame, so this routine still gets one resume: one tick at
  // the start and one in the next step make 2.
  Destroy(other.object());
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(destroyed, 2);
}

TEST_F(Routines, AnExceptionEndsTheRoutineAsAFault) {
  LogCapture capture;
  runner.StartRoutine(Failing());
  engine.Step(kFrame);
  // A further step shows that the failed routine is not resumed and the fault is not counted
  // twice.
  engine.Step(kFrame);
  EXPECT_EQ(engine.faults(), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "gone wrong"), 1);
}

struct EndOfFrameProbe : Component {
  std::vector<std::string>* log = nullptr;
  void LateUpdate() override { log->push_back("late update"); }
};

Routine AtEndOfFrame(std::vector<std::string>& log) {
  co_await EndOfFrame();
  log.push_back("end of frame");
}

TEST_F(Routines, EndOfFrameComesAfterEveryUpdate) {
  auto& probe = runner.object().Add<EndOfFrameProbe>();
  // LateUpdate uses this pointer unchecked, so it must be set before the first step.
  probe.log = &runner.log;
  runner.StartRoutine(AtEndOfFrame(runner.log));
  engine.Step(kFrame);
  EXPECT_THAT(runner.log, ElementsAre("late update", "end of frame"));
}

}  // namespace
}  // namespace tarnbury
