/*
 * Counts a boost's remaining seconds down, turns them into ready-made text, and holds the income
 * multiplier at a fixed 2. Update lowers the in-memory time, whose observer sets a text id, whose
 * observer picks a string from the cache. Initialize builds that cache and loads the saved state,
 * clears it on a new day, and only then attaches the observers. The countdown changes just the
 * in-memory property; WriteBack copies it to the persistent one.
 */
#include "boosts/reward_gain_multiplier_manager.h"

#include <algorithm>
#include <cmath>

#include "core/properties/global_lookup.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "shell/localization.h"

namespace tarnbury {

namespace {

constexpr int kSecondsPerHour = 3600;
// The cache holds one text per second below the hour and one per minute above it.
constexpr int kHourTextsPast = 10;
constexpr const char* kExpectedEarnCoinSpeed = "ExpectedEarnCoinSpeed";

}  // namespace

double RewardGainMultiplierManager::CurrentMultiplier() {
  if (HaveBeenDestroyedOrHaveNotInstantiated()) return kPermanentMultiplier;
  return instance()->rewardGainMulitplier().Value();
}

// Each add time is rounded up before it is summed. A table that totals 3600 gives 0 / 60 + 3600 +
// 10 = 3610 texts: one per second below the hour, then ten for 1:00 to 1:09.
int RewardGainMultiplierManager::CachedTimeStrLength(const std::array<float, 7>& addTimes) {
  double sum = 0;
  for (float add : addTimes) sum += std::ceil(add);
  return static_cast<int>((sum - kSecondsPerHour) / 60) + kSecondsPerHour + kHourTextsPast;
}

// Rounds up on both sides of the hour: 59.2 seconds gives 60, and 3601 gives 3601, the entry for 1
// hour 1 minute. CacheTimeStr must decode ids by the same rule.
int RewardGainMultiplierManager::GetIdFormTotalSec(double seconds) {
  if (seconds < kSecondsPerHour) return static_cast<int>(std::ceil(seconds));
  return static_cast<int>(std::ceil(kSecondsPerHour + (seconds - kSecondsPerHour) / 60));
}

const std::string& RewardGainMultiplierManager::GetTimeStr(int id) const {
  static const std::string empty;
  // An empty cache would give clamp an upper bound of -1, below its lower one. Otherwise an id out
  // of range takes the nearest end: -3 reads entry 0.
  if (cachedTimeStr_.empty()) return empty;
  return cachedTimeStr_[std::clamp(id, 0, static_cast<int>(cachedTimeStr_.size()) - 1)];
}

void RewardGainMultiplierManager::CacheTimeStr() {
  const int length = CachedTimeStrLength(rewardGainAddTimeById_);
  const std::string minutes = Localization::GetText("DoubleIncomeAdsTime2");
  const std::string hours = Localization::GetText("DoubleIncomeAdsTime");
  cachedTimeStr_.clear();
  cachedTimeStr_.reserve(static_cast<std::size_t>(std::max(length, 0)));
  for (int i = 0; i < length; ++i) {
    if (i < kSecondsPerHour) {
      cachedTimeStr_.push_back(Format(minutes, i / 60, i % 60));
    } else {
      // Undoes GetIdFormTotalSec: entry 3605 stands for 3600 + 60 * 5 = 3900 seconds, shown as 1
      // and 5.
      const int s = kSecondsPerHour + 60 * (i - kSecondsPerHour);
      cachedTimeStr_.push_back(Format(hours, s / kSecondsPerHour, (s / 60) % 60));
    }
  }
}

double RewardGainMultiplierManager::GetLastGain() const {
  const std::optional<nlohmann::json> perMinute = GetGlobalProperty(kExpectedEarnCoinSpeed);
  // A missing or non-numeric property counts as 0, so the gain is 0 instead of a thrown type
  // error.
  const double speed = perMinute && perMinute->is_number() ? perMinute->get<double>() : 0.0;
  return kLastGainExtraRewardMul * speed;
}

void RewardGainMultiplierManager::WriteBack() {
  rewardGainRemainTime_->SetValue(rewardGainRemainTimeInMem_->Value());
}

void RewardGainMultiplierManager::Initialize() {
  CacheTimeStr();
  rewardGainRemainTime_ =
      MakeProperty<FloatPersistentProperty>(std::string("RewardGainRemainTime"), 0.0f, false);
  rewardGainRemainTimeInMem_ =
      MakeProperty<FloatObservableProperty>(rewardGainRemainTime_->Value(), "", false);
  rewardGainId_ = MakeProperty<IntPersistentProperty>(std::string("RewardGainId"), 0, false);
  rewardGainDate_ =
      MakeProperty<DateTimePersistentProperty>(std::string("RewardGainDate"), DateTime::MinValue(), false);
  rewardGainMulitplier_ = MakeProperty<FloatObservableProperty>(0.0f, "", false);
  rewardGainEnableState_ = MakeProperty<BoolObservableProperty>(false, "", false);
  remainTimeStrId_ = MakeProperty<IntObservableProperty>(0, "", false);
  remainTimeStr_ = MakeProperty<StringObservableProperty>(std::string(), "", false);

  const DateTime today = DateTime::Now().date();
  if (!(rewardGainDate_->Value().date() == today)) {
    rewardGainDate_->SetValue(today);
    rewardGainRemainTime_->SetValue(0.0f);
    // Already filled from the saved time above, so it needs its own reset.
    rewardGainRemainTimeInMem_->SetValue(0.0f);
    rewardGainId_->SetValue(0);
  }
  rewardGainEnableState_->SetValue(true);
  rewardGainMulitplier_->SetValue(kPermanentMultiplier);

  auto onRemain = [this](const float& remaining) {
    remainTimeStrId_->SetValue(GetIdFormTotalSec(remaining));
  };
  auto onTextId = [this](const int& id) { remainTimeStr_->SetValue(GetTimeStr(id)); };
  // Generic, so that one lambda serves both the bool and the int property.
  auto keepDoubled = [this](const auto&) { rewardGainMulitplier_->SetValue(kPermanentMultiplier); };
  rewardGainRemainTimeInMem_->AddObserver(this, onRemain);
  remainTimeStrId_->AddObserver(this, onTextId);
  rewardGainEnableState_->AddObserver(this, keepDoubled);
  rewardGainId_->AddObserver(this, keepDoubled);
  // Runs the chain once by hand, time before text, so that the text fits the loaded time without
  // waiting for a change.
  onRemain(rewardGainRemainTimeInMem_->Value());
  onTextId(remainTimeStrId_->Value());
  keepDoubled(0);
}

void RewardGainMultiplierManager::Update() {
  // Not clamped: below zero the text stays at its first entry until the next daily reset.
  const float step = static_cast<float>(engine().time().unscaledDeltaTime);
  if (step != 0) rewardGainRemainTimeInMem_->SetValue(rewardGainRemainTimeInMem_->Value() - step);
}

void RewardGainMultiplierManager::OnApplicationPause(bool /*paused*/) { WriteBack(); }

}  // namespace tarnbury
