#include "devtools/driver/driver.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <sstream>

#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

using nlohmann::json;

json Ok(json fields = json::object()) {
  fields["ok"] = true;
  return fields;
}

json Failure(std::string_view error) { return {{"ok", false}, {"error", error}}; }

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ParseUtcTime(std::string_view text) {
  std::tm parts{};
  const std::string copy(text);
  const char* end = strptime(copy.c_str(), "%Y-%m-%dT%H:%M:%S", &parts);
  if (!end || *end != '\0') return std::nullopt;
  return static_cast<double>(timegm(&parts));
}

Driver::Driver(DriverOptions options) : options_(std::move(options)), clock_(options_.now) {
  SessionOptions session{.dataDir = options_.dataDir,
                         .clock = &clock_,
                         .seed = options_.seed,
                         .size = options_.size,
                         .language = options_.language,
                         .scene = options_.scene,
                         .skipTutorials = options_.skipTutorials};
  session_ = std::make_unique<GameSession>(std::move(session));
  Deliver(lifeCycle_.Start(clock_.RealSeconds()));

  commands_["run"] = [this](const Arguments& args) {
    const auto seconds = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) return Failure("run takes a number of seconds");
    RunFrames(std::lround(*seconds / kFrame));
    return Ok();
  };
  commands_["stats"] = [this](const Arguments&) {
    Engine& engine = session_->engine();
    long objects = 0;
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
      for (Object* root : scene->roots()) root->ForEachInTree([&](Object&) { ++objects; });
    }
    return Ok({{"frame", engine.time().frameCount}, {"objects", objects}, {"faults", engine.faults()}});
  };
  commands_["away"] = [this](const Arguments& args) {
    const auto seconds = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) return Failure("away takes a number of seconds");
    Deliver(lifeCycle_.Minimise());
    clock_.Advance(*seconds);
    Deliver(lifeCycle_.Restore(clock_.RealSeconds()));
    RunFrames(1);
    return Ok();
  };
  commands_["quit"] = [this](const Arguments&) {
    Quit();
    return Ok();
  };
}

Driver::~Driver() { Quit(); }

void Driver::Quit() {
  if (quit_) return;
  Deliver(lifeCycle_.Close());
  quit_ = true;
  session_.reset();
}

void Driver::Deliver(const std::vector<LifeEvent>& events) {
  for (const LifeEvent event : events) session_->Deliver(event);
}

void Driver::RunFrames(long frames) {
  for (long i = 0; i < frames && !quit_; ++i) {
    clock_.Advance(kFrame);
    const LifeCycle::Frame frame = lifeCycle_.BeginFrame(clock_.RealSeconds());
    Deliver(frame.held);
    Deliver(frame.events);
    session_->Frame(frame.step);
  }
}

json Driver::Execute(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string name;
  words >> name;
  if (name.empty()) return Failure("empty command");
  if (quit_) return Failure("the game has quit");
  const auto command = commands_.find(name);
  if (command == commands_.end()) return Failure(fmt::format("unknown command \"{}\"", name));
  Arguments args;
  for (std::string word; words >> word;) args.push_back(word);
  try {
    return command->second(args);
  } catch (const std::exception& error) {
    return Failure(error.what());
  }
}

}  // namespace tarnbury
