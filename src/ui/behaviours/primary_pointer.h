// The primary pointer as one frame sees it: the first finger down, or the mouse's left button, which the
// input also counts as a finger.
#pragma once

#include "engine/base/math.h"

namespace tarnbury {

class Engine;

struct PrimaryPointer {
  // Went down in this frame, is down (including that frame), came up in this frame.
  bool pressed = false;
  bool held = false;
  bool released = false;
  // Window pixels from the bottom left; where the mouse is when no finger is down.
  Vec2 position{0};

  static PrimaryPointer Of(Engine& engine);
};

}  // namespace tarnbury
