// The invest plan: up to six steps filled by a tap each; sixteen hours after the first, one tap pays every
// filled step at once (coins worth minutes of the lot's income, diamonds, free card boxes). Its state is
// kept by the game state so that it survives restarts.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/properties/persistent_property.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/animated_panel.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

class Button;
class CountdownTime;
class GameDataManager;
class Image;
class Object;
class Sprite;
class Text;

enum class InvestType { COIN1 = 0, COIN2 = 1, DIAMON1 = 2, DIAMON2 = 3, CARD1 = 4, CARD2 = 5 };

// What a matured plan pays, by kind.
struct InvestPayout {
  double coins = 0;
  int diamonds = 0;
  int cardBoxes = 0;
  // Filled steps: one pays coins only, two add diamonds, three or more add card boxes.
  int steps = 0;
};

namespace invest {
inline constexpr int kSteps = 6;
inline constexpr std::array<int, kSteps> kRewardNum{15, 35, 1, 30, 70, 2};
// The step of each item id 1..6, at index id - 1.
inline constexpr std::array<InvestType, kSteps> kStepTypes{InvestType::COIN1,   InvestType::DIAMON1,
                                                           InvestType::CARD1,   InvestType::COIN2,
                                                           InvestType::DIAMON2, InvestType::CARD2};
// Seconds still to wait from the plan's first step, truncated.
int SecondsLeft(const GameDataManager& data);
// The amount the step fixes when it is filled now.
double StepAmount(int id);
// Fixes the amount of step `id` into the plan.
void FixStep(GameDataManager& data, int id);
// What the plan pays now, from the amounts fixed at its steps.
InvestPayout Payout(const GameDataManager& data);
// Credits the whole payout and empties the plan in one go; the show that follows only displays it. False,
// changing nothing, unless the plan has matured.
bool Receive(GameDataManager& data, InvestPayout& paid, std::string_view reason);
// Seconds the payout's show lasts, by the number of filled steps.
double ShowLength(int steps);
}  // namespace invest

class InvestPanel : public AnimatedPanel {
 public:
  std::array<int, invest::kSteps> rewardNum = invest::kRewardNum;
  Ref<CountdownTime> cdt;
  Ref<Button> watchAds;
  Ref<Object> watchAdsIcon, watchAdsText, watchAdsClaimText;
  int investNum = invest::kSteps;
  Ref<Button> close;
  Ref<Object> hintGo, countDownGo;
  Ref<Button> receiveButton;
  std::array<std::shared_ptr<const Sprite>, 3> icons;
  CoroutineHandle timer;

  void ShowReward(const InvestPayout& paid);
  void ModeSwitch();

 protected:
  void Start() override;
  void Update() override;
  // A pop-up over the lot: its closing does not count towards the interstitial pacing.
  bool fullScreen() const override { return false; }

 private:
  void OnStep();
  void OnReceive();
  void OnCount(int count);
  void OnCountdownFinished();
  void RefreshButtons();
  void RestartCountdown();
};

class InvestItem : public Component {
 public:
  int id = 1;
  InvestType investType = InvestType::COIN1;
  Ref<Image> select;
  Ref<Object> selectMask;
  Ref<Text> num;
  Ref<Object> itemAnimator;

  void Init();

 protected:
  void Start() override;
};

class InvestReward : public Component {
 public:
  int id = 1;
  Ref<Object> icon;

 protected:
  void Start() override;
};

class InvestRewardDetailsPanel : public AnimatedPanel {
 public:
  Ref<Image> iconImg;
  Ref<Text> amountText;

  void Setup(std::shared_ptr<const Sprite> icon, const std::string& text);

 protected:
  bool fullScreen() const override { return false; }
};

class InvestRewardBGPanel : public Panel {};

class InvestPanelButtonArea : public Component {
 public:
  static constexpr double kCheckRedDotInterval = 0.5;

  Ref<Button> investPanelButton;
  Ref<Object> redDot;
  std::shared_ptr<BoolPersistentProperty> haveClickInvestPanelButton;
  double checkRedDotInterval = kCheckRedDotInterval;
  double nextCheck = 0;

  void CheckRedDot();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace tarnbury
