// The income earned while the game was away: a controller that watches one offline-time counter, turns it
// into coins and asks for the claim panel once the player has been away long enough.
#pragma once

#include <memory>

#include "core/properties/observer.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/time_span.h"

namespace tarnbury {

class OfflineEarningsController : public Observer<TimeSpan> {
 public:
  static constexpr int kMinMinutes = 30;
  static constexpr int kMaxMinutes = 600;
  static constexpr std::string_view kPanelName = "OfflineProfit2Panel";
  static constexpr double kRequestDelay = 2.0;

  // The plain minimum is also the threshold under which an absence is not kept at all.
  int minOfflineTimeMinutes = kMinMinutes;
  int maxOfflineTimeMinutes = kMaxMinutes;

  // The scene's controller, looked up until one is found.
  static OfflineEarningsController* GetInstance();

  // Coins per minute away.
  virtual double earningsPerMinute() const = 0;
  // The offline income: the capped minutes away times the rate.
  double value() const { return totalOfflineTime_.totalMinutes() * earningsPerMinute(); }
  bool claimable() const { return totalOfflineTime_ >= minOfflineTime_; }
  bool claiming() const { return claiming_; }
  TimeSpan GetTotalOfflineTime() const { return totalOfflineTime_; }
  TimeSpan maxOfflineTime() const { return maxOfflineTime_; }

  void UpdateValue(const TimeSpan& span) override;
  void SetMaxOfflineTime(int minutes);
  // Pays nothing itself: empties the counter, so the time is offered once.
  void OnClaimed();

 protected:
  void Awake() override;
  // Asks for the panel of a total found while the scene was waking only now, once the interface it opens
  // in stands: asked earlier, it opened outside the interface, where a cold start never showed it.
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<IntPersistentProperty> minStored_;
  std::shared_ptr<IntPersistentProperty> maxStored_;
  TimeSpan totalOfflineTime_;
  TimeSpan minOfflineTime_ = TimeSpan::FromMinutes(kMinMinutes);
  TimeSpan maxOfflineTime_ = TimeSpan::FromMinutes(kMaxMinutes);
  bool claiming_ = false;
  bool started_ = false;
};

// The game's controller: a quarter of the lot's expected income per minute, read when it is asked for.
class OfflineEarnings : public OfflineEarningsController {
 public:
  static constexpr double kShareOfIncome = 0.25;
  double earningsPerMinute() const override;
};

}  // namespace tarnbury
