// The game's one window and its OpenGL ES 3.0 context. Window and context are made here and nowhere else;
// the renderer draws into the context that this makes current.
#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"

struct SDL_Window;

namespace tarnbury {

// The game's shape: portrait 9:16, and never wider than 3:4 (beyond that it stands between bars).
inline constexpr float kGameAspect = 9.f / 16;
inline constexpr float kWidestGameAspect = 3.f / 4;

// The size a window opens at, 9:16 and as tall as fits in `usable` (the display less its panels).
Vec2i FitToDisplay(Vec2i usable);
// An asked window size, shrunk in proportion where it is larger than the usable display.
Vec2i AskedWithinDisplay(Vec2i asked, Vec2i usable);
// Where the game draws in a drawable of that size, in pixels from the bottom left: all of it, or, when it is
// wider than 3:4, a centred 3:4 column between bars.
Rect GameViewport(Vec2i drawable);

struct WindowOptions {
  // Without a size, the window fits the display.
  std::optional<Vec2i> size;
  std::string title = "Tarnbury Motors";
  // Multisampling of the window's own framebuffer; dropped when the driver cannot give it. The renderer
  // multisamples a frame of its own and only copies it here, so the window needs none.
  int samples = 0;
};

class Window {
 public:
  // Throws FatalError when there is no display, or no OpenGL ES 3.0.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // In the window system's units, which a high-density display scales.
  Vec2i size() const;
  // In pixels: what is drawn and where input lands.
  Vec2i drawableSize() const;
  float pixelScale() const;
  Rect gameViewport() const { return GameViewport(drawableSize()); }
  // Whether presenting waits for the display, so that the loop need not pace itself.
  bool vsync() const { return vsync_; }
  int samples() const { return samples_; }

  void SwapBuffers();
  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  int samples_ = 0;
};

}  // namespace tarnbury
