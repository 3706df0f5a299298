// tarnbury: the game on the desktop.
#include <cstdio>
#include <variant>

#include "app/game_session.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/command_line.h"
#include "engine/scene/engine.h"

int main(int argc, char** argv) {
  using namespace tarnbury;
  const auto parsed = ParseCommandLine(argc, argv);
  if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
    std::fprintf(exit->exitCode == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
    return exit->exitCode;
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  SetLogEnabled(line.debug);
  try {
    Application app({.size = line.size});
    SystemClock machine;
    SampledClock clock(machine);
    GameSession session({.dataDir = line.dataDir,
                         .clock = &clock,
                         .seed = static_cast<std::uint64_t>(machine.CalendarSeconds() * 1000),
                         .size = app.window().drawableSize(),
                         .language = line.language.value_or(""),
                         .debug = line.debug,
                         .sound = true,
                         .render = true});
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
            },
    });
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
