// The value kinds that properties hold besides the engine's vectors, colours, rectangles and boxes: a colour
// of bytes, integer ranges, rectangles and boxes, and a handle to a sprite.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/math.h"

namespace tarnbury {

class Sprite;
// A sprite is compared by identity: two handles are equal when they name the same sprite.
using SpriteHandle = std::shared_ptr<const Sprite>;

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

// A run of integers: start, start + 1, ..., start + length - 1.
struct RangeInt {
  int start = 0;
  int length = 0;
  bool operator==(const RangeInt&) const = default;
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectInt&) const = default;
};

struct BoundsInt {
  Vec3i position{0, 0, 0};
  Vec3i size{0, 0, 0};
  bool operator==(const BoundsInt&) const = default;
};

}  // namespace tarnbury
