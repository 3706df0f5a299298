#include "app/windowed_game.h"

#include <cstdio>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/clock.h"

namespace tarnbury {

int RunWindowedGame(const WindowOptions& window, SessionOptions options) {
  try {
    Application app(window);
    SystemClock machine;
    SampledClock clock(machine);
    options.clock = &clock;
    options.seed = static_cast<std::uint64_t>(machine.CalendarSeconds() * 1000);
    options.size = app.window().drawableSize();
    GameSession session(options);
    // What the save could not do goes to standard error, one line each, also when the log is quiet (it
    // already holds them when it is not).
    std::size_t told = 0;
    auto tell = [&] {
      const auto& notices = session.store().notices();
      for (; told < notices.size(); ++told) {
        if (!LogEnabled()) std::fprintf(stderr, "%s\n", notices[told].line.c_str());
      }
    };
    tell();
    app.Run({
        .onLifeEvent =
            [&](LifeEvent event) {
              // Returning sees the time it returns at; leaving sees the time of the last frame.
              if (event == LifeEvent::Resume || event == LifeEvent::FocusGained) clock.Sample();
              session.Deliver(event);
            },
        .onAway = [&](double) { clock.Sample(); },
        .onInput = [&](const InputEvent& event) { session.HandleInput(event); },
        .onFrame =
            [&](const FrameInfo& frame) {
              clock.Sample();
              session.SetViewport(frame.drawableSize, frame.viewport);
              session.Frame(frame.step);
              session.Draw();
              tell();
            },
    });
    tell();
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace tarnbury
