// tarnbury: the game on the desktop.
#include <cstdio>
#include <variant>

#include "app/windowed_game.h"
#include "engine/base/log.h"
#include "engine/platform/command_line.h"
#include "shell/localization.h"

int main(int argc, char** argv) {
  using namespace tarnbury;
  // The parser is handed the game's own language test and list of codes, so it needs no knowledge
  // of Localization.
  const KnownLanguages languages{
      [](std::string_view code) { return Localization::KnownLanguageCodeOf(code).has_value(); },
      Localization::LanguageCodes()};
  const auto parsed = ParseCommandLine(argc, argv, nullptr, &languages);
  if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
    // A requested exit prints to standard output, a failed one to standard error.
    std::fprintf(exit->exitCode == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
    return exit->exitCode;
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  // Set before the session exists, so its start-up messages already follow the flag.
  SetLogEnabled(line.debug);
  // Clock, seed and session size are left out because RunWindowedGame fills them in.
  return RunWindowedGame({.size = line.size}, {.dataDir = line.dataDir,
                                               .language = line.language.value_or(""),
                                               .debug = line.debug,
                                               .sound = true,
                                               .render = true});
}
