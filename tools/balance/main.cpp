// tarnbury-balance: plays fresh games with the bot on the simulated clock, one per seed, and writes the
// milestones, incomes, waits and worthless purchases of each to a report.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "devtools/bot/balance_bot.h"
#include "devtools/driver/driver.h"
#include "engine/base/assets.h"

// Plays the seeds one after another, with a new driver and bot for each. Returns 1 when the report
// cannot be opened or a FatalError ends the run; the seeds still to come are then not played.
int main(int argc, char** argv) {
  using namespace tarnbury;
  double hours = 20;
  int seeds = 3;
  int firstSeed = 1;
  bool noHireBoosts = false;
  bool noOffers = false;
  bool quiet = false;
  bool trace = false;
  std::string shots;
  std::filesystem::path report = "balance-report.txt";
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tarnbury-balance";
  CLI::App app{"Plays Tarnbury Motors with the balance bot and reports when its milestones fall."};
  app.add_option("--hours", hours, "Game hours each seed plays");
  app.add_option("--seeds", seeds, "Number of seeds, each a fresh save");
  app.add_option("--first-seed", firstSeed, "The first seed");
  app.add_option("--report", report, "Where the report is written");
  app.add_option("--data-dir", dataDir, "Folder for the saves, emptied first");
  app.add_flag("--no-hire-boosts", noHireBoosts, "Leave the buyer's office's two boosts alone");
  app.add_flag("--no-offers", noOffers, "Take no offers or free claims");
  app.add_flag("--quiet", quiet, "Print only the milestones and the summaries");
  app.add_flag("--trace", trace, "Print every tap too");
  app.add_option("--shots", shots, "Folder for pictures of where the bot could not find its target");
  CLI11_PARSE(app, argc, argv);

  // Opened before any game starts, so that a bad path fails at once and not after hours of play.
  std::ofstream out(report);
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", report.c_str());
    return 1;
  }
  try {
    // With a first seed of 5 and 3 seeds this plays 5, 6 and 7.
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
      const auto started = std::chrono::steady_clock::now();
      const std::filesystem::path folder = dataDir / std::to_string(seed);
      // Removes the save an earlier run left for this seed, since the milestones are measured from
      // a fresh game. Folders of seeds outside this run stay.
      std::filesystem::remove_all(folder);
      // Frames are drawn only when a folder for pictures was given.
      Driver driver({.dataDir = folder,
                     .seed = static_cast<std::uint64_t>(seed),
                     .scene = "Splash",
                     .render = !shots.empty()});
      BalanceBot bot(driver, {.hireBoosts = !noHireBoosts,
                              .offers = !noOffers,
                              .trace = trace,
                              .shots = shots,
                              .log = [&](const std::string& line) {
                                // Quiet thins out the console only; the report below gets the full
                                // log. Both end lines with std::endl, whose flush keeps the lines
                                // written so far if the run is cut short.
                                if (!quiet || line.find("MILESTONE") != std::string::npos)
                                  std::cout << "seed " << seed << " " << line << std::endl;
                                out << "seed " << seed << " " << line << std::endl;
                              }});
      // The bot counts in game seconds: the default 20 hours are 72,000.
      bot.PlayUntil(hours * 3600);
      // Real time spent on this seed, from a clock that does not jump when the system time is set.
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      const std::string summary = bot.Summary();
      out << "== seed " << seed << " (" << hours << " h in " << wall << " s)\n" << summary << "\n";
      out.flush();
      std::cout << "== seed " << seed << " (" << hours << " h in " << wall << " s)\n" << summary << std::endl;
      driver.Quit();
    }
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
