/*
 * Argument lists go through Parse to ParseCommandLine, and the variant that comes back holds
 * either a CommandLine to run with or a CommandLineExit with a code and a text. The environment is
 * passed in as a function, so the expected folders do not depend on the machine that runs the
 * tests.
 */
#include "engine/platform/command_line.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

// Like getenv, answers null for a name that is not set.
const char* Environment(const char* name) {
  if (std::string_view(name) == "XDG_DATA_HOME") return "/data";
  if (std::string_view(name) == "HOME") return "/home/player";
  return nullptr;
}

std::variant<CommandLine, CommandLineExit> Parse(std::vector<const char*> arguments,
                                                 EnvironmentLookup environment = Environment) {
  // The first argument is the program's name, as in main, so the tests list only what follows it.
  arguments.insert(arguments.begin(), "tarnbury");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), environment);
}

TEST(CommandLine, ReadsEveryOption) {
  const auto parsed = Parse({"--data-dir", "/saves", "--size", "540x960", "--language", "pt-br", "--debug"});
  // The pointer leads into parsed, which must therefore stay a named variable while line is used.
  const auto* line = std::get_if<CommandLine>(&parsed);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->dataDir, "/saves");
  EXPECT_EQ(line->size, Vec2i(540, 960));
  // The code was given in lower case and comes back in upper case.
  EXPECT_EQ(line->language, "PT-BR");
  EXPECT_TRUE(line->debug);

  const auto plain = std::get<CommandLine>(Parse({}));
  EXPECT_EQ(plain.dataDir, "/data/tarnbury");
  EXPECT_FALSE(plain.size || plain.language || plain.debug);
}

TEST(CommandLine, DefaultDataDirFollowsTheDesktopConvention) {
  EXPECT_EQ(DefaultDataDir(Environment), "/data/tarnbury");
  // Every name but HOME answers with a relative path here; it is passed over, and the folder is
  // built below HOME.
  EXPECT_EQ(DefaultDataDir([](const char* name) -> const char* {
              return std::string_view(name) == "HOME" ? "/home/player" : "relative/ignored";
            }),
            "/home/player/.local/share/tarnbury");
}

TEST(CommandLine, HelpAndVersionExitCleanly) {
  for (const char* flag : {"--help", "--version"}) {
    const auto exit = std::get<CommandLineExit>(Parse({flag}));
    EXPECT_EQ(exit.exitCode, 0) << flag;
    EXPECT_NE(exit.text.find(flag == std::string_view("--help") ? "--data-dir" : "1.0.0"), std::string::npos)
        << flag;
  }
}

TEST(CommandLine, MistakesAreOnePlainLine) {
  // Among these are a missing value, sides that are zero, negative or far too large, and language
  // codes that are too short, hold a digit or end in a dash.
  const std::vector<std::vector<const char*>> mistakes = {
      {"--colour", "red"}, {"--size", "540"},   {"--size", "0x960"},   {"--size", "540x960x2"},
      {"--size"},          {"--language", "E"}, {"--language", "E1"},  {"stray"},
      {"--debug=maybe"},   {"--size", "-5x9"},  {"--language", "EN-"}, {"--size", "99999999x5"}};
  for (const auto& arguments : mistakes) {
    const auto parsed = Parse(arguments);
    const auto* exit = std::get_if<CommandLineExit>(&parsed);
    ASSERT_TRUE(exit) << arguments[0];
    EXPECT_EQ(exit->exitCode, 1) << arguments[0];
    EXPECT_EQ(std::ranges::count(exit->text, '\n'), 1) << exit->text;
    EXPECT_TRUE(exit->text.ends_with("\n")) << exit->text;
  }
}

TEST(CommandLine, ALanguageTheGameLacksIsOneLineThatListsTheOthers) {
  // The function decides whether a code is known, and is asked in upper case; the string is only
  // what the message lists. So PT-BR is accepted though the list shows PT.
  const KnownLanguages languages{[](std::string_view code) { return code == "EN" || code == "PT-BR"; },
                                 "EN PT"};
  auto parse = [&](const char* code) {
    const char* arguments[] = {"tarnbury", "--language", code};
    return ParseCommandLine(3, arguments, Environment, &languages);
  };
  EXPECT_EQ(std::get<CommandLine>(parse("pt-br")).language, "PT-BR");
  const auto exit = std::get<CommandLineExit>(parse("xx"));
  EXPECT_EQ(exit.exitCode, 1);
  // The message quotes the code as it was typed, not in upper case.
  EXPECT_EQ(exit.text, "tarnbury: --language takes one of EN PT, not \"xx\"\n");
}

}  // namespace
}  // namespace tarnbury
