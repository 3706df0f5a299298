// One running game: its engine, its save and the services of the frame loop, as both the desktop program
// and the driver start it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/platform/input_event.h"
#include "engine/platform/life_cycle.h"
#include "engine/render/painter.h"

namespace tarnbury {

class Clock;
class Engine;
class FontTextLayouter;
class GraphicsDevice;
class PreferenceStore;

struct SessionOptions {
  std::filesystem::path dataDir;
  // The engine's clock; nullptr runs on the machine's.
  Clock* clock = nullptr;
  std::optional<std::uint64_t> seed;
  // The window, or the driver's pretend window, in pixels.
  Vec2i size{540, 960};
  std::string language;
  // The scene to open first; empty opens the game's own first scene.
  std::string scene;
  bool debug = false;
  bool skipTutorials = false;
  // Opens the sound device; the driver and tests stay silent.
  bool sound = false;
  // Draws on the GL context that is current when the session starts. Without it the session only measures
  // its texts and draws nothing.
  bool render = false;
};

class GameSession {
 public:
  // The scene that opens when no other is asked for.
  static constexpr const char* kFirstScene = "Splash";

  // Throws FatalError when the save cannot be opened, the scene does not exist, the fonts are missing, or
  // `render` is set without a current GL context.
  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Runs one frame of `realDelta` seconds; the save commits what the frame wrote at its end.
  void Frame(double realDelta);
  // Passes a life-cycle event on to the game; pausing and quitting sync the save.
  void Deliver(LifeEvent event);
  // Window input (pixels from the bottom left of the window) for the engine's input and the interface; the
  // interface sees it in the game's area. The left button is pointer 0, touches keep their ids.
  void HandleInput(const InputEvent& event);

  // Where the game stands in the window: `gameArea` of a `drawable` in pixels, from the bottom left, the rest
  // being bars. Cameras, canvases and input follow it, and Draw shows its picture there. Until it is called
  // the game fills a window of the session's size and Draw only makes a picture to read back.
  void SetViewport(Vec2i drawable, Rect gameArea);
  // Draws the frame as it stands after Frame: the cameras, then each canvas's draw list in draw order.
  // Needs `render`; without it, draws nothing and returns zero cost.
  RenderStats Draw();
  // The device drawn on, whose last picture ReadPixels and SavePng give; nullptr without `render`.
  GraphicsDevice* device() const { return device_.get(); }

  Engine& engine() const { return *engine_; }
  PreferenceStore& store() const;
  const SessionOptions& options() const { return options_; }

 private:
  SessionOptions options_;
  // Declared before the engine so that it outlives it: the engine's meshes and textures live on it.
  std::unique_ptr<GraphicsDevice> device_;
  std::unique_ptr<Engine> engine_;
  FontTextLayouter* layouter_ = nullptr;
  Vec2i drawable_{0};
  Rect gameArea_{0, 0, 0, 0};
  // Whether the picture goes to the window, or is kept for read-back alone.
  bool shown_ = false;
  // Where the mouse was last seen, for the wheel, which has no position of its own.
  Vec2 mouse_{0};
};

}  // namespace tarnbury
