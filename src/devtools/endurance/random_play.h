// Long random play on the driver: a player who taps, drags, holds, turns the wheel, switches away, leaves and
// restarts at random, and the checks such play must pass after each burst (no fault, no panel that its own
// buttons cannot close, no stuck tutorial, no position that is not a number, no steady growth).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devtools/driver/driver.h"

namespace tarnbury {

struct RandomPlayOptions {
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  long inputs = 1000;
  // Inputs between two checks.
  int burst = 100;
  Vec2i size{540, 960};
  // Starts from the splash, as a new player does, so that the tutorials meet the random taps too.
  std::string scene = "Splash";
  bool skipTutorials = false;
  // One in this many inputs quits and starts the game again on the same save.
  int restartEvery = 500;
  // Tells the progress listener every command the game gets, with the game's counts after each input and a
  // line "start SEED" or "restart SEED" where a session begins on the same save, so that a failing run plays
  // again through tarnbury-drive.
  bool trace = false;
};

// What the game holds at a check, once the main page is back.
struct ResourceSample {
  long input = 0;
  long objects = 0;
  // Bytes the program has allocated and not freed.
  long heapBytes = 0;
  long residentBytes = 0;
};

struct RandomPlayReport {
  long inputs = 0;
  long restarts = 0;
  long absences = 0;
  long faults = 0;
  std::vector<ResourceSample> samples;
  // The last session at its end, and a fresh start on the save it left, both back on the main page.
  ResourceSample sessionEnd, freshStart;
  // The objects the last session held beyond the fresh start, by name.
  std::string beyondFreshStart;
  // Each failed check, with where it happened.
  std::vector<std::string> problems;
  // Whether the random play passed the main tutorials by itself, and whether they were passed at the end.
  bool tutorialsPassedByChance = false;
  bool tutorialsPassed = false;
};

// Plays `options.inputs` random inputs; `progress`, when given, hears a line after each check.
RandomPlayReport PlayRandomly(const RandomPlayOptions& options,
                              const std::function<void(const std::string&)>& progress = {});

// Taps what a player taps to get back to the main page: the steps a tutorial shows, then each open panel's
// own closing button, with the back key only where a panel has none. Returns a description of what is left
// when `rounds` taps in a row change nothing on the screen, or when the main page is not back after five
// times as many.
std::optional<std::string> BackToMainPage(Driver& driver, int rounds = 40);

// Plays as a player who follows the tutorials, for at most `seconds` of game time; returns whether the five
// main tutorials are then passed.
bool FinishTutorials(Driver& driver, double seconds);

// The first object whose world position is not finite, and any position on the screen that is not.
std::optional<std::string> FindNonFinitePosition(Driver& driver);

// Objects in the game's scenes.
long CountObjects(Driver& driver);
// Game seconds a fresh start runs before its objects are counted against a long session's.
inline constexpr double kRefill = 600;
// Objects by name, and the names whose counts differ most between two such tallies, as " Name+12 Other-3".
std::map<std::string, long> CountObjectsByName(Driver& driver);
// Objects by the first `depth` names of their paths, so that a pool's items add up under the pool.
std::map<std::string, long> CountObjectsByPlace(Driver& driver, int depth);
std::string LargestDifferences(const std::map<std::string, long>& from, const std::map<std::string, long>& to,
                               std::size_t count);
long HeapBytes();
long ResidentBytes();

// Whether a series rises steadily: after its first fifth (where the game fills up), each of its three parts
// stands above the one before, the last above the first by more than `tolerance`.
bool RisesSteadily(const std::vector<double>& values, double tolerance);

// Whether the five main tutorials are behind the player.
bool MainTutorialsPassed();

}  // namespace tarnbury
