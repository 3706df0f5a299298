#include "engine/platform/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/base/assets.h"
#include "engine/base/log.h"

namespace tarnbury {
namespace {

// The share of the display's height that a fitted window takes, leaving room for its frame.
constexpr float kDisplayShare = 0.9f;
constexpr Vec2i kFallbackSize{540, 960};
// A rasteriser on the processor spreads each frame over this many threads at most. More draw a frame a
// little sooner for much more processor time in all, which a game left running beside other work should
// not take; a count set in the environment wins.
constexpr const char* kRasteriserThreads = "4";

}  // namespace

Vec2i FitToDisplay(Vec2i usable) {
  if (usable.x <= 0 || usable.y <= 0) return kFallbackSize;
  int height = static_cast<int>(usable.y * kDisplayShare);
  int width = static_cast<int>(std::lround(height * kGameAspect));
  if (width > usable.x * kDisplayShare) {
    width = static_cast<int>(usable.x * kDisplayShare);
    height = static_cast<int>(std::lround(width / kGameAspect));
  }
  return {width, height};
}

Vec2i AskedWithinDisplay(Vec2i asked, Vec2i usable) {
  if (usable.x <= 0 || usable.y <= 0 || (asked.x <= usable.x && asked.y <= usable.y)) return asked;
  const double scale =
      std::min(static_cast<double>(usable.x) / asked.x, static_cast<double>(usable.y) / asked.y);
  return {std::max(1, static_cast<int>(asked.x * scale)), std::max(1, static_cast<int>(asked.y * scale))};
}

Rect GameViewport(Vec2i drawable) {
  const float width = static_cast<float>(drawable.x);
  const float height = static_cast<float>(drawable.y);
  if (height <= 0 || width <= height * kWidestGameAspect) return {0, 0, width, height};
  const float gameWidth = std::round(height * kWidestGameAspect);
  return {std::floor((width - gameWidth) / 2), 0, gameWidth, height};
}

Window::Window(const WindowOptions& options) {
  // Touches come as touches and the mouse as the mouse: neither stands in for the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // An idle game runs beside other work: losing focus must not minimise a full-screen window.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  setenv("LP_NUM_THREADS", kRasteriserThreads, /*overwrite=*/0);
  // Left to itself, the library tries other video drivers when there is no display and may open a window
  // that no one sees; a driver that is asked for by name (the offscreen one) is still taken.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    throw FatalError("No display: set DISPLAY or WAYLAND_DISPLAY");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw FatalError(fmt::format("No display to open a window on: {}", SDL_GetError()));
  }

  Vec2i size = kFallbackSize;
  SDL_Rect usable{};
  const bool display = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (options.size) {
    size = *options.size;
    // An asked size fits the display too: a window larger than it costs memory for pixels no one sees. The
    // offscreen driver has no display to fit, and draws at the size asked.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (display && !(driver && std::string_view(driver) == "offscreen")) {
      const Vec2i fitted = AskedWithinDisplay(size, {usable.w, usable.h});
      if (fitted != size)
        LogWarning("The window of {}x{} is made {}x{} to fit the display", size.x, size.y, fitted.x,
                   fitted.y);
      size = fitted;
    }
  } else if (display) {
    size = FitToDisplay({usable.w, usable.h});
  }

  for (int samples : {options.samples, 0}) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into a picture of its own, with its own depth and stencil, and the window only
    // takes the finished picture: buffers of the window's own would be memory and clearing for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      samples_ = samples;
      break;
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw FatalError(fmt::format("No OpenGL ES 3.0: {}", why));
  }
  SDL_GL_MakeCurrent(window_, context_);
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  const Vec2i drawable = drawableSize();
  LogInfo("Window {}x{} ({}x{} pixels), {}, {} samples{}", size.x, size.y, drawable.x, drawable.y,
          reinterpret_cast<const char*>(glGetString(GL_VERSION)), samples_, vsync_ ? ", vsync" : "");
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2i Window::size() const {
  Vec2i size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

Vec2i Window::drawableSize() const {
  Vec2i size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

float Window::pixelScale() const {
  const Vec2i points = size();
  return points.x > 0 ? static_cast<float>(drawableSize().x) / points.x : 1.f;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace tarnbury
