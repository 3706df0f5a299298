#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

TEST(FramePacer, GivesEachFrameAnEqualSlotOfTheTargetRate) {
  ManualClock clock;
  FramePacer pacer(clock);
  // A quick frame waits out the rest of its thirtieth of a second.
  pacer.BeginFrame(30);
  clock.Advance(0.01);
  EXPECT_NEAR(pacer.SecondsLeft(), 1.0 / 30 - 0.01, 1e-9);
  // Waking a little late takes the lateness off the next slot, so that the rate holds on average.
  clock.Advance(1.0 / 30 - 0.01 + 0.004);
  pacer.BeginFrame(30);
  EXPECT_NEAR(pacer.SecondsLeft(), 1.0 / 30 - 0.004, 1e-9);
  // A frame that overran its slot does not wait.
  clock.Advance(0.05);
  EXPECT_EQ(pacer.SecondsLeft(), 0);
  // After a long stall the count starts afresh rather than running frames back to back to catch up.
  clock.Advance(1);
  pacer.BeginFrame(30);
  clock.Advance(0.005);
  EXPECT_NEAR(pacer.SecondsLeft(), 1.0 / 30 - 0.005, 1e-9);
  // Another rate takes effect at the next frame.
  clock.Advance(1.0 / 30 - 0.005);
  pacer.BeginFrame(10);
  EXPECT_NEAR(pacer.SecondsLeft(), 0.1, 1e-9);
}

TEST(FramePacer, AFrameLoopOnThePacerRunsAtTheTargetRate) {
  ManualClock clock;
  FramePacer pacer(clock);
  int frames = 0;
  while (clock.RealSeconds() < 10) {
    pacer.BeginFrame(30);
    clock.Advance(frames % 3 == 0 ? 0.02 : 0.002);  // uneven work
    ++frames;
    // Sleeps come in whole milliseconds, and overshoot a little.
    clock.Advance(static_cast<int>(pacer.SecondsLeft() * 1000) / 1000.0 + 0.0007);
  }
  EXPECT_NEAR(frames, 300, 3);
}

}  // namespace
}  // namespace tarnbury
