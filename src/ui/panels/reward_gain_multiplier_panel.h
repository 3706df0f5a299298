// The double-income dialog: the permanent doubling of every sale, and once a calendar day a bonus of an
// hour's expected income.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;
class Button;
class Image;
class Object;
class Sprite;
class Text;

class RewardGainMultiplierPanel : public Panel {
 public:
  static constexpr int kBonusIcons = 50;
  // Passed to the message queue as the delay between the "Close" trigger and the real Close().
  static constexpr double kCloseDelay = 0.5;

  Ref<Button> button;
  Ref<Object> buttonIcon;
  Ref<Text> buttonWatchVideoText, buttonClaimText;
  Ref<Image> buttonImg;
  std::shared_ptr<const Sprite> buttonEnabled, buttonDisabled;
  Ref<Button> backButton;
  Ref<Text> mulText, remainTimeText;
  Ref<Image> sliderFill;
  Ref<Object> sliderFillCircle, sliderGo;
  Ref<Image> sliderGo1, sliderGo2;
  Ref<Text> rewardCoinText;
  Ref<Object> textArea, textAreaLeft, textAreaRight;
  Ref<Text> idText;
  // The labels cloned from idText by Start(); the index in this list is the step that the label
  // stands for.
  std::vector<Ref<Text>> idTexts;
  Color arrivedRewardId, notArrivedRewardId;
  Ref<Text> descriptionText, sliderDescriptionText;
  Ref<Animator> anim;
  std::shared_ptr<const Sprite> normalSprite, revSprite;
  // Two separate settings for sliderDescriptionText: x is its left offset and y its anchored
  // height.
  Vec2 desV{68, -161};

  void OnClickedAdButton();
  void OnClickedCloseButton();
  void Close() override;
  void ModeSwitch();

  void OnCurrentHourIdChange(int id);
  void OnMulChange(float multiplier);
  void OnRemainTimeTextChange(const std::string& text);
  // Takes a value only to fit the observer; the amount comes from the manager.
  void OnExpectedCoinChange(double);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool TakenToday() const;
  // Set by the first tap on the back button. Close() tests closing() instead, so this flag does
  // not stop the delayed call.
  bool closing_ = false;
};

}  // namespace tarnbury
