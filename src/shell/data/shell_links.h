// The shell's calls into parts of the game that are set up beside it (analytics, cards, red-point events,
// audio, the parked cars). Each owner fills its entry when it starts; an empty entry is skipped, so the data
// stands alone in tests and tools.
#pragma once

#include <functional>
#include <string>
#include <variant>

namespace tarnbury {

struct CardConfig;

using AnalyticsValue = std::variant<int, double, std::string>;

struct ShellLinks {
  // An analytics event: name, key and value.
  std::function<void(const std::string& event, const std::string& key, const AnalyticsValue& value)> logEvent;
  std::function<void(int score)> postScore;
  // The bonus percentage of a card at its current level; 0 when absent.
  std::function<int(int cardId)> cardBonus;
  // The card table, handed over once the tables are loaded.
  std::function<void(const CardConfig& cards)> cardConfigLoaded;
  // A red-point hint: the skill category and whether any of its skills is affordable now.
  std::function<void(const std::string& category, bool affordable)> redPoint;
  // The summed sale prices of the cars standing on the parking spaces of all areas.
  std::function<double()> parkedCarsWorth;
  // Mutes or unmutes the music and the sound effects after the switches are read.
  std::function<void(bool musicOn, bool soundOn)> applyAudioSwitches;
  // The content groups of car models: the download size in bytes of a group, and its download, which calls
  // back with whether it succeeded. Absent, every group is already here.
  std::function<double(const std::string& group)> contentGroupSize;
  std::function<void(const std::string& group, std::function<void(bool ok, const std::string& status)>)>
      downloadContentGroup;
};

// The links of this run; emptied by ResetCoreState.
ShellLinks& Links();

}  // namespace tarnbury
