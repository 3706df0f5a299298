/*
 * Maps the first touch's phase to the three flags, and without a touch reports the mouse position
 * alone.
 */
#include "ui/behaviours/primary_pointer.h"

#include "engine/platform/input.h"

namespace tarnbury {

PrimaryPointer PrimaryPointer::Of(Engine& engine) {
  PrimaryPointer pointer;
  Input* input = engine.FindService<Input>();
  if (!input) return pointer;
  pointer.position = input->mousePosition();
  const auto touches = input->touches();
  if (touches.empty()) return pointer;
  const Touch& touch = touches.front();
  pointer.position = touch.position;
  pointer.pressed = touch.phase == TouchPhase::Began;
  pointer.released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  // Also true in the frame of the press, so callers test pressed before held.
  pointer.held = !pointer.released;
  return pointer;
}

}  // namespace tarnbury
