// A keyframed clip: curves of child transforms and of named floats, and named events at set times.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/motion/ease.h"

namespace tarnbury {

struct AnimationClip {
  // Each key's ease shapes the way from it to the next key.
  template <class T>
  struct Key {
    float time = 0;
    T value{};
    Ease ease = Ease::Linear;
  };
  enum class Channel {
    Position,
    // Euler angles in degrees, so that a curve may turn through more than half a circle between keys.
    Rotation,
    Scale,
  };
  // Moves the object at `path` below the animator's object ("" for that object itself).
  struct TransformTrack {
    std::string path;
    Channel channel = Channel::Position;
    std::vector<Key<Vec3>> keys;
  };
  // Feeds the float bound to `name` on the animator.
  struct FloatTrack {
    std::string name;
    std::vector<Key<float>> keys;
  };
  // Calls the handlers of `name` on the animator as the clip's time passes `time`, once each pass.
  struct Event {
    float time = 0;
    std::string name;
  };

  std::string name;
  // 0: the time of the last key or event.
  float length = 0;
  bool loop = false;
  std::vector<TransformTrack> transforms;
  std::vector<FloatTrack> floats;
  std::vector<Event> events;

  float Length() const;
};

// The value of a track's keys at `time`, held beyond the first and last key; `fallback` when there are none.
template <class T>
T Sample(const std::vector<AnimationClip::Key<T>>& keys, float time, T fallback) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time < keys[i].time) {
      const auto& from = keys[i - 1];
      const float span = keys[i].time - from.time;
      const float f = span > 0 ? Evaluate(from.ease, (time - from.time) / span) : 1;
      return from.value + (keys[i].value - from.value) * f;
    }
  }
  return keys.back().value;
}

}  // namespace tarnbury
