// The check-in list's pieces: the day row with its title, cover, rewards and claim button, and the check-in
// button, shown while a day's reward waits.
#pragma once

#include "core/properties/observer.h"
#include "engine/scene/ref.h"
#include "meta/check_in_manager.h"
#include "ui/widgets/reward_rows.h"

namespace tarnbury {

class DailyRewardsItem : public RewardPackItem {
 public:
  DailyRewardsItem() = default;
  // A copy starts unloaded and unbound, whatever the row it was made from showed.
  DailyRewardsItem(const DailyRewardsItem& other)
      : RewardPackItem(other),
        titleText(other.titleText),
        coverImage(other.coverImage),
        claimButton(other.claimButton),
        claimButtonText(other.claimButtonText) {}

  Ref<Text> titleText;
  Ref<Image> coverImage;
  Ref<Button> claimButton;
  Ref<Text> claimButtonText;

  int index() const { return index_; }
  CheckInManager::DailyRewards* dailyRewards() const;

  using RewardPackItem::Load;
  void Load(int index);
  void Unload() override;

 protected:
  void OnDestroy() override;

 private:
  void UpdateShown();
  void UpdateClaim();

  int index_ = -1;
  Ref<CheckInManager> manager_;
  ListenerId daysListener_ = 0;
  ListenerId claimedListener_ = 0;
  bool buttonBound_ = false;
};

// Follows "DailyRewardsClaimable" (set `observableName`), showing its target while a reward waits; a tap
// queues the check-in panel, and with the manager's `autoClaim` a reward turning claimable taps it.
class CheckInButton : public ObserverActive {
 public:
  void Click();
  void UpdateValue(const bool& value) override;

 protected:
  void Start() override;
};

}  // namespace tarnbury
