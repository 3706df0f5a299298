// The panels that pay the offline income: the claim panel with its two cap boxes and segmented time bar,
// the older claim panel that nothing opens, and the daily diamond gift that the claim panel brings along.
#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class RectTransform;
class Text;

// One cap box: the hours it stands for, lit when it is the cap in force.
class OfflineCapState : public Component {
 public:
  int time = 0;
  Ref<Image> bgImg;
  Ref<Image> selectImg;
  Ref<Image> timeBgImg;
  Ref<Text> timeText;
  Ref<Text> descText;
  Color enableBGColor, disableBGColor, enableTextColor, disableTextColor, timeBgEnableColor,
      timeBgDisableColor;

  void Setup(bool enable);
};

// The time bar: hour marks under a fill whose reach is the share of the cap spent away.
class OfflineTimeProgress : public Component {
 public:
  struct ProgressSegment {
    int time = 0;
    float scale = 1;
  };
  static constexpr std::string_view kSegmentsName = "Segment";

  std::vector<ProgressSegment> segments;
  Color enableColor, disableColor;
  Ref<RectTransform> fillTrans;
  Ref<Image> fillImg;

  float progress() const;
  void SetProgress(float progress);
  void Setup(int enableCount, float progress);

 protected:
  void Awake() override;

 private:
  std::vector<Ref<Text>> m_Texts;
};

class OfflineProfit2Panel : public Panel {
 public:
  static constexpr int kCoinIcons = 50;
  static constexpr double kCloseDelay = 0.5;
  static constexpr int kCapHours = 10;

  Ref<Button> backButton;   // takes the plain amount
  Ref<Button> watchAdsBtn;  // takes twice the amount
  Ref<Object> watchAdsBtnIcon;
  Ref<Text> watchAdsBtnText;
  Ref<Text> watchAdsBtnClaimText;
  Ref<Text> profitText;
  Ref<Text> currentOfflineTimeText;
  Ref<Text> tipText;
  Ref<OfflineCapState> state0;
  Ref<OfflineCapState> state1;
  Ref<OfflineTimeProgress> timeProgress;

  double income() const { return m_Income; }
  bool claimed() const { return claimed_; }

  void RefreshUi();
  void BackClick();
  void WatchAdsClick();

 protected:
  void Start() override;
  void Update() override;

 private:
  // Pays once: a second tap while the panel closes finds the reward taken.
  bool GetReward(bool doubled);
  void QuestRecord();
  void PlayCloseAnimation();

  double m_Income = 0;
  bool claimed_ = false;
};

// The older claim panel: plain, plain with the quest counted, or doubled after a video.
class OfflineIncomePanel : public Panel {
 public:
  std::string getBtnKey = "MultiGet";
  int rate = 2;
  Ref<Button> backBtn;
  Ref<Button> noADBtn;
  Ref<Button> getBtn;
  Ref<Text> getBtnText;
  Ref<Text> rewardText;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Claim(double amount, bool countQuest, std::string_view event);

  double m_Income = 0;
  bool claimed_ = false;
};

// The daily gift of diamonds.
class SubGetRewardPanel : public Panel {
 public:
  static constexpr int kDiamonds = 30;
  static constexpr int kIcons = 5;
  Ref<Button> recevieButtton;
  Ref<Text> DiamonText;

 protected:
  void Start() override;

 private:
  bool received_ = false;
};

}  // namespace tarnbury
