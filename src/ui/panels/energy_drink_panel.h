// The energy drink: a pick-up that drops in every few minutes of real time while a rewarded video is ready,
// plays one of its three entrances and goes again; tapped, it opens its reward offer, which pays its reward
// once after a video.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

class Animator;
class Button;
class Text;

class EnergyDrinkPanel : public Component {
 public:
  float timeInterval = 300;
  std::string rewardPanelName = "EnergyDrinkRewardPanel";
  // The button animator's speed.
  float speed = 0.8f;

  bool playing() const { return m_Playing; }
  Button* button() const;

  // What the running entrance ends with, and what a routine may ask for later; the pick-up itself does not.
  void AnimationCompleted();
  void Reset() { AnimationCompleted(); }
  void PlayAnimation();
  Routine AnimationDisplayDelay(float delay);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Click();
  void DisableButton();

  Ref<Button> m_AnimationButton;
  Ref<Animator> m_BtnAnimator;
  double m_AccTime = 0;
  bool m_Playing = false;
};

// The offer the pick-up opens: its reward, paid through the reward pop-up once a video has been watched.
class EnergyDrinkRewardPanel : public Panel {
 public:
  ClaimableReward reward;
  Ref<Button> watchButton;
  Ref<Text> rewardText;

  void Watch();
  bool claimed() const { return *claimed_; }

 protected:
  void Awake() override;
  void OnOpen() override;
  void Update() override;

 private:
  // Shared with the video's callback, which may come after the panel has gone.
  std::shared_ptr<bool> claimed_ = std::make_shared<bool>(false);
  bool watching_ = false;
};

}  // namespace tarnbury
