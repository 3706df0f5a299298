/*
 * Drives the ZorTiming coroutine scheduler through an Engine and checks when routines are stepped,
 * held, released and stopped. Tests start routines with static calls, which work on a scheduler
 * made on first use, then step frames of a known length and compare counters or recorded times.
 * The first step of a routine runs inside RunCoroutine itself, so a counter stands at 1 before the
 * next frame and at 1 + n after n further passes. Counters and lists are locals taken by reference
 * and must outlive the routines that write to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {
namespace {

// A quarter of a second is exact in binary, so summed frame times can be compared for equality
// with values such as 1.25.
constexpr double kFrame = 0.25;
const double kNaN = std::nan("");

// The initialiser runs the registration before the tests start, so LoadScene can find the name;
// the variable itself is not read.
[[maybe_unused]] const bool emptySceneRegistered =
    RegisterScene("Tests/Timing/Empty", [](Scene&, Builder&) {});

class ZorTimingTest : public ::testing::Test {
 protected:
  ManualClock clock;
  Engine engine{&clock};

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clock has to move along with the step, because the slow segment goes by real time and
      // not by scaled game time.
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
  double now() const { return engine.time().time; }
};

// Counts its steps and yields what it is told.
ZorRoutine Counter(
    int& steps, double (*next)() = [] { return ZorTiming::WaitForOneFrame; }) {
  for (;;) {
    ++steps;
    co_yield next();
  }
}

ZorRoutine Times(std::vector<double>& at, const Engine& engine, double wait, int count) {
  for (int i = 0; i < count; ++i) {
    // The time is noted before each wait, so the last wait leaves no entry: three entries at 1 s
    // spacing span 2 s.
    at.push_back(engine.time().time);
    co_yield ZorTiming::WaitForSeconds(wait);
  }
}

TEST_F(ZorTimingTest, FirstUseMakesTheDefaultAndASceneLoadTakesItAway) {
  EXPECT_EQ(engine.FindByPath("ZorTiming"), nullptr);
  ZorTiming& first = ZorTiming::Instance();
  EXPECT_EQ(engine.FindByPath("ZorTiming"), &first.object());
  EXPECT_EQ(first.instanceId(), 1);
  int steps = 0;
  CoroutineHandle handle = ZorTiming::RunCoroutine(Counter(steps));
  EXPECT_TRUE(handle.IsValid());
  EXPECT_EQ(handle.Key(), 1);

  engine.LoadScene("Tests/Timing/Empty");
  Run(1);
  EXPECT_EQ(ZorTiming::GetInstance(1), nullptr);
  // Read after the frame that completed the load, so any later change would mean that a routine of
  // the old scheduler was still being stepped.
  const int before = steps;
  ZorTiming& second = ZorTiming::Instance();
  EXPECT_NE(engine.FindByPath("ZorTiming"), nullptr);
  EXPECT_EQ(second.slotsInUse(Segment::Update), 0);
  Run(3);
  EXPECT_EQ(steps, before);
}

TEST_F(ZorTimingTest, ASixteenthInstanceIsRefusedAndAFreedIdIsTakenAgain) {
  std::vector<Object*> holders;
  for (int i = 0; i < 15; ++i) {
    holders.push_back(&engine.CreateObject("Timing"));
    holders.back()->Add<ZorTiming>();
  }
  EXPECT_EQ(ZorTiming::GetInstance(15)->instanceId(), 15);
  LogCapture log;
  Object& extra = engine.CreateObject("Extra");
  extra.Add<ZorTiming>();
  EXPECT_EQ(log.Count(LogLevel::Error, "You are only allowed 15 instances of ZorTiming at one time."), 1);
  EXPECT_EQ(engine.faults(), 1);
  // The refused component's object is still there until a frame has run, unlike the one removed by
  // DestroyImmediate below.
  Run(1);
  EXPECT_EQ(engine.FindByPath("Extra"), nullptr);

  // Ids are handed out from 1, so holders[6] has id 7. The next scheduler must fill that gap, as
  // the other 14 ids are still taken.
  DestroyImmediate(*holders[6]);
  EXPECT_EQ(ZorTiming::GetInstance(7), nullptr);
  EXPECT_EQ(engine.CreateObject("Again").Add<ZorTiming>().instanceId(), 7);
}

TEST_F(ZorTimingTest, ARoutineStartedInAFrameWaitsForTheNextFrame) {
  Run(1);
  int steps = 0;
  // A coroutine lambda reaches its captures through the closure object, not through a copy in its
  // own frame. The closure therefore needs a name and must live as long as the routine; a
  // temporary lambda would leave it with dangling captures.
  auto starter = [&]() -> ZorRoutine {
    co_yield ZorTiming::WaitForOneFrame;
    ZorTiming::RunCoroutine(Counter(steps));
  };
  ZorTiming::RunCoroutine(starter());
  Run(1);
  // Its first step ran in the start; the pass that started it does not step it again.
  EXPECT_EQ(steps, 1);
  Run(3);
  EXPECT_EQ(steps, 4);
}

TEST_F(ZorTimingTest, WaitsFollowTheTimeScaleAndTheLateAndSlowSegments) {
  Run(1);
  std::vector<double> update, late;
  ZorTiming::RunCoroutine(Times(update, engine, 1, 3));
  ZorTiming::RunCoroutine(Times(late, engine, 0.5, 3), Segment::LateUpdate);
  // Four frames lead from 0.25 to 1.25: the 1 s wait ends once, on the last frame, and the 0.5 s
  // wait twice, at 0.75 and 1.25.
  Run(4);
  EXPECT_EQ(update, (std::vector<double>{0.25, 1.25}));
  EXPECT_EQ(late, (std::vector<double>{0.25, 0.75, 1.25}));

  engine.SetTimeScale(0);
  Run(20);
  EXPECT_EQ(update.size(), 2u);
  engine.SetTimeScale(1);
  Run(4);
  EXPECT_EQ(update.size(), 3u);

  // The slow pass runs on real time, at most once per seventh of a second.
  int slow = 0;
  ZorTiming::RunCoroutine(Counter(slow), Segment::SlowUpdate);
  for (int i = 0; i < 10; ++i) {
    clock.Advance(0.05);
    engine.Step(0.05);
  }
  // One step comes from the start. A seventh of a second is about 0.143, so frames of 0.05 allow a
  // pass on the third, sixth and ninth frame.
  EXPECT_EQ(slow, 1 + 3);
}

TEST_F(ZorTimingTest, SlotArraysGrowInCoarserChunksAndMaintenanceCompactsThem) {
  ZorTiming& timing = ZorTiming::Instance();
  Run(1);
  int steps = 0;
  std::vector<CoroutineHandle> handles;
  for (int i = 0; i < 257; ++i) handles.push_back(ZorTiming::RunCoroutine(Counter(steps)));
  // The 257th start adds a chunk of 64 to the 256 slots. The chunk size follows the expansion
  // count, which the segments share, so the fixed array's first growth below already adds 128.
  EXPECT_EQ(timing.capacity(Segment::Update), 320);
  EXPECT_EQ(timing.expansions(), 2);
  int fixed = 0;
  for (int i = 0; i < 65; ++i) ZorTiming::RunCoroutine(Counter(fixed), Segment::FixedUpdate);
  EXPECT_EQ(timing.capacity(Segment::FixedUpdate), 64 + 128);

  // Stop every other one; the next maintenance (the 65th frame of the instance) packs the rest in order.
  for (std::size_t i = 0; i < handles.size(); i += 2) EXPECT_EQ(ZorTiming::KillCoroutines(handles[i]), 1);
  // A killed routine keeps its slot and its registration until maintenance, so 257 slots stay in
  // use although 129 of them are empty.
  EXPECT_TRUE(timing.IsRegistered(handles[0]));
  Run(63);
  EXPECT_EQ(timing.slotsInUse(Segment::Update), 257);
  Run(1);
  EXPECT_EQ(timing.slotsInUse(Segment::Update), 128);
  EXPECT_EQ(timing.UpdateCoroutines, 128);
  EXPECT_FALSE(timing.IsRegistered(handles[0]));
  // Packing keeps the order and the handles stay valid: routine 1 moves to slot 0, routine 3 to
  // slot 1 and routine 255 to slot 127.
  for (std::size_t i = 1; i < handles.size(); i += 2)
    EXPECT_EQ(timing.IndexOf(handles[i])->idx, static_cast<int>(i / 2));
  // Compacted routines still run, once a frame each.
  const int before = steps;
  Run(1);
  EXPECT_EQ(steps - before, 128);
}

TEST_F(ZorTimingTest, StartsOutsideTheFourSegmentsStoreNothing) {
  ZorTiming& timing = ZorTiming::Instance();
  int steps = 0;
  // A refused start must not even run the routine's first step, which is why the counter stays at
  // 0.
  EXPECT_EQ(ZorTiming::RunCoroutine(Counter(steps), Segment::Invalid), CoroutineHandle::Empty());
  EXPECT_EQ(ZorTiming::RunCoroutine(nullptr), CoroutineHandle::Empty());
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(timing.slotsInUse(Segment::Update), 0);
}

TEST_F(ZorTimingTest, TheReplacementHookHandsTheSlotToAnotherRoutine) {
  Run(1);
  int replaced = 0, original = 0;
  auto replacing = [&]() -> ZorRoutine {
    ++original;
    co_yield ZorTiming::WaitForOneFrame;
    // The hook is static and is used up by one replacement, so it is set right before the yield
    // that triggers it.
    ZorTiming::ReplacementFunction = [&](ZorCoroutine, CoroutineHandle) -> ZorCoroutine {
      return Counter(replaced);
    };
    // Yielding NaN asks the scheduler to call the hook and put the returned routine into this
    // slot. The new routine is stepped in the same pass, and the code after this yield is not
    // reached.
    co_yield kNaN;
    ++original;
  };
  CoroutineHandle handle = ZorTiming::RunCoroutine(replacing());
  Run(1);
  EXPECT_EQ(replaced, 1);
  EXPECT_FALSE(ZorTiming::ReplacementFunction);
  Run(2);
  EXPECT_EQ(replaced, 3);
  EXPECT_EQ(original, 1);
  // The handle stays with the slot, so the one from the original start now stops the replacement.
  EXPECT_EQ(ZorTiming::KillCoroutines(handle), 1);
}

TEST_F(ZorTimingTest, StoppingByHandleTagOrAll) {
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(ZorTiming::KillCoroutines(CoroutineHandle::Empty()), 0);
  CoroutineHandle first = ZorTiming::RunCoroutine(Counter(a), std::string("cars"));
  CoroutineHandle second = ZorTiming::RunCoroutine(Counter(b), Segment::LateUpdate, "cars");
  auto once = []() -> ZorRoutine { co_return; };
  CoroutineHandle ended = ZorTiming::RunCoroutine(once());
  EXPECT_EQ(ZorTiming::KillCoroutines(ended), 0);
  // Pausing does not take a routine off its tag, so the kill by tag that follows still finds both.
  EXPECT_EQ(ZorTiming::PauseCoroutines("cars"), 2);
  EXPECT_EQ(ZorTiming::KillCoroutines("cars"), 2);
  EXPECT_FALSE(ZorTiming::Instance().HasTag("cars"));
  EXPECT_EQ(ZorTiming::KillCoroutines("cars"), 0);
  EXPECT_EQ(ZorTiming::ResumeCoroutines("cars"), 0);
  EXPECT_EQ(ZorTiming::KillCoroutines(first), 0);
  EXPECT_EQ(ZorTiming::KillCoroutines(second), 0);

  CoroutineHandle third = ZorTiming::RunCoroutine(Counter(c));
  EXPECT_EQ(ZorTiming::KillCoroutines(third), 1);
  EXPECT_EQ(ZorTiming::KillCoroutines(third), 0);
  // Slots in use, emptied ones included.
  EXPECT_EQ(ZorTiming::KillCoroutines(), 4);
  EXPECT_EQ(ZorTiming::Instance().slotsInUse(Segment::Update), 0);
  // Killing everything also resets the slots, so the new routine gets slot 0, but its handle must
  // differ from earlier ones or an old handle could stop it.
  CoroutineHandle fresh = ZorTiming::RunCoroutine(Counter(c));
  EXPECT_EQ(ZorTiming::Instance().IndexOf(fresh)->idx, 0);
  EXPECT_NE(fresh, third);
}

TEST_F(ZorTimingTest, APausedWaitGoesOnWithWhatWasLeftAfterTheResume) {
  Run(1);
  std::vector<double> at;
  CoroutineHandle handle = ZorTiming::RunCoroutine(Times(at, engine, 3, 2));
  Run(4);  // 1 s into its wait
  EXPECT_EQ(ZorTiming::PauseCoroutines(handle), 1);
  EXPECT_EQ(ZorTiming::PauseCoroutines(handle), 0);
  Run(40);
  EXPECT_EQ(ZorTiming::ResumeCoroutines(handle), 1);
  EXPECT_EQ(ZorTiming::ResumeCoroutines(handle), 0);
  const double resumed = now();
  Run(20);
  ASSERT_EQ(at.size(), 2u);
  // The first pass after the resume starts the remaining 2 s.
  EXPECT_DOUBLE_EQ(at[1], resumed + kFrame + 2);
}

TEST_F(ZorTimingTest, ARoutineWaitsForAnotherToEnd) {
  Run(1);
  int worker = 0;
  auto work = [&]() -> ZorRoutine {
    for (int i = 0; i < 3; ++i) {
      ++worker;
      co_yield ZorTiming::WaitForOneFrame;
    }
  };
  CoroutineHandle awaited = ZorTiming::RunCoroutine(work());
  // Filled in only when RunCoroutine returns, which is after the waiter's first step; the waiter
  // reads it later, once the worker has ended.
  CoroutineHandle waiterHandle;
  std::vector<int> seen;
  auto waiter = [&]() -> ZorRoutine {
    co_yield ZorTiming::WaitUntilDone(awaited);
    seen.push_back(worker);
    co_yield ZorTiming::WaitUntilDone(waiterHandle);  // itself: goes on at once
    seen.push_back(worker);
    co_yield ZorTiming::WaitUntilDone(awaited);  // no longer running: next pass
    seen.push_back(worker);
  };
  waiterHandle = ZorTiming::RunCoroutine(waiter());
  // A routine held by a wait on another does not count as paused, so resuming neither reports nor
  // releases it.
  EXPECT_EQ(ZorTiming::ResumeCoroutines(waiterHandle), 0);
  EXPECT_EQ(ZorTiming::ResumeCoroutines(), 0);
  Run(2);
  EXPECT_TRUE(seen.empty());
  Run(1);
  // Released in the pass in which the other ended, since its slot comes later.
  EXPECT_EQ(seen, (std::vector<int>{3, 3}));
  Run(1);
  EXPECT_EQ(seen, (std::vector<int>{3, 3, 3}));
}

TEST_F(ZorTimingTest, OutsideWaitsPollOnceAPass) {
  Run(1);
  bool keepWaiting = true;
  int after = 0;
  auto waiter = [&]() -> ZorRoutine {
    // The two kinds of wait read their function in opposite senses: true means keep waiting for
    // CustomWait, but finished for WebRequestWait.
    co_yield ZorTiming::WaitUntilDone(CustomWait{[&] { return keepWaiting; }});
    ++after;
    // Already over: on at once, and at the next pass for a finished download.
    co_yield ZorTiming::WaitUntilDone(CustomWait{[] { return false; }});
    ++after;
    co_yield ZorTiming::WaitUntilDone(WebRequestWait{[] { return true; }});
    ++after;
  };
  ZorTiming::RunCoroutine(waiter());
  Run(3);
  EXPECT_EQ(after, 0);
  keepWaiting = false;
  Run(1);
  // One pass takes the routine through the first wait and the second, which is already over, and
  // stops at the finished download.
  EXPECT_EQ(after, 2);
  Run(1);
  EXPECT_EQ(after, 3);
}

TEST_F(ZorTimingTest, PreExecuteRunsAtTheStartOfEveryCallback) {
  ZorTiming::Instance();
  int calls = 0;
  const auto id = ZorTiming::SubscribePreExecute([&] { ++calls; });
  // A subscriber that throws is logged on each callback and keeps neither the other subscriber nor
  // the frame from running.
  const auto faulty = ZorTiming::SubscribePreExecute([] { throw std::runtime_error("gearbox"); });
  LogCapture log;
  engine.Step(0.01);  // no fixed step yet: the frame and the after-update callbacks
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.Count(LogLevel::Error, "gearbox"), 2);
  ZorTiming::UnsubscribePreExecute(id);
  ZorTiming::UnsubscribePreExecute(faulty);
  engine.Step(0.01);
  EXPECT_EQ(calls, 2);
}

TEST_F(ZorTimingTest, LocksHoldARoutineUntilUnlocked) {
  ZorTiming& timing = ZorTiming::Instance();
  Run(1);
  int steps = 0;
  CoroutineHandle handle = ZorTiming::RunCoroutine(Counter(steps));
  // Two handles made from 0 are still different keys, as the separate unlocks below show.
  const CoroutineHandle key(0), other(0);
  EXPECT_FALSE(timing.LockCoroutine(handle, CoroutineHandle::Empty()));
  // Refused as a key: 1 is the number that this scheduler's own routine handles carry.
  EXPECT_FALSE(timing.LockCoroutine(handle, CoroutineHandle(1)));
  EXPECT_TRUE(timing.LockCoroutine(handle, key));
  EXPECT_TRUE(timing.LockCoroutine(handle, other));
  Run(2);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(timing.UnlockCoroutine(handle, key));
  Run(2);
  // The routine stays held while any lock is left, so removing one of the two changes nothing.
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(timing.UnlockCoroutine(handle, other));
  Run(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(ZorTimingTest, ARoutineMayStopItselfOrAllOrStartOthersDuringItsStep) {
  Run(1);
  int later = 0, spawned = 0;
  CoroutineHandle self;
  auto stopsItself = [&]() -> ZorRoutine {
    // The first step runs before self has been assigned, so the routine has to yield once before
    // it can stop itself.
    co_yield ZorTiming::WaitForOneFrame;
    ZorTiming::RunCoroutine(Counter(spawned), Segment::LateUpdate);
    ZorTiming::KillCoroutines(self);
    co_yield ZorTiming::WaitForOneFrame;
    ++later;
  };
  self = ZorTiming::RunCoroutine(stopsItself());
  Run(3);
  EXPECT_EQ(later, 0);
  // One step in the start and one in each of the two later frames; the late pass of the starting
  // frame leaves the new routine alone.
  EXPECT_EQ(spawned, 3);

  int after = 0;
  auto stopsAll = [&]() -> ZorRoutine {
    co_yield ZorTiming::WaitForOneFrame;
    ZorTiming::KillCoroutines();
    // Started after the slots were emptied but while the old pass is still on the stack. It must
    // land in the fresh array and be stepped from the next frame on, giving 1 + 2 = 3.
    ZorTiming::RunCoroutine(Counter(after));
    co_yield ZorTiming::WaitForOneFrame;
    ++later;
  };
  for (int i = 0; i < 300; ++i) ZorTiming::RunCoroutine(Counter(spawned));
  ZorTiming::RunCoroutine(stopsAll());
  Run(3);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(after, 3);
  EXPECT_EQ(ZorTiming::Instance().slotsInUse(Segment::Update), 1);
}

// A step that takes the scheduler's own object away at once ends the pass there; the game goes on.
TEST_F(ZorTimingTest, ARoutineThatDestroysItsSchedulerAtOnceEndsThePassWithoutReadingIt) {
  Run(1);
  for (bool throwsAfter : {false, true}) {
    LogCapture log;
    // The engine is shared by both rounds, so the second is measured against the count left by the
    // first; the log capture is new each time.
    const int faults = engine.faults();
    Object& holder = ZorTiming::Instance().object();
    int others = 0;
    ZorTiming::RunCoroutine(Counter(others));
    auto wrecker = [&holder, throwsAfter]() -> ZorRoutine {
      co_yield ZorTiming::WaitForOneFrame;
      // The routine is still executing while its scheduler is destroyed, so its own frame has to
      // survive until it yields or throws. The holder reference is dead from here on and must not
      // be used again.
      DestroyImmediate(holder);
      if (throwsAfter) throw std::runtime_error("gone");
      co_yield ZorTiming::WaitForOneFrame;
    };
    ZorTiming::RunCoroutine(wrecker());
    ZorTiming::RunCoroutine(Counter(others), Segment::LateUpdate);
    Run(3);
    EXPECT_EQ(engine.FindByPath("ZorTiming"), nullptr);
    EXPECT_EQ(engine.faults() - faults, throwsAfter ? 1 : 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "gone"), throwsAfter ? 1 : 0);
    // The routines went with their scheduler; a new one starts empty.
    EXPECT_EQ(ZorTiming::Instance().slotsInUse(Segment::Update), 0);
  }
}

TEST_F(ZorTimingTest, ARoutineThatThrowsIsReportedAndEndedAndTheOthersGoOn) {
  Run(1);
  LogCapture log;
  int before = 0, after = 0;
  ZorTiming::RunCoroutine(Counter(before));
  auto throwing = [&]() -> ZorRoutine {
    co_yield ZorTiming::WaitForOneFrame;
    throw std::runtime_error("flat tyre");
  };
  CoroutineHandle bad = ZorTiming::RunCoroutine(throwing());
  ZorTiming::RunCoroutine(Counter(after));
  auto throwsAtOnce = []() -> ZorRoutine {
    throw std::runtime_error("no keys");
    // Not reached, but it makes the lambda a coroutine. Without it the throw would happen in the
    // call itself, before RunCoroutine could catch it.
    co_return;
  };
  CoroutineHandle early = ZorTiming::RunCoroutine(throwsAtOnce());
  // The exception from the first step does not escape RunCoroutine; the caller gets a handle whose
  // routine has already ended.
  EXPECT_FALSE(ZorTiming::Instance().IsRunning(early));
  Run(3);
  EXPECT_EQ(log.Count(LogLevel::Error, "flat tyre"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "no keys"), 1);
  EXPECT_EQ(engine.faults(), 2);
  EXPECT_FALSE(ZorTiming::Instance().IsRunning(bad));
  EXPECT_EQ(before, 4);
  EXPECT_EQ(after, 4);
}

TEST_F(ZorTimingTest, TimeLinesKeepTheirPrecisionAfterWeeks) {
  // Three weeks pass in one frame; then frames of a thirtieth of a second must still move the line on.
  std::vector<double> seen;
  auto watch = [&]() -> ZorRoutine {
    for (;;) {
      seen.push_back(ZorTiming::LocalTime());
      co_yield ZorTiming::WaitForOneFrame;
    }
  };
  ZorTiming::RunCoroutine(watch());
  // Three weeks are 1814400 s, so a scale of 1814400 / 0.25 makes one frame of 0.25 s cover them.
  engine.SetTimeScale(3 * 7 * 24 * 3600 / kFrame);
  Run(1);
  engine.SetTimeScale(1);
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 30);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_GT(seen[1], 1.8e6);
  // Near 1.8 million a float moves in steps of 0.125, so adding a thirtieth would be rounded away;
  // three such frames must still sum to 0.1.
  EXPECT_NEAR(seen[4] - seen[1], 0.1, 1e-6);
}

}  // namespace
}  // namespace tarnbury
