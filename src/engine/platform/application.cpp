/*
 * Runs the game's main loop on SDL: it turns window system events into input and life events, and
 * calls the hooks for each frame. Run takes the hooks and keeps a pointer to them while it loops;
 * Handle, Deliver and Send depend on that pointer, so they work only during Run. Handle feeds
 * window changes to `cycle_`, whose quit and minimised states steer the loop, and sends input on
 * in drawable pixels. Each turn empties the event queue first, then delivers life events, draws
 * and sleeps for what remains of the frame.
 */
#include "engine/platform/application.h"

#include <SDL.h>

#include <cctype>

#include "engine/platform/frame_pacer.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

// How long a minimised game sleeps between looks at its events.
constexpr int kMinimisedWaitMs = 250;

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // Key names are lower case throughout, so "Left Shift" arrives as "left shift". The cast to
  // unsigned char is needed because std::tolower is undefined for negative values, which bytes of
  // non-ASCII names can be.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::optional<MouseButton> Button(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

Application::Application(const WindowOptions& options) : window_(std::make_unique<Window>(options)) {}

Application::~Application() = default;

// Seconds from an arbitrary start, so only differences between two readings mean anything.
double Application::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Goes through the event queue, so a quit from the game takes the same path as one from the
// system, and the current frame finishes first.
void Application::Quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void Application::Deliver(const std::vector<LifeEvent>& events) {
  for (LifeEvent event : events) {
    if (hooks_->onLifeEvent) hooks_->onLifeEvent(event);
  }
}

void Application::Send(const InputEvent& event) {
  if (hooks_->onInput) hooks_->onInput(event);
}

Vec2 Application::ToPixels(float x, float y) const {
  // Events give window points, while the game works in drawable pixels. At scale 2 the point (100,
  // 50) becomes (200, 100) before FromTopLeft gets it with the height in pixels.
  const float scale = window_->pixelScale();
  return FromTopLeft({x * scale, y * scale}, static_cast<float>(window_->drawableSize().y));
}

int Application::TouchId(long long finger, bool release) {
  auto found = fingers_.find(finger);
  int id = 0;
  if (found != fingers_.end()) {
    id = found->second;
  } else {
    // Takes the smallest free number from 1 up. If fingers 1 and 2 are down and 1 lifts, the next
    // finger becomes 1 while the other keeps 2.
    for (id = 1; std::ranges::any_of(fingers_, [&](const auto& entry) { return entry.second == id; }); ++id) {
    }
    fingers_[finger] = id;
  }
  // Freed only after the id has been read, so the Up event still carries it.
  if (release) fingers_.erase(finger);
  return id;
}

void Application::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Deliver(cycle_.Close());
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Deliver(cycle_.Minimise());
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          Deliver(cycle_.Restore(Now()));
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Marks the next frame's FrameInfo, as the window's old contents may no longer do.
          exposed_ = true;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          Deliver(cycle_.Close());
          break;
        default:
          // Keyboard focus is left alone: an idle game goes on beside other work.
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      // SDL also makes up mouse events from touches; the finger events below already report those,
      // so they would count twice.
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        Send(
            MouseMoveEvent{ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (const auto button = Button(event.button.button)) {
        Send(MouseButtonEvent{
            *button, event.type == SDL_MOUSEBUTTONDOWN,
            ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      }
      break;
    case SDL_MOUSEWHEEL: {
      float steps = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps != 0) Send(WheelEvent{steps});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool up = event.type == SDL_FINGERUP;
      // Finger positions are shares of the window, so they are scaled to points first and ToPixels
      // does the rest: 0.5 of 800 points is 400, or 800 pixels at scale 2.
      const Vec2i points = window_->size();
      const int id = TouchId(static_cast<long long>(event.tfinger.fingerId), up);
      const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                   : up                         ? PointerAction::Up
                                                                : PointerAction::Move;
      Send(TouchEvent{id, action, ToPixels(event.tfinger.x * points.x, event.tfinger.y * points.y)});
      break;
    }
    case SDL_MULTIGESTURE: {
      // The gesture's distance is a share of the window's diagonal.
      const Vec2i pixels = window_->drawableSize();
      // A change of 0.1 in an 800 by 600 drawable is 0.1 * 1000 = 100 pixels.
      Send(PinchEvent{event.mgesture.dDist *
                      std::hypot(static_cast<float>(pixels.x), static_cast<float>(pixels.y))});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends one press and one release, without the system's repeats.
      if (!event.key.repeat) Send(KeyEvent{KeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN});
      break;
    default:
      break;
  }
}

void Application::Run(const Hooks& hooks) {
  hooks_ = &hooks;
  fingers_.clear();
  Deliver(cycle_.Start(Now()));
  const SystemClock machine;
  FramePacer pacer(machine);
  exposed_ = true;
  SDL_Event event;
  while (!cycle_.quit()) {
    if (cycle_.minimised()) {
      // Nothing is drawn and nothing sent: sleep until the window system has news.
      if (SDL_WaitEventTimeout(&event, kMinimisedWaitMs)) Handle(event);
    }
    while (!cycle_.quit() && SDL_PollEvent(&event)) Handle(event);
    // Handling the events may have ended or minimised the game, so both states are looked at again
    // before a frame starts.
    if (cycle_.quit() || cycle_.minimised()) continue;

    pacer.BeginFrame(hooks.targetFrameRate ? hooks.targetFrameRate() : Engine::kDefaultFrameRate);
    const LifeCycle::Frame frame = cycle_.BeginFrame(Now());
    // Held events go out first, then the time away, then this frame's own events, all before
    // onFrame runs.
    Deliver(frame.held);
    if (frame.away > 0 && hooks.onAway) hooks.onAway(frame.away);
    Deliver(frame.events);
    const FrameInfo info{frame.step, window_->drawableSize(), window_->gameViewport(), exposed_};
    // Cleared once the frame has its value, so that an expose event handled later counts for the
    // next frame.
    exposed_ = false;
    if (hooks.onFrame && hooks.onFrame(info)) window_->SwapBuffers();
    // Presenting may not wait for the display (some drivers ignore the swap interval), and a frame that
    // drew nothing does not wait at all: the pacer keeps the loop to the target frame rate, and the machine
    // has other work.
    const double left = pacer.SecondsLeft();
    // SDL_Delay takes whole milliseconds and the cast rounds down: 0.0125 seconds left asks for 12
    // ms. A millisecond or less is not slept at all.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
  hooks_ = nullptr;
}

}  // namespace tarnbury
