// Kills a running game from outside, at random moments while it plays, buys and saves, and checks after each
// kill that the game starts again on a whole save that has kept every purchase it reported.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarnbury {

struct KillPlayOptions {
  // The driver program, run as a separate process so that the kill is a real one.
  std::filesystem::path drive;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  int kills = 10;
  // The longest a game plays before it is killed, in real seconds.
  double longestLife = 2.5;
};

struct KillPlayReport {
  int kills = 0;
  // Kills that fell before the game had answered its first command.
  int killsAtStart = 0;
  // Levels bought, as the games reported them before they were killed.
  long purchases = 0;
  // The highest level of each upgrade the games reported.
  std::map<std::string, long> levels;
  std::vector<std::string> problems;
};

KillPlayReport PlayAndKill(const KillPlayOptions& options,
                           const std::function<void(const std::string&)>& progress = {});

}  // namespace tarnbury
