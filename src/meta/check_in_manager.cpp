#include "meta/check_in_manager.h"

#include <cmath>

#include "meta/offline_time_manager.h"
#include "ui/panels/generic_panels.h"

namespace tarnbury {

void CheckInManager::DailyRewards::Claim() {
  CheckInManager* manager = owner_;
  if (!manager || claiming_ || !claimed || claimed->Value()) return;
  // A day the series has not reached yet is shown, never paid.
  if (day_ > manager->checkInDays().Value()) return;
  claiming_ = true;
  Ref<CheckInManager> owner(*manager);
  const int day = day_;
  auto pay = [owner, day] {
    CheckInManager* m = owner.TryGet();
    if (!m || day < 1 || day > static_cast<int>(m->dailyRewards.size())) return;
    m->dailyRewards[static_cast<std::size_t>(day - 1)].OnClaimed();
  };
  if (showRewards) {
    showRewards(rewards, pay);
    return;
  }
  std::vector<std::shared_ptr<const IReward>> shown;
  for (const ClaimableReward& reward : rewards) shown.push_back(std::make_shared<ClaimableReward>(reward));
  RewardPanel::Open(pay, std::move(shown));
}

void CheckInManager::DailyRewards::OnClaimed() {
  if (!claiming_) return;
  claiming_ = false;
  // Claimed meanwhile (a new series, or the same day paid another way): nothing more is owed.
  if (!claimed || claimed->Value()) return;
  bool paid = false;
  for (ClaimableReward& reward : rewards) paid = reward.Claim("CheckIn") || paid;
  // Nothing paid, the day stays to be claimed.
  if (paid || rewards.empty()) claimed->SetValue(true);
}

CheckInManager::DailyRewards* CheckInManager::checkInRewards() {
  const int day = checkInDays_ ? checkInDays_->Value() : 0;
  if (day < 1 || day > static_cast<int>(dailyRewards.size())) return nullptr;
  return &dailyRewards[static_cast<std::size_t>(day - 1)];
}

void CheckInManager::Initialize() {
  BaseManager::Initialize();
  checkInDate_ = MakeProperty<DateTimePersistentProperty>("CheckInDate", DateTime::MinValue(), false);
  checkInDays_ = MakeProperty<IntPersistentProperty>("CheckInDays", 0, false);
  offlineDays_ = MakeProperty<ObservableProperty<int>>(0);
  claimable_ = MakeProperty<BoolObservableProperty>(false);
  for (std::size_t i = 0; i < dailyRewards.size(); ++i) {
    DailyRewards& day = dailyRewards[i];
    day.owner_ = this;
    day.day_ = static_cast<int>(i) + 1;
    day.claimed =
        MakeProperty<BoolPersistentProperty>("ClaimedDailyRewards" + std::to_string(i + 1), false, false);
    day.claimed->AddObserver([this](const bool& value) { UpdateClaimable(value); });
  }
  ObservableProperty<bool>::Register(kClaimableName, claimable_);
  if (OfflineTimeManager* offline = OfflineTimeManager::instance()) {
    UpdateCheckInDate(offline->onlineTime().Value());
    offline->onlineTime().RemoveObserver(onlineListener_);
    onlineListener_ = offline->onlineTime().AddObserver([this](const DateTime& t) { UpdateCheckInDate(t); });
  } else {
    UpdateClaimable(false);
  }
}

void CheckInManager::OnDestroy() {
  if (!checkInDate_) return;
  if (!OfflineTimeManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
    if (OfflineTimeManager* offline = OfflineTimeManager::instance())
      offline->onlineTime().RemoveObserver(onlineListener_);
  }
  if (ObservableProperty<bool>::GetGlobal(kClaimableName) == claimable_)
    ObservableProperty<bool>::Unregister(kClaimableName);
}

void CheckInManager::UpdateCheckInDate(DateTime dateTime) {
  // No time has been measured yet: there is no day to count from.
  if (dateTime == DateTime::MinValue()) return;
  // Days turn at the player's midnight; the online time itself is kept in universal time.
  const DateTime local = dateTime.ToLocalTime();
  const DateTime last = checkInDate_->Value();
  const double days = std::floor((local - last).totalDays());
  const int d = days > 1e6 ? 1000000 : static_cast<int>(days);
  offlineDays_->SetValue(d);
  int counter = checkInDays_->Value();
  const int count = static_cast<int>(dailyRewards.size());
  if (d == 1 || (d >= 2 && accumulative)) {
    if (++counter > count) {
      ResetClaimed();
      counter = 1;
    }
  } else if (d >= 2) {
    counter = 1;
  }
  // Later on the same day, or a clock set back: the series stays on the day it has reached, and the date
  // of that day is kept, so that setting the clock back gives no extra day.
  if (d > 0) checkInDate_->SetValue(local.date());
  checkInDays_->SetValue(counter);
  claimable_->SetValue(CheckClaimable());
}

void CheckInManager::ResetClaimed() {
  // A claim on screen is left to finish: the player is paid what the panel shows.
  for (DailyRewards& day : dailyRewards) {
    if (day.claimed) day.claimed->SetValue(false);
  }
}

bool CheckInManager::CheckClaimable() const {
  const int counter = checkInDays_->Value();
  if (counter <= 0) return false;
  const int last = std::min(counter, static_cast<int>(dailyRewards.size()));
  for (int i = 0; i < last; ++i) {
    const auto& claimed = dailyRewards[static_cast<std::size_t>(i)].claimed;
    if (claimed && !claimed->Value()) return true;
  }
  return false;
}

void CheckInManager::UpdateClaimable(bool) { claimable_->SetValue(CheckClaimable()); }

}  // namespace tarnbury
