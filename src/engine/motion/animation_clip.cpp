/*
 * Works out how long a clip lasts when no positive length is set.
 */
#include "engine/motion/animation_clip.h"

#include <algorithm>

namespace tarnbury {

float AnimationClip::Length() const {
  if (length > 0) return length;
  float last = 0;
  for (const TransformTrack& track : transforms) {
    // Only the last key is looked at, so keys must be in time order; events need no order.
    if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
  }
  for (const FloatTrack& track : floats) {
    if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
  }
  for (const Event& event : events) last = std::max(last, event.time);
  return last;
}

}  // namespace tarnbury
