/*
 * Carries one offer from roll to credit. OpenPanel rolls a row, keeps it in the manager and gives
 * the panel a copy to show. When the panel's countdown runs out, it starts closing and asks the
 * manager for the advert, whose callback pays out the manager's copy through GetReward. The close
 * button is the other way out and raises the skip count, which GetRandomReward reads for the next
 * offer. isCLose_ lets each opening end in just one of the two ways.
 */
#include "boosts/interstitial_reward.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/user_category_manager.h"
#include "services/ads/zor_ads.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

void InterstitialAds_Rewardinfo::RandomNum() {
  Engine* engine = Engine::CurrentOrNull();
  const int rolled = engine ? engine->random().Range(Min, Max + 1) : Min;
  Num = rolled;
  if (type == kCoins) {
    double rate = 0;
    if (InterstitialAdsManager::incomePerMinute) {
      rate = InterstitialAdsManager::incomePerMinute();
    } else if (ExpectedEarnCoinSpeedText* income = ExpectedEarnCoinSpeedText::instance()) {
      rate = income->GetExceptedEarnCoinSpeed();
    }
    Num = rolled * std::floor(std::max(0.0, rate));
  }
}

void InterstitialAdsManager::Awake() {
  Singleton::Awake();
  Build();
}

void InterstitialAdsManager::Start() { engine().DontDestroyOnLoad(object()); }

void InterstitialAdsManager::Build() {
  // OpenPanel, GetRandomReward and SkipNumChanger call Build too, so they work before Awake; this
  // guard keeps the property and the rows from being made twice.
  if (skipNum_) return;
  skipNum_ = MakeProperty<IntPersistentProperty>("InterstitialAds_SkipNum", 0, false);
  rewardInfo_ = {{60, InterstitialAds_Rewardinfo::kCoins, 3, 6},
                 {30, InterstitialAds_Rewardinfo::kDiamonds, 10, 15},
                 {10, InterstitialAds_Rewardinfo::kDiamonds, 15, 25}};
}

void InterstitialAdsManager::OpenPanel() {
  Build();
  currRewardinfo_ = GetRandomReward();
  if (auto* panel = dynamic_cast<InterstitialAdsPanel*>(Panel::Open(kPanelName)))
    panel->SetRewardinfo(currRewardinfo_);
}

InterstitialAds_Rewardinfo InterstitialAdsManager::GetRandomReward() {
  Build();
  if (skipNum_->Value() > 1) {
    // The count starts over as the richest row is offered, so the offer after it is drawn by
    // weight again.
    skipNum_->SetValue(0);
    rewardInfo_[2].RandomNum();
    return rewardInfo_[2];
  }
  int sum = 0;
  for (const auto& row : rewardInfo_) sum += row.probability;
  const int a = engine().random().Range(1, sum + 1);
  int running = 0;
  for (auto& row : rewardInfo_) {
    // The weights 60, 30 and 10 sum to 100. A roll of 75 passes the first row at 60 and stops at
    // the second, where the running sum is 90.
    running += row.probability;
    if (running >= a) {
      row.RandomNum();
      return row;
    }
  }
  rewardInfo_.back().RandomNum();
  return rewardInfo_.back();
}

void InterstitialAdsManager::ShowRewardedInterstitial() {
  if (!ZorAds::IsInterstitialReady()) {
    LogError("广告没准备好");
    return;
  }
  LogInfo("播放插屏奖励广告");
  Ref<InterstitialAdsManager> self(*this);
  ZorAds::ShowInterstitial([self] {
    InterstitialAdsManager* manager = self.TryGet();
    if (!manager) return;
    if (UserCategoryManager* users = UserCategoryManager::instance()) {
      if (const auto& watched = users->totalRewardVideoWatched()) watched->SetValue(watched->Value() + 1);
    }
    manager->GetReward();
  });
}

void InterstitialAdsManager::SkipNumChanger() {
  Build();
  skipNum_->SetValue(skipNum_->Value() + 1);
  SetShowInterstitialTime();
}

void InterstitialAdsManager::SetShowInterstitialTime() {
  if (UserCategoryManager* users = UserCategoryManager::instance()) users->SetLastShowInterstitial();
}

void InterstitialAdsManager::GetReward() {
  RewardEffectSpawners* spawners = RewardEffectSpawners::instance();
  if (!spawners) return;
  const double number = currRewardinfo_.Num;
  // Capped as a double before the cast, since a coin amount can exceed an int: 1200 coins use 50
  // icons, 12 diamonds use 12.
  const int icons = static_cast<int>(std::min(number, 50.0));
  if (currRewardinfo_.type == InterstitialAds_Rewardinfo::kDiamonds) {
    spawners->ClaimDiamondsWithSpecificCount(static_cast<int>(number), icons, nullptr, "");
  } else {
    spawners->ClaimCoinsWithSpecificCount(number, icons, "", nullptr);
  }
}

void InterstitialAdsPanel::OnOpen() {
  Panel::OnOpen();
  // A panel opened again counts down afresh.
  if (startTime_ < 0) startTime_ = CountDownTime;
  // Update runs CountDownTime down below 0, so the length stored at the first opening is put back
  // here.
  CountDownTime = startTime_;
  isCLose_ = false;
}

void InterstitialAdsPanel::Start() {
  if (CloseBtn) CloseBtn->onClick.Subscribe(this, [this] { OnCloseBtnClick(); });
}

void InterstitialAdsPanel::SetRewardinfo(const InterstitialAds_Rewardinfo& row) {
  currRewardinfo_ = row;
  UpdateView();
}

void InterstitialAdsPanel::UpdateView() {
  const bool diamonds = currRewardinfo_.type == InterstitialAds_Rewardinfo::kDiamonds;
  if (icon_1) icon_1->SetActive(diamonds);
  if (icon_2) icon_2->SetActive(currRewardinfo_.type == InterstitialAds_Rewardinfo::kCoins);
  if (Text* text = num_text.TryGet()) text->SetText(Digit::Format(currRewardinfo_.Num, 3));
}

void InterstitialAdsPanel::Update() {
  if (isCLose_) return;
  if (CountDownTime >= 0) {
    CountDownTime -= static_cast<float>(engine().time().deltaTime);
    // One is added before the cut to whole seconds, so 4.3 seconds left reads 5 and 0.2 reads 1.
    if (Text* text = TimeText.TryGet()) text->SetText(std::to_string(static_cast<int>(CountDownTime + 1)));
    return;
  }
  // Sets isCLose_, so the advert is asked for only once although the panel stays open another 0.3
  // seconds.
  CloseAnimator();
  if (InterstitialAdsManager* manager = InterstitialAdsManager::instance())
    manager->ShowRewardedInterstitial();
}

void InterstitialAdsPanel::OnCloseBtnClick() {
  // A click during the closing delay is ignored and counts no skip.
  if (isCLose_) return;
  CloseAnimator();
  if (InterstitialAdsManager* manager = InterstitialAdsManager::instance()) manager->SkipNumChanger();
}

void InterstitialAdsPanel::CloseAnimator() {
  isCLose_ = true;
  PlayUiSound("ui_button_click");
  Ref<InterstitialAdsPanel> self(*this);
  ZorTiming::CallDelayed(0.3, [self] {
    if (InterstitialAdsPanel* panel = self.TryGet()) panel->Panel::Close();
  });
}

}  // namespace tarnbury
