// The offer of the income earned while away: the plain amount on closing, twice as much after a video, or
// three times as much for a few diamonds, shown in the reward pop-up and credited as it closes.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/ref.h"
#include "ui/panels/panel.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

class BigNumberText;
class Button;
class IntText;

class OfflineEarningsPanel : public Panel {
 public:
  ClaimableReward reward;
  int videoMultiple = 2;
  int diamondMultiple = 3;
  int diamondCost = 5;
  // At most this many coins fly in for the plain amount.
  int rewardEffectCoint = 10;
  Ref<BigNumberText> offlineEarningsText;
  Ref<IntText> videoMultipleText;
  Ref<IntText> diamondMultipleText;
  Ref<IntText> diamondCostText;
  Ref<Button> getByVideoAdsButton;
  Ref<Button> getByDiamondsButton;

  // Pays `multiple` times the amount through the reward pop-up; only the first claim of an offer pays.
  void ClaimByMultiple(int multiple, std::string_view reason);
  void GetByVideoAds();
  void GetByDiamonds();
  bool claimed() const { return offer_->claimed; }

 protected:
  void Awake() override;
  void OnOpen() override;
  void Update() override;
  void OnCancel() override;

 private:
  // Shared with a video's callbacks, which may arrive after the panel has gone.
  struct Offer {
    bool claimed = false;
    // A video is showing: its reward is still to come, so a cancel leaves the paying to it.
    bool watching = false;
    bool cancelled = false;
  };
  static void Pay(Offer& offer, const ClaimableReward& reward, int multiple, std::string_view reason);
  std::shared_ptr<Offer> offer_ = std::make_shared<Offer>();
};

}  // namespace tarnbury
