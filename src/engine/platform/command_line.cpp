/*
 * Turns argv into either a CommandLine to run with or a CommandLineExit holding the text and code
 * to leave with; nothing here prints or exits by itself. CLI11 sorts the options into plain
 * strings, then the size and the language go through their own parsers, and the first one refused
 * ends the reading with a one-line message. The default data folder comes from environment
 * variables, read through a function that the caller can replace.
 */
#include "engine/platform/command_line.h"

#include <pwd.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdlib>

#include "engine/base/assets.h"

namespace tarnbury {
namespace {

constexpr const char* kProgram = "tarnbury";
constexpr const char* kVersion = "Tarnbury Motors 1.0.0";
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not all digits.
std::optional<Vec2i> ParseSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<int> {
    // Signs and spaces are refused, and five digits at most (99999) keep std::stoi from
    // overflowing and throwing.
    if (digits.empty() || digits.size() > 5 ||
        !std::ranges::all_of(digits, [](char c) { return std::isdigit(c); })) {
      return std::nullopt;
    }
    return std::stoi(std::string(digits));
  };
  const auto width = number(std::string_view(text).substr(0, x));
  const auto height = number(std::string_view(text).substr(x + 1));
  if (!width || !height) return std::nullopt;
  if (std::min(*width, *height) < kMinSide || std::max(*width, *height) > kMaxSide) return std::nullopt;
  return Vec2i{*width, *height};
}

// Two or three letters, with an optional region after a hyphen: EN, PT-BR, ZH-HANS.
std::optional<std::string> ParseLanguage(std::string text) {
  const auto hyphen = text.find('-');
  // Without a hyphen `hyphen` is npos, so the base is the whole text.
  const std::string_view base = std::string_view(text).substr(0, hyphen);
  auto letters = [](std::string_view part) {
    return std::ranges::all_of(part, [](char c) { return std::isalpha(c); });
  };
  if (base.size() < 2 || base.size() > 3 || !letters(base)) return std::nullopt;
  if (hyphen != std::string::npos) {
    const std::string_view region = std::string_view(text).substr(hyphen + 1);
    if (region.size() < 2 || region.size() > 4 || !letters(region)) return std::nullopt;
  }
  // Upper case is the form that CommandLine promises and that the list of known languages is asked
  // about: "pt-br" becomes "PT-BR".
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Trailing spaces go too, including those that were newlines, so that the caller can add exactly
// one newline at the end.
std::string OneLine(std::string text) {
  std::ranges::replace(text, '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::filesystem::path DefaultDataDir(EnvironmentLookup environment) {
  if (!environment) environment = [](const char* name) -> const char* { return std::getenv(name); };
  // A relative XDG_DATA_HOME is to be ignored.
  if (const char* data = environment("XDG_DATA_HOME"); data && data[0] == '/') {
    return std::filesystem::path(data) / kProgram;
  }
  std::filesystem::path home;
  // An empty HOME counts as unset, and the user's entry in the password database is asked instead.
  if (const char* value = environment("HOME"); value && value[0]) {
    home = value;
  } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
    home = user->pw_dir;
  }
  return home / ".local" / "share" / kProgram;
}

std::variant<CommandLine, CommandLineExit> ParseCommandLine(int argc, const char* const* argv,
                                                            EnvironmentLookup environment,
                                                            const KnownLanguages* languages) {
  CLI::App app("Tarnbury Motors: run a car dealership, one idle tap at a time.", kProgram);
  std::string dataDir, size, language;
  bool debug = false;
  // The help text names the real default folder, so it is worked out here even when --data-dir is
  // given.
  app.add_option("--data-dir", dataDir,
                 "Folder of the saved game (default: " + DefaultDataDir(environment).string() + ")");
  app.add_option("--size", size, "Window size in pixels, such as 540x960");
  app.add_option("--language", language, "Language code, such as EN");
  app.add_flag("--debug", debug, "Log everything, and turn on the test keys");
  app.set_version_flag("--version", kVersion);
  // CLI11 reports --help and --version by throwing. Both exceptions derive from ParseError, so
  // their handlers must stand before it, or asking for help would end with code 1.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandLineExit{0, app.help()};
  } catch (const CLI::CallForVersion&) {
    return CommandLineExit{0, std::string(kVersion) + "\n"};
  } catch (const CLI::ParseError& error) {
    return CommandLineExit{1, OneLine(fmt::format("{}: {} (try --help)", kProgram, error.what())) + "\n"};
  }

  CommandLine line;
  line.debug = debug;
  line.dataDir = dataDir.empty() ? DefaultDataDir(environment) : std::filesystem::path(dataDir);
  if (!size.empty()) {
    line.size = ParseSize(size);
    if (!line.size) {
      return CommandLineExit{
          1, fmt::format("{}: --size takes WIDTHxHEIGHT, each {} to {} pixels, not \"{}\"\n", kProgram,
                         kMinSide, kMaxSide, size)};
    }
  }
  if (!language.empty()) {
    line.language = ParseLanguage(language);
    if (!line.language) {
      return CommandLineExit{1, fmt::format("{}: --language takes a code such as EN or PT-BR, not \"{}\"\n",
                                            kProgram, language)};
    }
    // The test for `has` matters because calling an empty std::function throws. The upper-cased
    // code is looked up, but the message quotes what the player typed.
    if (languages && languages->has && !languages->has(*line.language)) {
      return CommandLineExit{1, fmt::format("{}: --language takes one of {}, not \"{}\"\n", kProgram,
                                            languages->codes, language)};
    }
  }
  return line;
}

}  // namespace tarnbury
