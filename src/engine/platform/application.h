// The desktop run loop: owns the window, turns the window system's events into input and life-cycle events,
// and runs a frame at a time until the game quits.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/platform/input_event.h"
#include "engine/platform/life_cycle.h"
#include "engine/platform/window.h"

union SDL_Event;

namespace tarnbury {

struct FrameInfo {
  // The real delta, capped, leaving out time spent paused.
  double step = 0;
  Vec2i drawableSize;
  Rect viewport;
  // The window's picture was lost (uncovered, or shown again) since the last frame: draw it afresh.
  bool exposed = false;
};

class Application {
 public:
  struct Hooks {
    // Pause and focus arrive as LifeEvent values; the last is Quit, after which Run returns.
    std::function<void(LifeEvent)> onLifeEvent;
    // The machine slept for this long: move the real and calendar clocks on. Called between the pause and the
    // resume that stand for the sleep.
    std::function<void(double seconds)> onAway;
    std::function<void(const InputEvent&)> onInput;
    // Update and draw one frame; returns whether it drew, and the buffers are swapped only then, so that a
    // frame in which nothing changed leaves the last picture standing.
    std::function<bool(const FrameInfo&)> onFrame;
    // Frames a second to aim at; without it, the engine's default.
    std::function<int()> targetFrameRate;
  };

  // Throws FatalError when there is no display or no OpenGL ES 3.0.
  explicit Application(const WindowOptions& options);
  ~Application();

  // Runs until the window is closed, SIGINT or SIGTERM arrives, or Quit is called.
  void Run(const Hooks& hooks);
  // Closes as the window's close button does, at the next pump.
  void Quit();

  Window& window() { return *window_; }

 private:
  void Handle(const SDL_Event& event);
  void Deliver(const std::vector<LifeEvent>& events);
  void Send(const InputEvent& event);
  Vec2 ToPixels(float x, float y) const;
  int TouchId(long long finger, bool release);
  double Now() const;

  std::unique_ptr<Window> window_;
  LifeCycle cycle_;
  const Hooks* hooks_ = nullptr;
  bool exposed_ = true;
  // Fingers get small ids from 1, reused once lifted; touch 0 is the mouse.
  std::map<long long, int> fingers_;
};

}  // namespace tarnbury
