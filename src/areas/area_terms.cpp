/*
 * Builds a skill's name from a base word and an area number and reads its figures from the skill
 * registry. The registry is looked up afresh on each read and gives -1 while there is none, so
 * these functions can be called before the game data exists.
 */
#include "areas/area_terms.h"

#include <algorithm>

#include "core/properties/observable_property.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"

namespace tarnbury {

std::string AreaSkill(std::string_view base, int areaId) {
  return std::string(base) + "Area" + std::to_string(areaId);
}

double SkillLevel(std::string_view skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataCurrentLevel(skill) : -1;
}

double SkillMaxLevel(std::string_view skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataMaxLevel(skill) : -1;
}

double SkillValue(std::string_view skill, int index) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataValue(skill, index) : -1;
}

double SkillCost(std::string_view skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataCostValue(skill, -1) : -1;
}

double WalletCoins() {
  const DataManager* wallet = DataManager::instance();
  // Until the wallet and its coin property exist, the amount comes from the global property of
  // that name.
  return wallet && wallet->dCoins ? wallet->dCoins->Value() : DoubleObservableProperty::GetValue("DCoins");
}

double AreaLevel(int areaId) {
  double sum = 0;
  for (std::string_view base : kAreaUpgrades) sum += SkillLevel(AreaSkill(base, areaId));
  // Four upgrades at level 1 make area level 4 - 1 = 3. A missing registry counts -1 for each,
  // giving -5.
  return sum - 1;
}

int AreaStage(int areaId) { return static_cast<int>(SkillLevel(AreaSkill("StageLevel", areaId))); }

int RenovationCount(int areaId) { return static_cast<int>(SkillLevel(AreaSkill("ResetNum", areaId))); }

int RenovationThreshold(int renovations) { return GameDataManager::GetBaseLevelByCurLevel(renovations); }

double NextStageRequirement(int areaId, int stage) {
  const std::string skill = AreaSkill("StageLevel", areaId);
  const int last = static_cast<int>(SkillMaxLevel(skill));
  // With a last stage of 5, stages 4 and 5 both read index 5.
  return SkillValue(skill, std::min(stage + 1, last));
}

}  // namespace tarnbury
