/*
 * Registers timers on the engine and runs whole frames of 0.1 s, counting how often the callbacks
 * fire. A timer fires in the first frame that reaches its due time, so 0.25 s means the third
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 0.1;

class TimersTest : public ::testing::Test {
 protected:
  ManualClock clock;
  Engine engine{&clock};
  Timers& timers = engine.timers();

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
};

TEST_F(TimersTest, FireOnceOrRepeatAndPause) {
  int once = 0, repeated = 0;
  // The callbacks capture locals by reference, so no frame may run them after the test body ends.
  timers.After(0.25, [&] { ++once; });
  TimerHandle repeat = timers.After(0.2, [&] { ++repeated; }, {.repeat = true});
  Run(3);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 1);
  repeat.Pause();
  Run(10);
  EXPECT_EQ(repeated, 1);
  repeat.Resume();
  // Four frames are 0.4 s, two periods of 0.2 s, which takes the count from 1 to 3.
  Run(4);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
}

TEST_F(TimersTest, CanBeCancelledOrRetimedFromTheirOwnCallback) {
  int calls = 0;
  // Declared apart from the assignment so that the callback can capture it and act on its own
  // timer.
  TimerHandle handle;
  handle = timers.After(0.1,
                        [&] {
                          if (++calls == 2) handle.SetDuration(0.5);
                          if (calls == 3) handle.Cancel();
                        },
                        {.repeat = true});
  Run(2);
  EXPECT_EQ(calls, 2);
  // The second call, at 0.2 s, sets the period to 0.5 s. These four frames reach 0.6 s, and the
  // next one fires at 0.7 s.
  Run(4);
  EXPECT_EQ(calls, 2);
  Run(1);
  EXPECT_EQ(calls, 3);
  Run(20);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(handle.active());
}

TEST_F(TimersTest, SurviveDeactivationAndEndWithTheirOwner) {
  Object& owner = engine.CreateObject("Owner");
  int calls = 0;
  timers.After(&owner, 0.1, [&] { ++calls; }, {.repeat = true});
  owner.SetActive(false);
  Run(2);
  EXPECT_EQ(calls, 2);
  Destroy(owner);
  Run(3);
  EXPECT_EQ(calls, 3);  // The frame of the destroy still ticked.
}

TEST_F(TimersTest, RealTimeIgnoresTheTimeScale) {
  int game = 0, real = 0;
  engine.SetTimeScale(0);
  timers.After(0.15, [&] { ++game; });
  timers.After(0.15, [&] { ++real; }, {.realtime = true});
  Run(2);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
}

}  // namespace
}  // namespace tarnbury
