// The double income: publishes the income multiplier that every sale price and the expected income rate
// multiply in, and keeps the timed-boost state (remaining seconds, daily steps, remaining-time text) that
// the main page's button observes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"

namespace tarnbury {

class RewardGainMultiplierManager : public BaseManager<RewardGainMultiplierManager> {
 public:
  // The income is doubled for good.
  static constexpr float kPermanentMultiplier = 2.0f;
  static constexpr double kLastGainExtraRewardMul = 60;  // minutes of expected income in the daily bonus
  static constexpr int kFlyCoinAnimCount = 50;

  // The multiplier sale prices read; 2 from the manager's start on.
  const FloatObservableProperty& rewardGainMulitplier() const { return *rewardGainMulitplier_; }
  // For observers of the multiplier.
  FloatObservableProperty& rewardGainMulitplier() { return *rewardGainMulitplier_; }
  const BoolObservableProperty& rewardGainEnableState() const { return *rewardGainEnableState_; }
  const FloatObservableProperty& rewardGainRemainTimeInMem() const { return *rewardGainRemainTimeInMem_; }
  const IntPersistentProperty& rewardGainId() const { return *rewardGainId_; }
  const StringObservableProperty& remainTimeStr() const { return *remainTimeStr_; }
  const std::array<float, 7>& GetRewardGainAddTimeById() const { return rewardGainAddTimeById_; }

  // The multiplier, or 2 when the manager is not there (a sale never earns the plain price).
  static double CurrentMultiplier();

  // Sixty minutes of the expected income at this moment.
  double GetLastGain() const;
  static int GetIdFormTotalSec(double seconds);
  // The length of the remaining-time text cache for an add-time table.
  static int CachedTimeStrLength(const std::array<float, 7>& addTimes);
  const std::string& GetTimeStr(int id) const;
  void WriteBack();

 protected:
  void Initialize() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void CacheTimeStr();

  std::array<float, 7> rewardGainAddTimeById_{0, 600, 600, 600, 600, 600, 600};
  std::shared_ptr<FloatPersistentProperty> rewardGainRemainTime_;
  std::shared_ptr<FloatObservableProperty> rewardGainRemainTimeInMem_;
  std::shared_ptr<IntPersistentProperty> rewardGainId_;
  std::shared_ptr<DateTimePersistentProperty> rewardGainDate_;
  std::shared_ptr<BoolObservableProperty> rewardGainEnableState_;
  std::shared_ptr<FloatObservableProperty> rewardGainMulitplier_;
  std::vector<std::string> cachedTimeStr_;
  std::shared_ptr<IntObservableProperty> remainTimeStrId_;
  std::shared_ptr<StringObservableProperty> remainTimeStr_;
};

}  // namespace tarnbury
