/*
 * Keeps stored counters and derived per-area totals that other code can watch as properties. The
 * properties are created first; a routine then waits for the skill registry and binds observers to
 * it. From then on a skill change runs a refresh that reads the current levels again instead of
 * adding a difference, so a repeated notification gives the same totals. A parking space change
 * passes through the area's effect property, whose own observer recomputes the sum over the
 * unlocked areas.
 */
#include "meta/quest_record_manager.h"

#include <fmt/format.h>

#include "engine/scene/engine.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"

namespace tarnbury {

namespace {
std::string AreaName(std::string_view prefix, int area) { return fmt::format("{}{}", prefix, area); }

// The level of a skill, -1 for a name that is not registered.
double SkillLevel(std::string_view skill) {
  const auto level = DoubleObservableProperty::GetGlobal(skill);
  return level ? level->Value() : -1;
}

// Level 0 and the -1 of a missing skill both count as locked.
bool AreaUnlocked(int area) { return SkillLevel(AreaName("UnlockMoneyRequiredArea", area)) > 0; }

// The skill registry and the game state are in the scene, active and enabled.
bool SkillRegistryReady() {
  const Engine& engine = Engine::Current();
  const GameData* data = engine.FindByType<GameData>();
  const GameDataManager* state = engine.FindByType<GameDataManager>();
  return data && state && data->isActiveAndEnabled() && state->isActiveAndEnabled();
}
}  // namespace

void TarnburyIdleQuestRecordManager::Initialize() {
  BaseManager::Initialize();
  totalSaledWorth_ = MakeProperty<DoublePersistentProperty>("TotalSaledWorth", 0.0, true);
  clickBargainTimes_ = MakeProperty<IntPersistentProperty>("ClickBargainTimes", 0, true);
  bargainToLowestTimes_ = MakeProperty<IntPersistentProperty>("BargainToLowestTimes", 0, true);
  goldCarAdCount_ = MakeProperty<IntPersistentProperty>("GoldCarAdCount", 0, true);
  rewardAdCount_ = MakeProperty<IntPersistentProperty>("RewardAdCount", 0, true);

  totalParkingSpaceCount_ = MakeProperty<DoubleObservableProperty>(0.0, "", false);
  for (int area = 1; area <= totalAreaCount; ++area) {
    totalLevelAreas_[area - 1] =
        MakeProperty<DoubleObservableProperty>(0.0, AreaName("TotalLevelArea", area), true);
    parkingSpaceEffects_[area - 1] =
        MakeProperty<DoubleObservableProperty>(0.0, AreaName("ParkingSpaceEffectArea", area), true);
  }
  totalUnlockedAreaCount_ = MakeProperty<IntObservableProperty>(0, "TotalUnlockedAreaCount", true);
  // Comes last because the routine writes to the properties made above and observes some of them.
  StartRoutine(SetObserversLater());
}

void TarnburyIdleQuestRecordManager::ObserveSkill(std::string_view skill, std::function<void()> refresh) {
  const auto level = ObservableProperty<double>::GetGlobal(skill);
  // A missing skill loses its updates but does not stop the binding of the others, and the direct
  // refreshes in SetObserversLater still run.
  if (!level) {
    LogWarning("The quest counters cannot follow the skill {}: it is not registered", skill);
    return;
  }
  level->AddObserver(this, [refresh = std::move(refresh)](const double&) { refresh(); });
}

Routine TarnburyIdleQuestRecordManager::SetObserversLater() {
  co_await WaitUntil(SkillRegistryReady);
  for (int area = 1; area <= totalAreaCount; ++area) {
    // Takes the area by value, since the observers run long after the loop variable is gone.
    const auto refreshLevel = [this, area] { RefreshTotalLevelArea(area); };
    for (const char* skill :
         {"StaffValueArea", "StaffSpeedArea", "StaffCountArea", "ParkingSpacePriceArea"}) {
      ObserveSkill(AreaName(skill, area), refreshLevel);
    }
    RefreshTotalLevelArea(area);
    ObserveSkill(AreaName("ParkingSpacePriceArea", area),
                 [this, area] { OnAreaParkingSpaceLevelChange(area, 0); });
    // Fills the effect before its observer is attached below, so this first value does not trigger
    // a sum while later areas are still empty. The calls after the loop work out the totals once.
    OnAreaParkingSpaceLevelChange(area, 0);
    parkingSpaceEffects_[area - 1]->AddObserver(
        this, [this](const double& value) { OnParkingSpaceEffectsChange(value); });
    const std::string unlock = AreaName("UnlockMoneyRequiredArea", area);
    // An unlock changes two results: which effects enter the sum, and how many areas are counted.
    ObserveSkill(unlock, [this] { OnParkingSpaceEffectsChange(0); });
    ObserveSkill(unlock, [this] { OnAreaUnlockChange(0); });
  }
  OnParkingSpaceEffectsChange(0);
  OnAreaUnlockChange(0);
}

void TarnburyIdleQuestRecordManager::RefreshTotalLevelArea(int areaId) {
  // Starts at -1, so levels 3, 2, 1 and 1 give 6. A skill that is not registered takes away
  // another 1.
  double total = -1;
  for (const char* skill : {"StaffValueArea", "StaffSpeedArea", "StaffCountArea", "ParkingSpacePriceArea"}) {
    total += SkillLevel(AreaName(skill, areaId));
  }
  totalLevelAreas_.at(areaId - 1)->SetValue(total);
}

void TarnburyIdleQuestRecordManager::OnAreaParkingSpaceLevelChange(int areaId, double /*level*/) {
  const GameData* data = GameData::instance();
  // Area ids start at 1; at() throws for an id outside 1 to 6. Setting the value is what leads on
  // to the new sum.
  parkingSpaceEffects_.at(areaId - 1)
      ->SetValue(data ? data->GetGameDataValue(AreaName("ParkingSpacePriceArea", areaId), -1) : 0);
}

void TarnburyIdleQuestRecordManager::OnParkingSpaceEffectsChange(double /*value*/) {
  totalParkingSpaceCount_->SetValue(CaculateTotalParkingSpace());
}

double TarnburyIdleQuestRecordManager::CaculateTotalParkingSpace() const {
  double total = 0;
  for (int area = 1; area <= totalAreaCount; ++area) {
    // With effects 4, 6 and 5 and the third area locked, the sum is 10; the locked area's effect
    // stays stored until its unlock brings it in.
    if (AreaUnlocked(area)) total += parkingSpaceEffects_[area - 1]->Value();
  }
  return total;
}

void TarnburyIdleQuestRecordManager::OnAreaUnlockChange(double /*value*/) {
  int unlocked = 0;
  for (int area = 1; area <= totalAreaCount; ++area) unlocked += AreaUnlocked(area) ? 1 : 0;
  totalUnlockedAreaCount_->SetValue(unlocked);
}

void TarnburyIdleQuestRecordManager::OnAreaLevelChange(int areaId, double /*value*/) {
  RefreshTotalLevelArea(areaId);
}

}  // namespace tarnbury
