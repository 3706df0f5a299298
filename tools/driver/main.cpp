// tarnbury-drive: reads a command a line from standard input and answers each with a line of JSON.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "devtools/driver/driver.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "shell/localization.h"

// Checks the text options first, so that a bad one ends with a message and 1 before a game is
// started. Then it passes input lines to the driver until a quit or the end of input.
int main(int argc, char** argv) {
  using namespace tarnbury;
  DriverOptions options;
  std::string now, size;
  CLI::App app{"Plays Tarnbury Motors on a simulated clock, one command a line."};
  app.add_option("--data-dir", options.dataDir, "Folder of the save")->required();
  app.add_option("--seed", options.seed, "Seed of the game's chance");
  app.add_option("--now", now, "Calendar time at start, as 2027-01-04T09:00:00 (UTC)");
  app.add_option("--size", size, "Window size, as 540x960");
  app.add_option("--language", options.language, "Language code");
  app.add_option("--scene", options.scene, "Scene to open first");
  app.add_flag("--skip-tutorials", options.skipTutorials, "Start past the five main tutorials");
  app.add_flag("--render", options.render, "Draw frames, so that shot works");
  CLI11_PARSE(app, argc, argv);

  if (!now.empty()) {
    const auto parsed = ParseUtcTime(now);
    if (!parsed) {
      std::fprintf(stderr, "--now takes a time such as 2027-01-04T09:00:00\n");
      return 1;
    }
    options.now = *parsed;
  }
  // An empty code means the option was not given, and the choice is left to DriverOptions.
  if (!options.language.empty() && !Localization::KnownLanguageCodeOf(options.language)) {
    std::fprintf(stderr, "--language takes one of %s, not \"%s\"\n", Localization::LanguageCodes().c_str(),
                 options.language.c_str());
    return 1;
  }
  if (!size.empty()) {
    int width = 0, height = 0;
    char separator = 0;
    // All three parts must be read: "540x960" gives 3 with 'x' between, while "540" gives 1 and
    // "540*960" fails on the separator.
    if (std::sscanf(size.c_str(), "%d%c%d", &width, &separator, &height) != 3 || separator != 'x' ||
        width <= 0 || height <= 0) {
      std::fprintf(stderr, "--size takes a size such as 540x960\n");
      return 1;
    }
    options.size = {width, height};
  }

  try {
    Driver driver(options);
    // quit() is asked before getline, so that after a quitting command the loop ends without
    // waiting for another line.
    for (std::string line; !driver.quit() && std::getline(std::cin, line);) {
      // std::endl flushes, so a program at the other end of a pipe gets its answer before it sends
      // the next command.
      std::cout << driver.Execute(line).dump() << std::endl;
    }
    // Reached after a quitting command as well as at the end of input.
    driver.Quit();
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
