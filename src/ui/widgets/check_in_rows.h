// The day row of the check-in list: the day's title, cover and rewards, and its claim button.
#pragma once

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

}  // namespace tarnbury
