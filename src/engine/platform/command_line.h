// The game's command line: what it asks for, read into one value.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/math.h"

namespace tarnbury {

struct CommandLine {
  std::filesystem::path dataDir;
  // The window's size in pixels; without it the window fits the display.
  std::optional<Vec2i> size;
  // An upper-case language code such as "EN"; without it the system's language is used.
  std::optional<std::string> language;
  bool debug = false;
};

// What to do instead of running: print `text` (to standard output when `exitCode` is 0, else standard error)
// and exit.
struct CommandLineExit {
  int exitCode = 0;
  std::string text;
};

// The languages the game has: whether a code names one, and their codes, listed when --language names
// another.
struct KnownLanguages {
  std::function<bool(std::string_view code)> has;
  std::string codes;
};

// `environment` looks up a variable (getenv by default), so that tests choose the default data folder.
// Without `languages`, any well-formed code is taken.
using EnvironmentLookup = const char* (*)(const char*);
std::variant<CommandLine, CommandLineExit> ParseCommandLine(int argc, const char* const* argv,
                                                            EnvironmentLookup environment = nullptr,
                                                            const KnownLanguages* languages = nullptr);

// $XDG_DATA_HOME/tarnbury, or ~/.local/share/tarnbury.
std::filesystem::path DefaultDataDir(EnvironmentLookup environment = nullptr);

}  // namespace tarnbury
