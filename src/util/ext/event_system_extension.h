// Whether the pointer is over the interface: the lot's taps pass under the panels and buttons on top of it.
#pragma once

#include "engine/base/math.h"

namespace tarnbury {

class Engine;
class Object;

struct EventSystemExtension {
  // Any canvas's topmost graphic under the window pixel (origin bottom left) is on the interface layer.
  static bool IsPointerOverUIObject(Engine& engine, Vec2 pointer);
  // The same at the mouse, which is also the first finger.
  static bool IsPointerOverUIObject(Engine& engine);
  // Any canvas's topmost graphic under the mouse belongs to `uiObject`.
  static bool IsPointerOverUIObject(Engine& engine, const Object& uiObject);
};

}  // namespace tarnbury
