// The one offscreen window and graphics device that the drawing tests share.
#pragma once

#include <cstdlib>

#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"

namespace tarnbury::testing {

// Never closed: the GL driver keeps internal state for the life of the process, and closing it at exit
// would only unload the driver from under the leak checker.
inline GraphicsDevice& TestDevice() {
  static Window* window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return new Window({.size = Vec2i{256, 256}, .samples = 0});
  }();
  static GraphicsDevice* device = new GraphicsDevice(window->drawableSize());
  return *device;
}

// Perceived brightness, 0..1.
inline float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace tarnbury::testing
