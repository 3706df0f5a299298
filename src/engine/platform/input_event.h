// What the window, or the driver, tells the engine's input: one small value per thing that happened.
#pragma once

#include <string>
#include <variant>

#include "engine/base/math.h"

namespace tarnbury {

// Positions are window pixels with the origin at the bottom left, as the engine counts them.

enum class PointerAction { Down, Move, Up, Cancel };

// A finger on a touch screen. The mouse's left button is touch 0 without being sent as one.
struct TouchEvent {
  int id = 0;
  PointerAction action = PointerAction::Down;
  Vec2 position;
};

struct MouseMoveEvent {
  Vec2 position;
};

enum class MouseButton { Left, Right, Middle };

struct MouseButtonEvent {
  MouseButton button = MouseButton::Left;
  bool down = true;
  Vec2 position;
};

// Steps of the mouse wheel, positive away from the player. The wheel stands in for a pinch.
struct WheelEvent {
  float steps = 0;
};

// Two fingers moving apart (positive) or together, in pixels of distance.
struct PinchEvent {
  float delta = 0;
};

// A key by its lower-case name: "a", "space", "escape", "left shift", "f1".
struct KeyEvent {
  std::string name;
  bool down = true;
};

using InputEvent =
    std::variant<TouchEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, PinchEvent, KeyEvent>;

// Converts a point given from the top left, as window systems and the driver give them. A pixel stands for
// its centre: the top row's own edge, windowHeight, lies outside every rectangle of the window, so a tap
// there would pass under all the interface to the lot.
inline Vec2 FromTopLeft(Vec2 point, float windowHeight) {
  return {point.x + 0.5f, windowHeight - point.y - 0.5f};
}

}  // namespace tarnbury
