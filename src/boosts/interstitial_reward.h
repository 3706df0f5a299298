// The reward offered around an interstitial advert: a small panel shows a random reward and counts down
// five seconds; then the advert plays and, once it has closed, the reward is credited. Closing the panel
// skips the offer, and the offer after two skips is the richest one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/properties/persistent_property.h"
#include "core/singleton.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Text;

struct InterstitialAds_Rewardinfo {
  static constexpr int kCoins = 1;
  static constexpr int kDiamonds = 2;

  int probability = 0;
  int type = kCoins;
  int Min = 0;
  int Max = 0;
  // The number rolled for the current offer; coins are minutes of income, which can pass any int.
  double Num = 0;

  void RandomNum();
};

class InterstitialAdsManager : public Singleton<InterstitialAdsManager> {
 public:
  static constexpr std::string_view kPanelName = "InterstitialAdsPanel";
  // Coins of income a minute; the lot's expected income when unset.
  static inline std::function<double()> incomePerMinute;

  IntPersistentProperty& SkipNum() const { return *skipNum_; }
  const std::vector<InterstitialAds_Rewardinfo>& RewardInfo() const { return rewardInfo_; }
  const InterstitialAds_Rewardinfo& CurrRewardinfo() const { return currRewardinfo_; }

  void OpenPanel();
  InterstitialAds_Rewardinfo GetRandomReward();
  void ShowRewardedInterstitial();
  void SkipNumChanger();
  void SetShowInterstitialTime();
  void GetReward();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Build();
  std::shared_ptr<IntPersistentProperty> skipNum_;
  std::vector<InterstitialAds_Rewardinfo> rewardInfo_;
  InterstitialAds_Rewardinfo currRewardinfo_;
};

class InterstitialAdsPanel : public Panel {
 public:
  Ref<Button> CloseBtn;
  Ref<Object> icon_1;
  Ref<Object> icon_2;
  Ref<Text> num_text;
  Ref<Text> TimeText;
  float CountDownTime = 5;

  bool isCLose() const { return isCLose_; }
  const InterstitialAds_Rewardinfo& CurrRewardinfo() const { return currRewardinfo_; }

  void SetRewardinfo(const InterstitialAds_Rewardinfo& row);
  void UpdateView();
  void OnCloseBtnClick();
  void CloseAnimator();

 protected:
  void OnOpen() override;
  void Start() override;
  void Update() override;

 private:
  bool isCLose_ = false;
  float startTime_ = -1;
  InterstitialAds_Rewardinfo currRewardinfo_;
};

}  // namespace tarnbury
