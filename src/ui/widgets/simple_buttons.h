// Small components that give the button on their object one fixed action: close a panel, claim rewards,
// switch music or sound, load a scene, open a web page or earn coins for a rewarded video.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/observer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

class Button;
class Image;

class SimpleButton : public Component {
 public:
  Ref<Button> button;

  virtual void OnClick() = 0;

 protected:
  // Finds the button on this object and listens to it.
  void Awake() override;
};

class ClosePanelButton : public SimpleButton {
 public:
  std::string panelName;
  void OnClick() override;
};

// Closes or cancels the panel it sits in.
class PanelCloseButton : public SimpleButton {
 public:
  bool closeOnly = false;
  void OnClick() override;
};

class ClaimButton : public SimpleButton {
 public:
  std::vector<ClaimableReward> rewards;
  std::string reason;
  bool useRewardPanel = true;
  void OnClick() override;

 private:
  // While the reward panel shows these rewards, a second tap claims nothing more.
  bool claiming_ = false;
};

// Shows `on` while not muted, `off` while muted.
class MusicButton : public SimpleButton {
 public:
  std::shared_ptr<const Sprite> on;
  std::shared_ptr<const Sprite> off;
  Ref<Image> icon;
  void OnClick() override;

 protected:
  // The icon is set once every manager is up, which a scene's managers may not be while it wakes.
  void Start() override;
  virtual bool muted() const;
  virtual void SetMuted(bool muted);
  void ShowIcon();
};

class SoundButton : public MusicButton {
 protected:
  bool muted() const override;
  void SetMuted(bool muted) override;
};

class SceneButton : public SimpleButton {
 public:
  std::string targetScene = "Game";
  bool reload = false;
  bool useLoadingScreen = false;
  void OnClick() override;
};

// Opens `url` in the system's browser; only web addresses are handed over.
class GotoUrlButton : public SimpleButton {
 public:
  std::string url;
  void OnClick() override;
};

// Shows a rewarded video and, when it rewards, pays the coins of the remote setting "ad_reward_amount".
class RewardButton : public SimpleButton {
 public:
  void OnClick() override;
};

// Counts the tap under the scene's name and sends the player to the rating flow.
class RateButton : public SimpleButton {
 public:
  void OnClick() override;
};

class ShareButton : public SimpleButton {
 public:
  void OnClick() override;
};

class LeaderboardButton : public SimpleButton {
 public:
  void OnClick() override;
};

class AchievementButton : public SimpleButton {
 public:
  void OnClick() override;
};

// Shows its target while the check-in flag differs from `opposite`, and queues the check-in panel when
// tapped; with automatic claiming on, a flag turning true taps it by itself.
class CheckInButton : public ObserverActive {
 public:
  std::string panelName = "CheckInPanel";
  // The check-in manager's automatic claiming, set by whoever owns that manager.
  static inline std::function<bool()> autoClaim;

  void OnClick();
  void UpdateValue(const bool& value) override;

 protected:
  void Awake() override;
};

}  // namespace tarnbury
