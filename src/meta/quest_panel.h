// The active one-time quest on screen: the quest panel that shows and pays it, the main page's quest
// button with its claim look and red dot, and the toast that tells of a new or finished quest.
#pragma once

#include <array>
#include <memory>

#include "engine/base/color.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class CanvasGroup;
class Image;
class Object;
class Sprite;
class Text;

class QuestPanel : public Panel {
 public:
  static constexpr std::string_view kPanelName = "QuestPanel";
  static constexpr double kCloseDelay = 0.3;

  Ref<Button> closeButton;
  Ref<Button> completeQuestButton;
  // The claim button's face and the tick beside the bar take these colours when the quest can or cannot
  // be claimed; the button takes taps in both.
  Ref<Image> completeQuestButtonImage;
  Color completeQuestButtonCouldComplete, completeQuestButtonCouldNotComplete;
  // The lip under the face follows in a darker shade.
  Ref<Image> completeQuestButtonLip;
  Color completeQuestButtonLipCouldComplete, completeQuestButtonLipCouldNotComplete;
  int questCompleteCoinCount = 50;
  Ref<Image> checkSign;
  Color checkSignCanComplete, checkSignCanNotComplete;
  Ref<Image> questSliderFill;
  Ref<Text> questSliderText;
  Ref<Text> questTitleText;
  Ref<Text> questDescriptionText;
  Ref<Text> questRewardText;
  Ref<Image> questRewardIcon;
  std::shared_ptr<const Sprite> coinsIcon, diamondsIcon;

  bool isClickClose() const { return isClickClose_; }

  void CheckGoldCarQuest();
  void OnQuestCouldComplete(bool value);
  void RefreshQuestSlider();
  static std::string GetSliderText(double fill, double target);
  void RefreshRewardDisplay();
  void OnQuestSeqChange(int seq);
  void OnClickedCompleteQuestButton();
  void Close() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen();
  bool isClickClose_ = false;
  std::array<ListenerId, 6> listeners_{};
};

// Opens the quest panel.
class QuestButton : public Component {
 public:
  Ref<Button> questButton;

 protected:
  void Start() override;
};

// The quest button's look: lit with a red dot while the quest can be claimed, gone once none is left.
class QuestButtonArea : public Component {
 public:
  Ref<Image> questButtonImg;
  Color questButtonCouldComplete, questButtonCouldNotComplete;
  Ref<Object> redDot;
  // Hidden with the button once no quest is left.
  Ref<Object> questStrip;
  // The active quest's title and progress beside the button.
  Ref<Text> titleText;
  Ref<Image> progressFill;

  void OnQuestCouldComplete(bool value);
  void OnCurrentQuestIdChange(int seq);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowProgress();
  std::array<ListenerId, 4> listeners_{};
};

// A short toast for a new quest or a quest that can be claimed, held back while a panel is open.
class QuestHintArea : public Component {
 public:
  static constexpr int newQuestAnim = 0;
  static constexpr int completeQuestAnim = 1;

  Ref<CanvasGroup> label;
  Ref<Text> text;
  Ref<Image> hintImage;
  std::shared_ptr<const Sprite> completeQuestHint, newQuestHint;
  std::array<float, 3> completeQuestAnimDuration{0.25f, 1.0f, 0.25f};
  std::array<float, 3> newQuestAnimDuration{0.25f, 2.0f, 0.25f};

  void OnGetNewQuest(int questId);
  void OnQuestCouldComplete(bool value);
  void PlayShowAnimAndCloseLabeWithDelay(int type);
  void ResetAndClearAnim();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine PlayLabelAnimDelayed(int type);
  Routine PlayLabelAnim(int type);
  std::array<ListenerId, 2> listeners_{};
};

}  // namespace tarnbury
