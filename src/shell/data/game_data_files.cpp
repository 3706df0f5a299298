/*
 * Runs the loaders for the tables, the car catalog and the rarity table in that order and drops
 * what they return; an error thrown by one of them ends the check there.
 */
#include "shell/data/game_data_files.h"

#include "engine/base/assets.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/car_rare_rates_manager.h"
#include "shell/data/game_tables.h"

namespace tarnbury {

void CheckGameDataFiles() {
  LoadGameTables();
  const CarPrefabManager::Paths catalog;
  ReadCarCatalog(catalog.table, catalog.specialCarTable, catalog.subscribeCarTable);
  const std::string rarity = CarRareRatesManager::kDefaultPath;
  const std::optional<std::string> text = FindAsset(rarity);
  if (!text) throw FatalError(fmt::format("The rarity table \"{}\" is missing", rarity));
  CarRareRatesManager::FromCsv(*text, rarity);
}

}  // namespace tarnbury
