/*
 * Lays frame slots end to end on the real clock and measures what is left of the current one.
 */
#include "engine/platform/frame_pacer.h"

#include <algorithm>

namespace tarnbury {

void FramePacer::BeginFrame(int framesPerSecond) {
  const double slot = 1.0 / std::max(framesPerSecond, 1);
  const double now = clock_.RealSeconds();
  // At 50 frames a second with slotEnd_ at 1.00, a start at 1.01 ends at 1.02, but one at 1.03
  // ends at 1.05.
  slotEnd_ = !started_ || now >= slotEnd_ + slot ? now + slot : slotEnd_ + slot;
  started_ = true;
}

double FramePacer::SecondsLeft() const { return std::max(slotEnd_ - clock_.RealSeconds(), 0.0); }

}  // namespace tarnbury
