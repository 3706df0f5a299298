// The small reusable dialogs: the reward pop-up that credits as it closes, a yes/no question, a notice that
// closes itself, the revive offer, the loading cover, the game-over card, the daily quest list and the
// lucky-draw wheel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/time_span.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

class Button;
class CanvasGroup;
class LuckySpin;
class RewardPackItem;
class ScrollList;
class Text;
template <class T>
class ObservableProperty;

class RewardPanel : public Panel {
 public:
  static constexpr std::string_view kName = "RewardPanel";

  float itemPopupTime = 0.3f;
  float itemPopupInterval = 0.2f;
  float closeDelay = 1;
  // The one row child of the panel's content.
  Ref<RewardPackItem> rewardPackItem;

  // Shows the rewards and calls onClose when the panel closes. A reward panel that is already up shows
  // these after it closes; without the panel's template onClose runs at once, so no reward is lost.
  static void Open(std::function<void()> onClose, std::vector<std::shared_ptr<const IReward>> rewards);
  static void Open(std::function<void()> onClose, std::shared_ptr<const Sprite> icon, std::string countText);

  // Shown or waiting, for tests and the gallery's readout.
  static int waiting();

 protected:
  void OnClose() override;
  void OnDestroy() override;

 private:
  struct Request {
    std::function<void()> onClose;
    std::vector<std::shared_ptr<const IReward>> rewards;
  };
  static void Show(Request request);
  static std::vector<Request>& Queue();

  std::vector<std::shared_ptr<const IReward>> shown_;
  RoutineHandle closing_;
};

class YesOrNoPanel : public Panel {
 public:
  Ref<Text> question;
  Ref<Button> yesButton;
  Ref<Text> yesBtnText;
  Ref<Button> noButton;
  Ref<Text> noBtnText;

  void Yes();

 protected:
  void Awake() override;
};

// A notice that closes itself after a few seconds of real time.
class CanNotBuyCarPanel : public Panel {
 public:
  float autoCloseDelay = 3;
  double autoCloseTime = 0;

 protected:
  void OnEnable() override;
  void Update() override;
};

class RevivePanel : public Panel {
 public:
  // Shows a rewarded video; false when none could be shown.
  static inline std::function<bool(std::function<void()> onRewarded, std::function<void()> onCanceled)>
      showVideo;
  static inline std::function<void(std::string_view event)> logEvent;
  // The button that asks for the video.
  Ref<Button> reviveButton;

  void Revive();
  void OnVideoRewarded();
  void OnVideoCanceled();

 protected:
  void Awake() override;
  void OnClose() override;
};

class GameOverPanel : public Panel {};

class DailyQuestPanel : public Panel {
 public:
  // How many daily quests there are; the quest rows find their quest by index.
  static inline std::function<int()> questCount;
  Ref<ScrollList> questList;

 protected:
  void OnOpen() override;
};

// The prizes and the cooldown of the lucky draw, as the wheel panel sees them.
struct LuckyDrawSource {
  std::vector<ClaimableReward> prizes;
  // The prize index drawn; a free draw restarts the cooldown.
  std::function<int(bool free)> luckyDraw;
  // True while a free spin is available.
  std::shared_ptr<ObservableProperty<bool>> luckyDrawCooldown;
  std::shared_ptr<ObservableProperty<TimeSpan>> luckyDrawCooldownTime;
  std::shared_ptr<ObservableProperty<bool>> rewardedVideoReady;
  std::function<bool(std::function<void()> onRewarded)> showVideo;
};

class LuckySpinPanel : public Panel {
 public:
  static inline LuckyDrawSource* source = nullptr;

  Ref<CanvasGroup> canvasGroup;
  Ref<LuckySpin> luckySpin;
  Ref<Text> spinCooldownText;
  Ref<Button> spinButton;
  Ref<Object> watchVideoIcon;

  void Spin();
  void Spin(bool free);
  void OnSpinComplete(int index);
  void UpdateInteractable(bool spinning);
  void UpdateCooldown(bool free);
  void UpdateWatchVideo(bool ready);
  void UpdateCooldownText(TimeSpan remaining);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool FreeSpin() const;
  bool VideoReady() const;
  std::vector<std::function<void()>> stopObserving_;
};

}  // namespace tarnbury
