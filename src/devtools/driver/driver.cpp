/*
 * Plays the game from text commands on a clock that moves only when told to. Execute splits a line
 * into words, finds the first in a table of handlers that the constructor fills, and returns the
 * handler's JSON. Handlers that need the game to react inject input or life-cycle events and then
 * run frames, and RunFrames moves the clock by one fixed step before each. Commands and pictures
 * count y from the top of the window while the engine counts it from the bottom, so points are
 * turned over on the way in and out. Quitting destroys the session, after which Execute refuses
 * every command.
 */
#include "devtools/driver/driver.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <sstream>

#include "core/properties/global_lookup.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/widgets/ui_events.h"
#include "shell/data/game_data.h"
#include "tutorial/guide_canvas.h"
#include "ui/panels/panel.h"
#include "ui/panels/panel_controller.h"

namespace tarnbury {
namespace {

// The tag that names the camera the player looks through, when there are several.
constexpr std::string_view kMainCameraTag = "MainCamera";
// The finger that the driver's taps, holds and drags use: the mouse's left button plays the same one.
constexpr int kFinger = 0;

using nlohmann::json;

json Ok(json fields = json::object()) {
  fields["ok"] = true;
  return fields;
}

json Failure(std::string_view error) { return {{"ok", false}, {"error", error}}; }

// The whole text must be one finite number: "12px", an empty word, "inf" and "1e999" all give
// nothing.
std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Whole frames in `seconds`, at least one: every gesture takes some time.
long FramesIn(double seconds) { return std::max(1L, std::lround(seconds / Driver::kFrame)); }

// Goes through a whole number, so that the answer shows 271 and not 270.6, and can be given back
// to tap as it is.
json Rounded(float pixel) { return std::lround(pixel); }

// The context that offscreen pictures are drawn in: one hidden window for the life of the process, whatever
// the size of each driver's pictures. It is never closed, because the GL driver keeps internal state until
// the process ends, and closing it early would only unload that driver from under anything still tracking it.
void EnsureOffscreenContext(Vec2i size) {
  // The static's initialiser runs once, so a later driver with another size still gets the window
  // made for the first.
  [[maybe_unused]] static const Window* window = [size] {
    // Drawing needs a context but no display: the offscreen video driver gives one anywhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return new Window({.size = size, .samples = 0});
  }();
}

}  // namespace

std::optional<double> ParseUtcTime(std::string_view text) {
  std::tm parts{};
  // strptime needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  const char* end = strptime(copy.c_str(), "%Y-%m-%dT%H:%M:%S", &parts);
  // Text left after the seconds is refused, so a trailing "Z" makes the whole time invalid.
  if (!end || *end != '\0') return std::nullopt;
  // timegm reads the parts as UTC whatever the machine's time zone: "2027-01-04T09:00:00" gives
  // 1799053200.
  return static_cast<double>(timegm(&parts));
}

// `clock_` starts from `options_.now`, which works because `options_` is declared before it and so
// is already filled.
Driver::Driver(DriverOptions options) : options_(std::move(options)), clock_(options_.now) {
  // The drawing context has to be there before the session that is told to render.
  if (options_.render) EnsureOffscreenContext(options_.size);
  SessionOptions session{.dataDir = options_.dataDir,
                         .clock = &clock_,
                         .seed = options_.seed,
                         .size = options_.size,
                         .language = options_.language,
                         .scene = options_.scene,
                         .skipTutorials = options_.skipTutorials,
                         .render = options_.render};
  session_ = std::make_unique<GameSession>(std::move(session));
  // The start events reach the session before the first frame or command.
  Deliver(lifeCycle_.Start(clock_.RealSeconds()));

  commands_["run"] = [this](const Arguments& args) {
    const auto seconds = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) return Failure("run takes a number of seconds");
    // Rounds to the nearest frame: 0.2 seconds is 6 frames, while 0.01 is none and still succeeds.
    // The gestures use FramesIn instead, which gives at least one.
    RunFrames(std::lround(*seconds / kFrame));
    return Ok();
  };
  commands_["open"] = [this](const Arguments& args) {
    if (args.size() != 1) return Failure("open takes a panel name");
    if (!Panel::Open(args[0])) return Failure(fmt::format("no panel is named \"{}\"", args[0]));
    RunFrames(1);
    return Ok();
  };
  commands_["get"] = [](const Arguments& args) {
    if (args.size() != 1) return Failure("get takes a property name");
    const auto value = GetGlobalProperty(args[0]);
    if (!value) return Failure(fmt::format("no global bool, int, float or double is named \"{}\"", args[0]));
    return Ok({{"value", *value}});
  };
  commands_["set"] = [](const Arguments& args) {
    if (args.size() != 2) return Failure("set takes a property name and a value");
    // The value must be JSON in a single word, such as 1e9 or true; a bare word like yes does not
    // parse and is refused without an exception.
    const json value = json::parse(args[1], nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !SetGlobalProperty(args[0], value)) {
      return Failure(fmt::format("\"{}\" cannot be set to {}", args[0], args[1]));
    }
    // Reads the property back, so the answer tells what it holds now and not merely what was asked
    // for.
    return Ok({{"value", *GetGlobalProperty(args[0])}});
  };
  // A skill's level, value, cost and maximum level.
  commands_["skill"] = [](const Arguments& args) {
    if (args.size() != 1) return Failure("skill takes a skill name");
    const auto skill = SkillAsJson(args[0]);
    if (!skill) return Failure(fmt::format("no skill is named \"{}\"", args[0]));
    return Ok(*skill);
  };
  commands_["stats"] = [this](const Arguments&) {
    Engine& engine = session_->engine();
    long objects = 0;
    // Counts whole trees, roots included, in both the active and the persistent scene.
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
      for (Object* root : scene->roots()) root->ForEachInTree([&](Object&) { ++objects; });
    }
    return Ok({{"frame", engine.time().frameCount}, {"objects", objects}, {"faults", engine.faults()}});
  };
  commands_["away"] = [this](const Arguments& args) {
    const auto seconds = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) return Failure("away takes a number of seconds");
    // No frame runs between the two deliveries: "away 600" moves the clock 600 seconds in one
    // jump, and Restore gets the time after it. The single frame that follows lets the game act on
    // its return.
    Deliver(lifeCycle_.Minimise());
    clock_.Advance(*seconds);
    Deliver(lifeCycle_.Restore(clock_.RealSeconds()));
    RunFrames(1);
    return Ok();
  };
  // Another window takes the keyboard focus for a while; the game stays in view.
  commands_["blur"] = [this](const Arguments& args) {
    const auto seconds = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) return Failure("blur takes a number of seconds");
    // Unlike away, the frames go on while the focus is gone: "blur 1" plays 30 of them before the
    // focus returns.
    Deliver({LifeEvent::FocusLost});
    RunFrames(std::lround(*seconds / kFrame));
    Deliver({LifeEvent::FocusGained});
    RunFrames(1);
    return Ok();
  };
  commands_["quit"] = [this](const Arguments&) {
    Quit();
    return Ok();
  };
  AddInputCommands();
  AddViewCommands();
}

void Driver::AddInputCommands() {
  commands_["tap"] = [this](const Arguments& args) {
    const auto at = args.size() == 2 ? WindowPoint(args[0], args[1]) : std::nullopt;
    if (!at)
      return Failure(fmt::format("tap takes X Y inside the {}x{} window", options_.size.x, options_.size.y));
    // Press and release fall in separate frames, so the game gets to run with the finger down
    // before it is lifted.
    Inject(TouchEvent{kFinger, PointerAction::Down, *at});
    RunFrames(1);
    Inject(TouchEvent{kFinger, PointerAction::Up, *at});
    RunFrames(1);
    return Ok();
  };
  commands_["hold"] = [this](const Arguments& args) {
    const auto at = args.size() == 3 ? WindowPoint(args[0], args[1]) : std::nullopt;
    const auto seconds = args.size() == 3 ? ParseNumber(args[2]) : std::nullopt;
    if (!at || !seconds || *seconds < 0)
      return Failure(fmt::format("hold takes X Y inside the {}x{} window and a number of seconds",
                                 options_.size.x, options_.size.y));
    Inject(TouchEvent{kFinger, PointerAction::Down, *at});
    // A hold of 0 seconds still keeps the finger down for one frame.
    RunFrames(FramesIn(*seconds));
    Inject(TouchEvent{kFinger, PointerAction::Up, *at});
    RunFrames(1);
    return Ok();
  };
  commands_["drag"] = [this](const Arguments& args) {
    const auto from = args.size() == 5 ? WindowPoint(args[0], args[1]) : std::nullopt;
    const auto to = args.size() == 5 ? WindowPoint(args[2], args[3]) : std::nullopt;
    const auto seconds = args.size() == 5 ? ParseNumber(args[4]) : std::nullopt;
    if (!from || !to || !seconds || *seconds < 0)
      return Failure(fmt::format("drag takes X1 Y1 X2 Y2 inside the {}x{} window and a number of seconds",
                                 options_.size.x, options_.size.y));
    Inject(TouchEvent{kFinger, PointerAction::Down, *from});
    RunFrames(1);
    // The finger moves an even step each frame, as a steady hand does, and lets go where it stopped.
    const long frames = FramesIn(*seconds);
    // Starts at 1 because the press has already put the finger at the start. A drag of 0.1 seconds
    // takes 3 frames, with the finger at one third, two thirds and then the whole of the way.
    for (long i = 1; i <= frames && !quit_; ++i) {
      Inject(TouchEvent{kFinger, PointerAction::Move, *from + (*to - *from) * (float(i) / float(frames))});
      RunFrames(1);
    }
    Inject(TouchEvent{kFinger, PointerAction::Up, *to});
    RunFrames(1);
    return Ok();
  };
  commands_["wheel"] = [this](const Arguments& args) {
    const auto steps = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    if (!steps) return Failure("wheel takes a number of steps");
    // The wheel has no place of its own: it turns where the pointer last was.
    Inject(MouseMoveEvent{lastPointer_});
    // Sent after the pointer move, so that the turn applies at that place. Before any touch the
    // place is the bottom left corner, 0,0.
    Inject(WheelEvent{static_cast<float>(*steps)});
    RunFrames(1);
    return Ok();
  };
  commands_["key"] = [this](const Arguments& args) {
    if (args.empty()) return Failure("key takes a key name, such as space or escape");
    // Names may have spaces ("left shift"); the engine knows them in lower case.
    std::string name = args.front();
    for (std::size_t i = 1; i < args.size(); ++i) name += " " + args[i];
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    // As with a tap, a frame runs between key down and key up.
    Inject(KeyEvent{name, true});
    RunFrames(1);
    Inject(KeyEvent{name, false});
    RunFrames(1);
    return Ok();
  };
}

void Driver::AddViewCommands() {
  commands_["screen"] = [this](const Arguments&) { return Screen(); };
  commands_["look"] = [this](const Arguments& args) {
    if (args.size() != 1) return Failure("look takes the path of an object");
    Engine& engine = session_->engine();
    const Object* object = engine.FindByPath(args[0]);
    if (!object) return Failure(fmt::format("there is no active object at \"{}\"", args[0]));
    Camera* camera = MainCamera();
    if (!camera) return Failure("there is no camera to look through");
    Transform& eye = camera->object().transform();
    Object* rigObject = camera->object().parent();
    // Moving the parent carries the camera along and leaves its local placement alone; a camera
    // without a parent is moved itself.
    Transform& rig = rigObject ? rigObject->transform() : eye;
    // The rig slides over the ground, keeping its height, until the view's centre line meets the object.
    // There are no camera limits yet: the lot's camera controller will bring them.
    const Vec3 target = object->transform().position();
    const Vec3 from = eye.position(), along = eye.forward();
    Vec3 shift = target - from;
    if (std::abs(along.y) > 1e-4f) {
      // Takes off the way along the view line down to the target's height. With the eye at (0, 10,
      // 0) looking along (0, -0.6, 0.8) and the target at (5, 0, 20), the line meets height 0 at
      // (0, 0, 13.33), which leaves a shift of (5, 0, 6.67).
      shift -= along * ((target.y - from.y) / along.y);
    } else {
      // A nearly level line would divide by almost zero above. Here only the part along the view
      // is taken off, so the rig slides sideways until the object is straight ahead.
      shift -= along * glm::dot(shift, along);
    }
    // The level case can leave a difference in height, which must not lift or lower the rig.
    shift.y = 0;
    rig.SetPosition(rig.position() + shift);
    return Ok();
  };
  commands_["shot"] = [this](const Arguments& args) {
    if (!session_->device()) return Failure("shot needs --render");
    if (args.size() != 1) return Failure("shot takes the name of a PNG file");
    // Drawn before saving, so that the file shows the game as it stands after the last command. No
    // frame runs and the clock stays put.
    const std::optional<RenderStats> stats = Draw();
    if (!session_->device()->SavePng(args[0])) return Failure(fmt::format("could not write \"{}\"", args[0]));
    return Ok({{"triangles", stats->triangles}, {"drawCalls", stats->drawCalls}});
  };
}

std::optional<Vec2> Driver::WindowPoint(const std::string& x, const std::string& y) const {
  const auto px = ParseNumber(x), py = ParseNumber(y);
  if (!px || !py) return std::nullopt;
  const Vec2 point{static_cast<float>(*px), static_cast<float>(*py)};
  // Tested while the point still counts from the top left, the way the command gave it.
  if (!Rect{0, 0, float(options_.size.x), float(options_.size.y)}.Contains(point)) return std::nullopt;
  // In a window 960 high, a y of 100 from the top becomes 860 from the bottom.
  return FromTopLeft(point, static_cast<float>(options_.size.y));
}

// Every touch, the release included, moves the place that wheel uses later; mouse moves injected
// here do not.
void Driver::Inject(const InputEvent& event) {
  if (const auto* touch = std::get_if<TouchEvent>(&event)) lastPointer_ = touch->position;
  session_->HandleInput(event);
}

std::optional<RenderStats> Driver::Draw() {
  if (!session_->device()) return std::nullopt;
  return session_->Draw();
}

// The first camera with the tag wins, then the first that draws to the window. Null when there is
// neither, which callers must check.
Camera* Driver::MainCamera() const {
  Camera* first = nullptr;
  for (Camera* camera : session_->engine().Service<Renderer>().cameras()) {
    // Cameras that draw into pictures (icons, a model in a panel) are no view of the lot.
    if (camera->target) continue;
    if (camera->object().CompareTag(kMainCameraTag)) return camera;
    if (!first) first = camera;
  }
  return first;
}

// Describes the current moment without running a frame. Colliders come with their tap position, so
// a script can pick a target from the answer and tap it.
json Driver::Screen() const {
  Engine& engine = session_->engine();
  const UiEvents& ui = engine.Service<UiEvents>();
  json buttons = json::array();
  for (const ReachableControl& control : ui.ReachableControls()) {
    buttons.push_back({{"path", control.path},
                       {"x", Rounded(control.center.x)},
                       {"y", Rounded(control.center.y)},
                       {"text", control.text},
                       {"enabled", control.enabled}});
  }
  json texts = json::array();
  for (const ShownText& text : ui.ShownTexts())
    texts.push_back({{"path", text.path},
                     {"text", text.text},
                     {"overflow", text.overflow},
                     {"missingGlyphs", text.missingGlyphs}});

  json targets = json::array();
  const Camera* camera = MainCamera();
  const Vec2 window(options_.size);
  for (const Collider* collider : engine.FindAllByType<Collider>()) {
    const Object& object = collider->object();
    const int layer = object.layer();
    // Leaves out colliders that are switched off and those on the two layers that are no targets
    // in the world.
    if (!collider->isActiveAndEnabled() || layer == kIgnoreRaycastLayer || layer == kUiLayer) continue;
    json target{{"path", object.path()},
                {"layer", LayerToName(layer).empty() ? std::to_string(layer) : LayerToName(layer)},
                {"tag", object.tag()},
                {"x", nullptr},
                {"y", nullptr},
                {"visible", false}};
    // Without a camera the target is still listed, with null for x and y and not visible.
    if (camera) {
      const Vec3 screen = camera->WorldToScreenPoint(collider->bounds().center);
      // Stays in the engine's count from the bottom for the tests below; only the reported y is
      // turned over, so 260 in a window 960 high goes out as 700.
      const Vec2 pixel{screen.x, screen.y};
      target["x"] = Rounded(pixel.x);
      target["y"] = Rounded(window.y - pixel.y);
      // Visible means a tap there would reach it: in front of the camera, in the window, not under the
      // interface.
      target["visible"] =
          screen.z > 0 && Rect{0, 0, window.x, window.y}.Contains(pixel) && !ui.BlocksPoint(pixel);
    }
    targets.push_back(std::move(target));
  }
  json panels = json::array();
  // Looked up, not made: a scene without panels has no controller.
  if (const auto* controller = session_->engine().FindByType<PanelController>()) {
    for (const Panel* panel : controller->OpenPanels()) panels.push_back(panel->object().name());
  }
  json highlights = json::array();
  // Gives the centre of each rectangle, not its corner, with its size.
  for (const Rect& rect : GuideCanvas::ShownHighlightRects()) {
    highlights.push_back({{"x", Rounded(rect.center().x)},
                          {"y", Rounded(window.y - rect.center().y)},
                          {"w", Rounded(rect.width)},
                          {"h", Rounded(rect.height)}});
  }
  return Ok({{"panels", std::move(panels)},
             {"buttons", std::move(buttons)},
             {"texts", std::move(texts)},
             {"targets", std::move(targets)},
             {"highlights", std::move(highlights)}});
}

// A driver that is simply dropped still closes the game first, as the quit command does.
Driver::~Driver() { Quit(); }

void Driver::Quit() {
  // A second call must stop here, because the session is gone and Deliver would use a null
  // pointer.
  if (quit_) return;
  // The closing events need the session, so they go out before it is destroyed.
  Deliver(lifeCycle_.Close());
  quit_ = true;
  session_.reset();
}

void Driver::Deliver(const std::vector<LifeEvent>& events) {
  for (const LifeEvent event : events) session_->Deliver(event);
}

// Zero or fewer frames do nothing, and a quit ends the loop early.
void Driver::RunFrames(long frames) {
  for (long i = 0; i < frames && !quit_; ++i) {
    // The clock moves first, since BeginFrame works from the new time. Its held events go out
    // before its new ones, and both before the frame is stepped.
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
  // The handlers use the session without checking it, so nothing may reach them after a quit.
  if (quit_) return Failure("the game has quit");
  const auto command = commands_.find(name);
  if (command == commands_.end()) return Failure(fmt::format("unknown command \"{}\"", name));
  // Unknown commands are not recorded, but one that then fails on its arguments is, because this
  // comes before they are looked at.
  if (onCommand) onCommand(line);
  Arguments args;
  // Any run of spaces parts two words and there is no quoting, so an argument cannot hold a space;
  // key joins its words again itself.
  for (std::string word; words >> word;) args.push_back(word);
  try {
    return command->second(args);
  } catch (const std::exception& error) {
    // An exception becomes an ordinary failed answer and the driver goes on, but whatever the
    // command did before it threw remains done.
    return Failure(error.what());
  }
}

}  // namespace tarnbury
