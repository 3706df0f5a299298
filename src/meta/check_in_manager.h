// CheckInManager: the generic daily rewards. It counts the calendar days between the times the game comes
// online, keeps a claimed flag per day of the series, and pays a day's rewards through the reward panel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/date_time.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

struct Sprite;

class CheckInManager : public BaseManager<CheckInManager> {
 public:
  static constexpr std::string_view kClaimableName = "DailyRewardsClaimable";
  // How a day's rewards are shown before they are credited, calling back when they have been seen; the
  // reward panel when unset.
  static inline std::function<void(const std::vector<ClaimableReward>&, std::function<void()>)> showRewards;

  struct DailyRewards {
    std::shared_ptr<const Sprite> cover;
    std::vector<ClaimableReward> rewards;
    // Made when the manager starts, under "ClaimedDailyRewards" and the day's number from 1.
    std::shared_ptr<BoolPersistentProperty> claimed;

    // Shows the day's rewards and credits them when the panel closes. Only a day that has been reached
    // and is unclaimed pays, and only once however often it is tapped while the panel is up.
    void Claim();
    void OnClaimed();
    bool claiming() const { return claiming_; }

   private:
    friend class CheckInManager;
    CheckInManager* owner_ = nullptr;
    int day_ = 0;
    bool claiming_ = false;
  };

  // Opens the check-in panel by itself when a reward turns claimable.
  bool autoClaim = true;
  // A gap of two days or more still moves the series on, instead of starting it over.
  bool accumulative = false;
  // The series, in day order.
  std::vector<DailyRewards> dailyRewards;

  DateTimePersistentProperty& checkInDate() const { return *checkInDate_; }
  IntPersistentProperty& checkInDays() const { return *checkInDays_; }
  ObservableProperty<int>& offlineDays() const { return *offlineDays_; }
  BoolObservableProperty& claimable() const { return *claimable_; }
  // Today's rewards; nullptr before the series has started.
  DailyRewards* checkInRewards();

  void UpdateCheckInDate(DateTime dateTime);
  void ResetClaimed();
  bool CheckClaimable() const;
  void UpdateClaimable(bool value);

 protected:
  void Initialize() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<DateTimePersistentProperty> checkInDate_;
  std::shared_ptr<IntPersistentProperty> checkInDays_;
  std::shared_ptr<ObservableProperty<int>> offlineDays_;
  std::shared_ptr<BoolObservableProperty> claimable_;
  ListenerId onlineListener_ = 0;
};

}  // namespace tarnbury
