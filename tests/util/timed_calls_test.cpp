/*
 * Checks when scheduled calls happen, how they end, and what stops them early. Each test makes its
 * calls between frames, then steps the engine by quarter seconds and compares the recorded times
 * or counters. Times are measured from the moment of the call, and the scheduler performs a
 * routine's first step inside the call that starts it, so many lists begin with 0.
 */
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "util/timing/cancel_with.h"
#include "util/timing/zor_timer.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {
namespace {

// Quarter-second frames: every time in these tests is a whole number of frames.
constexpr double kFrame = 0.25;

class TimedCallsTest : public ::testing::Test {
 protected:
  ManualClock clock;
  Engine engine{&clock};

  // One frame runs before each test body, so calls are made on an engine that has already stepped.
  TimedCallsTest() { Run(1); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
  // Seconds since the call was made.
  std::function<void()> Record(std::vector<double>& at) {
    // The start is read when Record is called, so Record belongs in the same frame as the call it
    // measures. The vector is held by reference and must outlive the calls.
    const double start = engine.time().time;
    return [&at, start, this] { at.push_back(engine.time().time - start); };
  }
  using Times = std::vector<double>;
};

TEST_F(TimedCallsTest, CallsComeAtTheirTimes) {
  Times delayed, forever, counted, countedDone, periodic, periodicDone, arrays, arraysDone;
  // 0.3 s lies between the frames at 0.25 and 0.5, so the call comes at 0.5.
  ZorTiming::CallDelayed(0.3, Record(delayed));
  CoroutineHandle endless = ZorTiming::CallForever(2, Record(forever));
  ZorTiming::CallAtTimes(3, 1, Record(counted), Record(countedDone));
  // The period is only checked at whole intervals: 2.5 s have not passed at 2, but have at 3,
  // where the done action runs.
  ZorTiming::CallPeriodically(2.5, 1, Record(periodic), Record(periodicDone));
  // The gaps are used in turn and start over: calls at 0, 1 and 3, then a gap of 1 again before
  // done at 4.
  ZorTiming::CallAtTimes(3, ZorTiming::Intervals{1, 2}, Record(arrays), Record(arraysDone));
  Times until;
  int answers = 0;
  const auto untilAt = Record(until);
  CoroutineHandle untilHandle = ZorTiming::CallUntil(1, [&] {
    untilAt();
    // True asks for another call. The third answer is false and ends the routine.
    return ++answers < 3;
  });
  Times cycling;
  ZorTiming::CallForever(ZorTiming::Intervals{1, 2}, Record(cycling));

  // 28 frames are 7 s, just enough for the cycling call at 7.
  Run(28);
  EXPECT_EQ(delayed, (Times{0.5}));
  EXPECT_EQ(forever, (Times{0, 2, 4, 6}));
  EXPECT_EQ(counted, (Times{0, 1, 2}));
  EXPECT_EQ(countedDone, (Times{3}));
  EXPECT_EQ(periodic, (Times{0, 1, 2}));
  EXPECT_EQ(periodicDone, (Times{3}));
  EXPECT_EQ(arrays, (Times{0, 1, 3}));
  EXPECT_EQ(arraysDone, (Times{4}));
  EXPECT_EQ(until, (Times{0, 1, 2}));
  EXPECT_FALSE(ZorTiming::Instance().IsRunning(untilHandle));
  EXPECT_EQ(cycling, (Times{0, 1, 3, 4, 6, 7}));
  EXPECT_EQ(ZorTiming::KillCoroutines(endless), 1);
}

TEST_F(TimedCallsTest, NothingRunsInsideTheCallButTheFirstStep) {
  Times delayed, done, periodicDone;
  ZorTiming::CallDelayed(0, Record(delayed));
  EXPECT_TRUE(delayed.empty());
  int calls = 0;
  ZorTiming::CallAtTimes(
      0, 1, [&] { ++calls; }, Record(done));
  ZorTiming::CallPeriodically(
      -1, 1, [&] { ++calls; }, Record(periodicDone));
  // Zero times and a negative period skip the action, but their done actions have already run,
  // before any frame. Even a delay of 0 waits for the next frame.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(done, (Times{0}));
  EXPECT_EQ(periodicDone, (Times{0}));
  Run(1);
  EXPECT_EQ(delayed.size(), 1u);
}

TEST_F(TimedCallsTest, StoppedCallsCallNoMore) {
  int delayed = 0, tagged = 0, owned = 0, done = 0;
  CoroutineHandle handle = ZorTiming::CallDelayed(1, [&] { ++delayed; });
  ZorTiming::CallDelayed(
      1, [&] { ++tagged; }, Segment::Update, "panel");
  Object& car = engine.CreateObject("Car");
  // The last argument ties the calls to the car, so they end with it.
  ZorTiming::CallAtTimes(
      5, 1, [&] { ++owned; }, [&] { ++done; }, Segment::Update, {}, &car);
  EXPECT_EQ(ZorTiming::KillCoroutines(handle), 1);
  EXPECT_EQ(ZorTiming::KillCoroutines("panel"), 1);
  // Four frames are 1 s: the calls at 0 and 1 have come, the other three have not.
  Run(4);
  Destroy(car);
  Run(20);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(tagged, 0);
  EXPECT_EQ(owned, 2);
  // Being stopped by the owner's end is not completion, so the done action stays silent.
  EXPECT_EQ(done, 0);
}

TEST_F(TimedCallsTest, NullActionsStartNothingAndCreateNoScheduler) {
  EXPECT_EQ(ZorTiming::CallDelayed(1, nullptr), CoroutineHandle::Empty());
  EXPECT_EQ(ZorTiming::CallUntil(1, nullptr), CoroutineHandle::Empty());
  // The scheduler's object is created on first real use. This must be asked before a valid call is
  // made.
  EXPECT_EQ(engine.FindByPath("ZorTiming"), nullptr);
  EXPECT_THROW(ZorTiming::CallForever(ZorTiming::Intervals{}, [] {}), std::invalid_argument);
}

TEST_F(TimedCallsTest, GenericFormsHandTheirReferenceOn) {
  std::vector<int> seen;
  ZorTiming::CallAtTimes<int>(
      7, 2, ZorTiming::Intervals{1}, [&](int value) { seen.push_back(value); },
      [&](int value) { seen.push_back(-value); });
  Run(8);
  // The reference 7 goes to both calls and then to the done action, at 0, 1 and 2 s, which is
  // eight frames.
  EXPECT_EQ(seen, (std::vector<int>{7, 7, -7}));
}

TEST_F(TimedCallsTest, ATimerFiresAtStartThenEveryIntervalUntilDestroyed) {
  Object& holder = engine.CreateObject("Timer");
  auto& timer = holder.Add<ZorTimer>();
  // With times at 0 the timer has no limit.
  timer.times = 0;
  timer.interval = 2;
  int fired = 0;
  timer.onTimer.Subscribe([&] { ++fired; });
  Run(1);
  EXPECT_EQ(fired, 1);
  Run(16);
  // The interval of 2 s is eight frames, so the timer fires in frames 1, 9 and 17.
  EXPECT_EQ(fired, 3);
  Destroy(holder);
  Run(10);
  EXPECT_EQ(fired, 3);
}

TEST_F(TimedCallsTest, CancelWithEndsAtTheFirstStepAfterItsObjectWentAway) {
  Object& car = engine.CreateObject("Car");
  int steps = 0;
  // The coroutine reads its captures through this lambda object, which therefore has to outlive
  // it.
  auto counting = [&]() -> ZorRoutine {
    for (;;) {
      ++steps;
      co_yield ZorTiming::WaitForOneFrame;
    }
  };
  CoroutineHandle handle = ZorTiming::RunCoroutine(ZorTimingExtensionMethods::CancelWith(counting(), &car));
  Run(2);
  // One step runs inside RunCoroutine and one in each of the two frames.
  EXPECT_EQ(steps, 3);
  // Deactivating the object is enough; it need not be destroyed.
  car.SetActive(false);
  Run(1);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(ZorTiming::Instance().IsRunning(handle));
}

}  // namespace
}  // namespace tarnbury
