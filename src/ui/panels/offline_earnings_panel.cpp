#include "ui/panels/offline_earnings_panel.h"

#include <cmath>
#include <memory>

#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "meta/offline_earnings.h"
#include "services/ads/zor_ads.h"
#include "shell/data/data_manager.h"
#include "ui/panels/generic_panels.h"
#include "ui/widgets/number_text.h"

namespace tarnbury {

void OfflineEarningsPanel::Awake() {
  Panel::Awake();
  if (Button* button = getByVideoAdsButton.TryGet())
    button->onClick.Subscribe(this, [this] { GetByVideoAds(); });
  if (Button* button = getByDiamondsButton.TryGet())
    button->onClick.Subscribe(this, [this] { GetByDiamonds(); });
}

void OfflineEarningsPanel::OnOpen() {
  Panel::OnOpen();
  // A panel is kept for its next opening: each opening is a new offer of the time away by then.
  offer_ = std::make_shared<Offer>();
  const OfflineEarningsController* earnings = OfflineEarningsController::GetInstance();
  reward.count = earnings ? earnings->value() : 0;
  reward.countPerEffect = std::ceil(reward.count / rewardEffectCoint);
  if (BigNumberText* text = offlineEarningsText.TryGet()) text->SetTargetValue(reward.count);
  if (IntText* text = videoMultipleText.TryGet()) text->SetTargetValue(videoMultiple);
  if (IntText* text = diamondMultipleText.TryGet()) text->SetTargetValue(diamondMultiple);
  if (IntText* text = diamondCostText.TryGet()) text->SetTargetValue(diamondCost);
}

void OfflineEarningsPanel::Update() {
  // Until it is taken the offer is what the time away is worth now, should that change while it is up.
  if (!offer_->claimed) {
    const OfflineEarningsController* earnings = OfflineEarningsController::GetInstance();
    const double count = earnings ? earnings->value() : reward.count;
    if (count != reward.count) {
      reward.count = count;
      reward.countPerEffect = std::ceil(count / rewardEffectCoint);
      if (BigNumberText* text = offlineEarningsText.TryGet()) text->SetTargetValue(count);
    }
  }
  if (Button* button = getByVideoAdsButton.TryGet())
    button->SetInteractable(!offer_->claimed && !offer_->watching && ZorAds::IsRewardedVideoReady());
}

void OfflineEarningsPanel::GetByVideoAds() {
  OnClick("GetByVideoAds");
  if (offer_->claimed || offer_->watching || !ZorAds::IsRewardedVideoReady()) return;
  Ref<OfflineEarningsPanel> self(*this);
  std::shared_ptr<Offer> offer = offer_;
  offer->watching = ZorAds::ShowRewardedVideo(
      [self, offer, shown = reward, multiple = videoMultiple] {
        offer->watching = false;
        Pay(*offer, shown, multiple, "OfflineEarningsByVideo");
        if (OfflineEarningsPanel* panel = self.TryGet()) panel->Close();
      },
      [offer, shown = reward] {
        offer->watching = false;
        // The offer was closed while the video ran: it still pays the plain amount.
        if (offer->cancelled) Pay(*offer, shown, 1, "OfflineEarnings");
      });
}

void OfflineEarningsPanel::GetByDiamonds() {
  OnClick("GetByDiamonds");
  if (offer_->claimed || offer_->watching) return;
  if (DataManager::instance()->CostDiamonds(diamondCost, "MultipleOfflineEarnings") < 0) return;
  ClaimByMultiple(diamondMultiple, "OfflineEarningsByDiamonds");
  Close();
}

void OfflineEarningsPanel::OnCancel() {
  Panel::OnCancel();
  if (offer_->watching) {
    offer_->cancelled = true;
    return;
  }
  ClaimByMultiple(1, "OfflineEarnings");
}

void OfflineEarningsPanel::ClaimByMultiple(int multiple, std::string_view reason) {
  Pay(*offer_, reward, multiple, reason);
}

void OfflineEarningsPanel::Pay(Offer& offer, const ClaimableReward& reward, int multiple,
                               std::string_view reason) {
  if (offer.claimed) return;
  offer.claimed = true;
  // The icons carry the plain amount's share each, so a bigger reward flies in more of them.
  auto paid = std::make_shared<ClaimableReward>(reward);
  paid->count = reward.count * multiple;
  RewardPanel::Open([paid, why = std::string(reason)] { paid->Claim(why); }, {paid});
  if (OfflineEarningsController* earnings = OfflineEarningsController::GetInstance()) earnings->OnClaimed();
}

}  // namespace tarnbury
