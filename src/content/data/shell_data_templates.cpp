// The game data's managers as the designers set them: the wallet's starting balances, the skill registry,
// the game state counters and the car catalog.
#include "engine/base/color.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/car_rare_rates_manager.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"

namespace tarnbury {
namespace {

// Enough for the dearest car of the first area's first stage, and the hired buyer soon after.
constexpr double kStartingCoins = 500;
constexpr int kStartingDiamonds = 20;

Object& BuildDataManager(Builder& b) {
  Object& root = b.Root("DataManager");
  auto& wallet = root.Add<DataManager>();
  wallet.initDCoins = kStartingCoins;
  wallet.initDiamonds = kStartingDiamonds;
  // Common, rare, epic, legendary.
  wallet.rarityColors = {Color::Hex(0x9AA5B1), Color::Hex(0x3D9BF0), Color::Hex(0x9B6BDF),
                         Color::Hex(0xF2C94C)};
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("DataManager", BuildDataManager);
TARNBURY_COMPONENT_TEMPLATE(GameData);
TARNBURY_COMPONENT_TEMPLATE(GameDataManager);
TARNBURY_COMPONENT_TEMPLATE(CarPrefabManager);
TARNBURY_COMPONENT_TEMPLATE(CarRareRatesManager);

}  // namespace tarnbury
