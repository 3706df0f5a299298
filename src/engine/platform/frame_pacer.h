// Keeps the run loop to the engine's target frame rate: each frame has an equal slot of time, and a frame
// that ends early waits out the rest of its slot, so that an idle game draws no more than it needs.
#pragma once

#include "engine/scene/clock.h"

namespace tarnbury {

class FramePacer {
 public:
  explicit FramePacer(const Clock& clock) : clock_(clock) {}

  // At the start of a frame. Slots follow each other, so that short waits that overshoot even out; a frame
  // that starts a whole slot late starts the count afresh rather than hurrying to catch up.
  void BeginFrame(int framesPerSecond);
  // After the frame's work: the seconds left of its slot, 0 when it ran over.
  double SecondsLeft() const;

 private:
  const Clock& clock_;
  double slotEnd_ = 0;
  bool started_ = false;
};

}  // namespace tarnbury
