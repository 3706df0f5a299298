// The numbers that quests and a few displays watch and no other manager keeps: five stored counters of what
// the player has done, and per-area totals that follow the skill levels of the six areas.
#pragma once

#include <array>
#include <memory>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"

namespace tarnbury {

class TarnburyIdleQuestRecordManager : public BaseManager<TarnburyIdleQuestRecordManager> {
 public:
  static constexpr int totalAreaCount = 6;
  using AreaTotals = std::array<std::shared_ptr<DoubleObservableProperty>, totalAreaCount>;

  // Written by the parts that earn or count them, as the old value plus an amount.
  DoublePersistentProperty& totalSaledWorth() const { return *totalSaledWorth_; }
  IntPersistentProperty& clickBargainTimes() const { return *clickBargainTimes_; }
  IntPersistentProperty& bargainToLowestTimes() const { return *bargainToLowestTimes_; }
  IntPersistentProperty& goldCarAdCount() const { return *goldCarAdCount_; }
  IntPersistentProperty& rewardAdCount() const { return *rewardAdCount_; }

  // Element n - 1 belongs to area n: "TotalLevelArea{n}" and "ParkingSpaceEffectArea{n}".
  const AreaTotals& totalLevelAreas() const { return totalLevelAreas_; }
  const AreaTotals& parkingSpaceEffects() const { return parkingSpaceEffects_; }
  // The parking spaces of the unlocked areas together; not registered.
  DoubleObservableProperty& totalParkingSpaceCount() const { return *totalParkingSpaceCount_; }
  IntObservableProperty& totalUnlockedAreaCount() const { return *totalUnlockedAreaCount_; }

  void RefreshTotalLevelArea(int areaId);
  // The level is not used: the count is read again from the registry.
  void OnAreaParkingSpaceLevelChange(int areaId, double level);
  void OnParkingSpaceEffectsChange(double value);
  void OnAreaUnlockChange(double value);
  void OnAreaLevelChange(int areaId, double value);
  double CaculateTotalParkingSpace() const;

 protected:
  void Initialize() override;

 private:
  // Binds the totals to the skill levels once the registry is ready, on a later frame.
  Routine SetObserversLater();
  void ObserveSkill(std::string_view skill, std::function<void()> refresh);

  std::shared_ptr<DoublePersistentProperty> totalSaledWorth_;
  std::shared_ptr<IntPersistentProperty> clickBargainTimes_;
  std::shared_ptr<IntPersistentProperty> bargainToLowestTimes_;
  std::shared_ptr<IntPersistentProperty> goldCarAdCount_;
  std::shared_ptr<IntPersistentProperty> rewardAdCount_;
  AreaTotals totalLevelAreas_;
  AreaTotals parkingSpaceEffects_;
  std::shared_ptr<DoubleObservableProperty> totalParkingSpaceCount_;
  std::shared_ptr<IntObservableProperty> totalUnlockedAreaCount_;
};

}  // namespace tarnbury
