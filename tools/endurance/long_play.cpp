// tarnbury-long-play: the balance bot plays a day of game time, leaving for hours and starting the game
// again now and then, and the run fails on any fault, panel left open, stuck tutorial, position that is not
// a number, or growth in objects or memory that the lot's growth does not explain.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "devtools/bot/balance_bot.h"
#include "devtools/driver/driver.h"
#include "devtools/endurance/random_play.h"
#include "engine/base/assets.h"

// Game hours of play below which the memory in use is still rising with the lot.
constexpr double kShortestTrendHours = 2;
// Game hours of the bot's play after which a late lot's objects level off: people and cars come and go,
// but the pools that hold them have reached the peak that play brings (on a late-game save, 6,380 objects
// after two hours, 6,440 after six).
constexpr double kWorkingSizeHours = 2;
// Names of a path that say where an object belongs, when the excess is told by place.
constexpr int kPlaceDepth = 3;

int main(int argc, char** argv) {
  using namespace tarnbury;
  namespace fs = std::filesystem;
  double hours = 24;
  std::uint64_t seed = 1;
  // Game minutes the bot plays between two checks, and the chances that a check is followed by an absence
  // or a restart.
  double chunkMinutes = 30;
  double awayChance = 0.25, restartChance = 0.15;
  CLI::App app{"Plays Tarnbury Motors for a long while with the bot, absences and restarts, and checks it."};
  app.add_option("--hours", hours, "Game hours the bot plays, absences not counted");
  app.add_option("--seed", seed, "Seed of the game and of the absences");
  app.add_option("--chunk-minutes", chunkMinutes, "Game minutes between two checks");
  bool idle = false;
  fs::path from;
  app.add_flag("--idle", idle, "Leave the game running untouched instead of playing it");
  app.add_option("--from", from, "Start from a copy of this save file instead of a new game");
  app.add_option("--away-chance", awayChance, "Chance that a check is followed by an absence");
  app.add_option("--restart-chance", restartChance, "Chance that a check is followed by a restart");
  int byPlace = 0;
  app.add_option(
      "--by-place", byPlace,
      "Tell at each check where objects came and went since the one before, by the first this many "
      "names of their paths");
  CLI11_PARSE(app, argc, argv);

  const fs::path folder = fs::temp_directory_path() / fmt::format("tarnbury-long-{}", ::getpid());
  fs::remove_all(folder);
  if (!from.empty()) {
    fs::create_directories(folder);
    fs::copy_file(from, folder / "prefs.db");
  }
  std::mt19937_64 chance(seed);
  auto uniform = [&](double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(chance);
  };
  std::vector<std::string> problems;
  std::vector<ResourceSample> samples;
  long restarts = 0, absences = 0, faults = 0, faultsSeen = 0;
  double played = 0, away = 0;
  std::map<std::string, long> lastNames;
  try {
    auto options = [&](std::uint64_t s) {
      return DriverOptions{.dataDir = folder, .seed = s, .scene = "Splash"};
    };
    auto driver = std::make_unique<Driver>(options(seed));
    auto bot = std::make_unique<BalanceBot>(*driver);
    double botStart = 0;  // where the current bot's clock began, in played seconds
    auto problem = [&](const std::string& what) {
      problems.push_back(fmt::format("at {:.2f} h: {}", played / 3600, what));
      std::printf("PROBLEM %s\n", problems.back().c_str());
    };
    while (played < hours * 3600) {
      const double target = std::min(hours * 3600, played + chunkMinutes * 60);
      if (idle) {
        driver->Execute(fmt::format("run {:.0f}", target - played));
        played = target;
      } else {
        bot->PlayUntil(target - botStart);
        played = botStart + bot->now();
      }
      if (auto left = BackToMainPage(*driver)) problem(*left);
      if (auto where = FindNonFinitePosition(*driver)) problem(*where);
      const long now = driver->Execute("stats")["faults"].get<long>();
      if (faults + now > faultsSeen) {
        problem(fmt::format("{} new faults (see the log)", faults + now - faultsSeen));
        faultsSeen = faults + now;
      }
      samples.push_back({static_cast<long>(played), CountObjects(*driver), HeapBytes(), ResidentBytes()});
      std::printf(
          "%.2f h: objects %ld heap %.1f MB resident %.1f MB restarts %ld absences %ld (%.1f h away)\n",
          played / 3600, samples.back().objects, samples.back().heapBytes / 1e6,
          samples.back().residentBytes / 1e6, restarts, absences, away / 3600);
      if (byPlace > 0) {
        auto names = CountObjectsByPlace(*driver, byPlace);
        std::printf("  since the last check:%s\n", LargestDifferences(lastNames, names, 10).c_str());
        lastNames = std::move(names);
      }
      std::fflush(stdout);
      // The end is checked on the session that played: a restart now would leave one that never ran.
      if (played >= hours * 3600) break;
      const double roll = uniform(0, 1);
      if (roll < awayChance) {
        const double seconds = uniform(600, 4 * 3600);
        driver->Execute(fmt::format("away {:.0f}", seconds));
        away += seconds;
        ++absences;
      } else if (roll < awayChance + restartChance) {
        faults += now;
        bot.reset();
        driver.reset();
        ++restarts;
        driver = std::make_unique<Driver>(options(seed + static_cast<std::uint64_t>(restarts)));
        bot = std::make_unique<BalanceBot>(*driver);
        botStart = played;
      }
    }
    if (!MainTutorialsPassed()) problem("the main tutorials were never finished");
    // What the last session holds beyond a fresh start on its save, played the same way, is what it leaked.
    // The crowd, the visitors' buses and the pools keep their peak, so the fresh start plays until they reach
    // their working size, or as long as the session did when that was shorter; an idle start has none of
    // what play brings.
    const double sessionSeconds = played - botStart;
    BackToMainPage(*driver);
    const long objects = CountObjects(*driver);
    const auto names = CountObjectsByName(*driver);
    const auto places = CountObjectsByPlace(*driver, kPlaceDepth);
    const long heap = HeapBytes();
    bot.reset();
    driver.reset();
    // On a copy, so that a failing run keeps the save its last session left.
    const fs::path freshFolder = folder / "fresh";
    fs::create_directories(freshFolder);
    fs::copy_file(folder / "prefs.db", freshFolder / "prefs.db");
    const double freshSeconds = std::min(sessionSeconds, kWorkingSizeHours * 3600);
    driver = std::make_unique<Driver>(DriverOptions{.dataDir = freshFolder, .seed = seed, .scene = "Splash"});
    if (idle) {
      driver->Execute(fmt::format("run {:.0f}", freshSeconds));
    } else {
      bot = std::make_unique<BalanceBot>(*driver);
      bot->PlayUntil(freshSeconds);
    }
    BackToMainPage(*driver);
    const long freshObjects = CountObjects(*driver);
    std::printf("beyond a fresh start:%s\n  by place:%s\n",
                LargestDifferences(CountObjectsByName(*driver), names, 12).c_str(),
                LargestDifferences(CountObjectsByPlace(*driver, kPlaceDepth), places, 8).c_str());
    const long freshHeap = HeapBytes();
    faults += driver->Execute("stats")["faults"].get<long>();
    std::printf(
        "at the end: objects %ld after %.1f h of the last session, a fresh start on the same save %ld after "
        "%.1f h; heap %.1f MB, fresh %.1f MB\n",
        objects, sessionSeconds / 3600, freshObjects, freshSeconds / 3600, heap / 1e6, freshHeap / 1e6);
    if (objects > freshObjects * 1.10) problem("the session holds more objects than a fresh start");
    bot.reset();
    std::vector<double> heaps;
    for (const ResourceSample& s : samples) heaps.push_back(static_cast<double>(s.heapBytes));
    // The lot fills up through the first hours of play, so a shorter run has no steady state to judge.
    if (played < kShortestTrendHours * 3600)
      std::printf("the memory trend is not judged in under %.0f hours of play\n", kShortestTrendHours);
    else if (RisesSteadily(heaps, 0.10))
      problem("the memory in use rises steadily");
    driver.reset();
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  if (problems.empty())
    fs::remove_all(folder);
  else
    std::printf("the save is kept in %s\n", folder.c_str());
  if (!samples.empty()) {
    const ResourceSample &first = samples.front(), &middle = samples[samples.size() / 2],
                         &last = samples.back();
    std::printf(
        "played %.1f h, away %.1f h, restarts %ld, absences %ld, faults %ld\n"
        "at %.1f / %.1f / %.1f h: objects %ld / %ld / %ld, heap %.1f / %.1f / %.1f MB, resident %.1f / %.1f "
        "/ "
        "%.1f MB\n",
        played / 3600, away / 3600, restarts, absences, faults, first.input / 3600.0, middle.input / 3600.0,
        last.input / 3600.0, first.objects, middle.objects, last.objects, first.heapBytes / 1e6,
        middle.heapBytes / 1e6, last.heapBytes / 1e6, first.residentBytes / 1e6, middle.residentBytes / 1e6,
        last.residentBytes / 1e6);
  }
  std::printf("%s\n", problems.empty() ? "passed" : "FAILED");
  return problems.empty() ? 0 : 1;
}
