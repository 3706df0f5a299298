// tarnbury-late-game: plays a save far into the game (six areas, a renovation, businesses, wharf, cards and
// an investment) into a folder, for the tests to keep.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "devtools/endurance/late_game.h"
#include "engine/base/assets.h"

int main(int argc, char** argv) {
  using namespace tarnbury;
  std::filesystem::path folder;
  CLI::App app{"Makes a late-game save of Tarnbury Motors."};
  app.add_option("--data-dir", folder, "Folder for the save; it must not hold one yet")->required();
  CLI11_PARSE(app, argc, argv);
  if (std::filesystem::exists(folder / "prefs.db")) {
    std::fprintf(stderr, "%s already holds a save\n", folder.c_str());
    return 1;
  }
  try {
    const std::vector<std::string> problems = MakeLateGameSave(folder);
    for (const std::string& problem : problems) std::printf("PROBLEM %s\n", problem.c_str());
    std::printf("%s\n", problems.empty() ? "made" : "FAILED");
    return problems.empty() ? 0 : 1;
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
