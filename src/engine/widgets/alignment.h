// Nine ways to place something inside a box, shared by texts and layout groups.
#pragma once

#include "engine/base/math.h"

namespace tarnbury {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Where the content sits in the spare room: x 0 left to 1 right, y 0 bottom to 1 top.
inline Vec2 AlignmentFraction(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return {(index % 3) / 2.f, 1 - (index / 3) / 2.f};
}

}  // namespace tarnbury
