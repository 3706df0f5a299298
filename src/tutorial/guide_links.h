// What the tutorial flags need of the shell and of the lot (the update queue, the advertising tablet and
// the first area's parking spaces), as callbacks that start-up connects.
#pragma once

#include <functional>

namespace tarnbury {

struct GuideLinks {
  // Runs an action after this many turns of the shell's update queue. Empty: the flags manager counts
  // frames itself.
  std::function<void(std::function<void()> action, int turns)> queueAfterTurns;
  // Runs an action once the update queue takes it and this many seconds of real time have passed. Empty:
  // the flags manager waits on the real clock itself.
  std::function<void(std::function<void()> action, double seconds)> queueAfterRealSeconds;
  // Shows or hides the advertising tablet on the lot.
  std::function<void(bool shown)> setAdTabletUnlocked;
  // Frees one space of area 1 when every one of its spaces holds a car, so that the buying tutorial's car
  // finds a place.
  std::function<void()> freeFirstAreaSpaceIfFull;
};

// The links of this run, emptied by ResetCoreState.
GuideLinks& guideLinks();

}  // namespace tarnbury
