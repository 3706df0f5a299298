// A game state of its own for each test (see CoreTest), stepped a frame at a time.
#pragma once

#include "core/core_fixture.h"

namespace tarnbury::testing {

inline constexpr double kFrame = 1.0 / 30;

class ShellTest : public CoreTest {
 protected:
  // Runs `count` frames of `seconds` each, moving the clock with them.
  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(seconds);
      engine.Step(seconds);
    }
  }
};

}  // namespace tarnbury::testing
