// What the tutorial flags need of the lot, which is set up beside them: the parking spaces fill this in when
// they start. An empty entry is skipped.
#pragma once

#include <functional>

namespace tarnbury {

struct GuideLinks {
  // Frees one space of area 1 when every one of its spaces holds a car, so that the buying tutorial's car
  // finds a place.
  std::function<void()> freeFirstAreaSpaceIfFull;
};

// The links of this run, emptied by ResetCoreState.
GuideLinks& guideLinks();

}  // namespace tarnbury
