// The small components of the main page's head-up display: groups shown by the tutorial flags, the
// leaderboard button and its red dot, the double-income button with its sliding label, the shop button,
// and the coin and diamond counters that the reward fly-ins land on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class RectTransform;
class Text;

// Shows its objects once the last tutorial is passed.
class MainPageShowHideAfterAllGuide : public Component {
 public:
  std::vector<Ref<Object>> objs;
  void RefreshButton();

 protected:
  void Start() override;
};

// Shows its objects while the first three tutorials are passed and neither the tablet nor the last one runs.
class MainPageShowHideOnGuide : public Component {
 public:
  std::vector<Ref<Object>> objs;
  void RefreshButton();

 protected:
  void Start() override;
};

// What the leaderboard button asks of the leaderboard, which installs these; empty, no dot shows.
struct RankingHooks {
  // Rivals already overtaken and paid for, and rivals the current assets overtake.
  std::function<int()> currentRankingSeq;
  std::function<int(double assets)> willBeRankingSeq;
  static RankingHooks& Get();
};

class RankBtnArea : public Component {
 public:
  Ref<Button> rankingButton;
  Ref<Object> redDot;
  // Unscaled time of the next red-dot check.
  float nextCheckRedDot = 0;
  float checkRedDotInterval = 5;

  void CheckButtonShow(double areaThreeLevel);
  void CheckRedDot();

 protected:
  void Start() override;
  void Update() override;
};

class RewardGainMulButton : public Component {
 public:
  Ref<Button> button;
  Ref<RectTransform> iconInPos, iconOutPos;
  Ref<Image> icon;
  Ref<Image> timeTextLabel;
  Ref<Text> timeText;
  float animDuration = 0.5f;

  void OnTimeStrChange(const std::string& value);
  void OnMulStateChange(bool value);

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine TimeLabelOut();
  Routine TimeLabelIn();
  void Slide(bool out);
  void ShowPermanentText();

  Tween iconTween_, labelTween_;
  bool shownState_ = false;
};

class ShopPanelButtonArea : public Component {
 public:
  Ref<Button> cardsPanelButton;

 protected:
  void Start() override;
};

class TotalCoins : public Component {
 public:
  Ref<RectTransform> coinIcon;
  Ref<Text> coinText;
  Color positiveColor, negativeColor;

  void OnCoinChange(double value);

 protected:
  void Start() override;
};

// The income figure: hands its label and highlight to the expected income rate, which writes the one and
// lights the other whenever an upgrade or the income multiplier changes the figure.
class IncomeRateView : public Component {
 public:
  Ref<Text> label;
  Ref<Object> highlight;

 protected:
  void Start() override;
};

// A glow that swells and fades over `seconds` of real time each time it is switched on, then switches
// itself off.
class IncomeRateHighlight : public Component {
 public:
  float seconds = 1.2f;
  float peakScale = 1.12f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
};

class TotalDiamonds : public Component {
 public:
  Ref<RectTransform> coinIcon;
  Ref<Text> coinText;

 protected:
  void Start() override;
};

}  // namespace tarnbury
