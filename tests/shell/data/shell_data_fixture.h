// A fresh game with the shell's data managers: the wallet, the skill registry and the game state, as the
// game scene wakes them from their templates, on the shipped tables unless a test points elsewhere.
#pragma once

#include <vector>

#include "core/core_fixture.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "shell/data/shell_links.h"

namespace tarnbury::testing {

class ShellDataTest : public CoreTest {
 protected:
  struct RedPoint {
    std::string category;
    bool affordable;
  };
  struct Event {
    std::string name, key;
    AnalyticsValue value;
  };

  void SetUp() override {
    CoreTest::SetUp();
    ListenToLinks();
  }
  void ListenToLinks() {
    Links().redPoint = [this](const std::string& category, bool affordable) {
      redPoints.push_back({category, affordable});
    };
    Links().logEvent = [this](const std::string& name, const std::string& key, const AnalyticsValue& value) {
      events.push_back({name, key, value});
    };
    Links().cardBonus = [this](int card) { return card >= 0 && card < 17 ? cards[card] : 0; };
  }
  // Wakes the wallet and the game state (which registers the tables) and runs the first frame.
  void StartGame() {
    wallet = DataManager::instance();
    manager = GameDataManager::instance();
    gameData = GameData::instance();
    engine.Step(1.0 / 30);
  }
  double Coins() const { return DoubleObservableProperty::GetValue("DCoins"); }

  DataManager* wallet = nullptr;
  GameDataManager* manager = nullptr;
  GameData* gameData = nullptr;
  std::vector<RedPoint> redPoints;
  std::vector<Event> events;
  // Card bonus percentages by card id.
  int cards[17] = {};
};

}  // namespace tarnbury::testing
