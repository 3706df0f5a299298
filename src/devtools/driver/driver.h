// The test driver: the whole game on a simulated clock, played one command line at a time through its real
// input path, each command answered by one line of JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "engine/platform/input_event.h"
#include "engine/render/painter.h"
#include "engine/scene/clock.h"

namespace tarnbury {

class Camera;

struct DriverOptions {
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  // Calendar seconds at start.
  double now = 1799053200;  // 2027-01-04T09:00:00Z
  Vec2i size{540, 960};
  std::string language = "EN";
  std::string scene;
  bool skipTutorials = false;
  bool render = false;
};

class Driver {
 public:
  static constexpr double kFrame = 1.0 / 30;

  explicit Driver(DriverOptions options);
  ~Driver();

  // Runs one command line; the answer carries "ok" and, on failure, "error".
  nlohmann::json Execute(std::string_view line);
  // Hears each known command line just before it runs: a record that plays again through tarnbury-drive.
  std::function<void(std::string_view line)> onCommand;
  bool quit() const { return quit_; }
  // Closes as the window's close button does; later commands are refused.
  void Quit();

  GameSession& session() { return *session_; }
  ManualClock& clock() { return clock_; }
  // Advances whole frames.
  void RunFrames(long frames);
  // Hands an event to the game as the window would: positions are window pixels from the bottom left.
  void Inject(const InputEvent& event);
  // Draws the current frame offscreen; nothing without --render.
  std::optional<RenderStats> Draw();

 private:
  using Arguments = std::vector<std::string>;
  using Command = std::function<nlohmann::json(const Arguments&)>;

  void Deliver(const std::vector<LifeEvent>& events);
  void AddInputCommands();
  void AddViewCommands();
  // A point given from the top left, inside the window, as the engine counts it; nothing when outside.
  std::optional<Vec2> WindowPoint(const std::string& x, const std::string& y) const;
  Camera* MainCamera() const;
  nlohmann::json Screen() const;

  DriverOptions options_;
  ManualClock clock_;
  LifeCycle lifeCycle_;
  std::unique_ptr<GameSession> session_;
  std::map<std::string, Command, std::less<>> commands_;
  // Where the finger last touched, where the wheel turns.
  Vec2 lastPointer_{0};
  bool quit_ = false;
};

// "2027-01-04T09:00:00" (UTC) as calendar seconds; nothing for any other form.
std::optional<double> ParseUtcTime(std::string_view text);

}  // namespace tarnbury
