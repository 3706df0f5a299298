// One running game: its engine, its save and the services of the frame loop, as both the desktop program
// and the driver start it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/platform/life_cycle.h"

namespace tarnbury {

class Clock;
class Engine;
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
};

class GameSession {
 public:
  // The scene that opens when no other is asked for.
  static constexpr const char* kFirstScene = "StreetCorner";

  // Throws FatalError when the save cannot be opened or the scene does not exist.
  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Runs one frame of `realDelta` seconds; the save commits what the frame wrote at its end.
  void Frame(double realDelta);
  // Passes a life-cycle event on to the game; pausing and quitting sync the save.
  void Deliver(LifeEvent event);

  Engine& engine() const { return *engine_; }
  PreferenceStore& store() const;
  const SessionOptions& options() const { return options_; }

 private:
  SessionOptions options_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tarnbury
