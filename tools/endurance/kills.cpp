// tarnbury-kills: kills a running game with SIGKILL at random moments while it plays and buys, and checks
// that each restart finds a whole save with every purchase the game had reported.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "devtools/endurance/kill_play.h"

// Returns 0 only when the report lists no problem, so a script can go by the exit code.
int main(int argc, char** argv) {
  using namespace tarnbury;
  namespace fs = std::filesystem;
  KillPlayOptions options;
  // /proc/self/exe links to this running program, so the driver is looked for beside it, whatever
  // the current folder. Set before parsing, it is a default that --drive replaces.
  options.drive = fs::read_symlink("/proc/self/exe").parent_path() / "tarnbury-drive";
  CLI::App app{"Kills Tarnbury Motors at random moments and checks the save after each."};
  app.add_option("--kills", options.kills, "Number of kills");
  app.add_option("--seed", options.seed, "Seed of the moments and of the game");
  app.add_option("--longest-life", options.longestLife, "Longest real seconds a game plays before its kill");
  app.add_option("--drive", options.drive, "The driver program");
  CLI11_PARSE(app, argc, argv);
  // The process id keeps runs at the same time apart; the removal below clears what an older
  // process with the same id left.
  options.dataDir = fs::temp_directory_path() / fmt::format("tarnbury-kills-{}", ::getpid());
  fs::remove_all(options.dataDir);

  const KillPlayReport report = PlayAndKill(options, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Output to a pipe or file is buffered in blocks; the flush shows progress as it happens.
    std::fflush(stdout);
  });
  std::printf("kills %d (%d in start-up), purchases reported %ld\n", report.kills, report.killsAtStart,
              report.purchases);
  for (const std::string& problem : report.problems) std::printf("PROBLEM %s\n", problem.c_str());
  if (report.problems.empty()) {
    fs::remove_all(options.dataDir);
    // The log lies beside the folder, not in it, so it needs a removal of its own.
    fs::remove(options.dataDir.string() + ".log");
  } else {
    std::printf("the save is kept in %s\n", options.dataDir.c_str());
  }
  std::printf("%s\n", report.problems.empty() ? "passed" : "FAILED");
  return report.problems.empty() ? 0 : 1;
}
