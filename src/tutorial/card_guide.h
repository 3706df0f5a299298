// The card tutorial: once the second area is open, Penny shows the cards button, the player opens the free
// box, turns its cards and looks at the collection.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "tutorial/guide.h"
#include "tutorial/guide_hints.h"

namespace tarnbury {

class CardPanelCollectionArea;
class Image;

class CardGuide : public Guide {
 public:
  int unlockAreaId = 2;
  int unlockAreaLevel = 0;
  bool Check() override;
};

class CardGuideStepWaitToStart : public GuideStep {
 public:
  bool IsCompleted() override;
};
// Hides the real cards button while the tutorial shows its own copy flying down to it.
class CardGuideStepFirstDialog : public GuideStep {
 public:
  static constexpr const char* kCardsButton = "Canvas/UIAdapter/SafeArea/MainPage/Bottom/CardsPanelButton";
  bool IsCompleted() override;

 protected:
  void OnEnable() override;
};
class CardGuideButtonScaleDown : public GuideStep {
 public:
  bool IsCompleted() override;
};
class CardGuideStepOpenPanel : public GuideStep {
 public:
  bool IsCompleted() override;
};
class CardGuideStepGetFreeCard : public GuideStep {
 public:
  bool IsCompleted() override;
};
class CardGuideStepWaitToGet : public GuideStep {
 public:
  bool IsCompleted() override;
};
class CardGuideStepOpenCollection : public GuideStep {
 public:
  std::string collectionAreaPath = "Canvas/UIAdapter/SafeArea/CardsPanel/Layout/Center/CollectionArea";
  bool IsCompleted() override;

 private:
  Ref<CardPanelCollectionArea> collectionArea_;
};
class CardGuideStepFinishDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};

class CardGuideStepFirstDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;

 protected:
  void Start() override;
};
class CardGuideStepFinishDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;
};

// The copy of the cards button that shrinks from the middle of the screen onto the real one, which then
// shows again.
class CardGuideButtonScaleDownHint : public GuideUiTargetHint {
 public:
  Ref<Image> fakeButton;
  Ref<Image> targetButton;
  Ref<Object> startPos;
  Color targetColor{1, 1, 1, 1};
  float holdTime = 0.6f;
  float moveTime = 1.0f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  double start_ = -1;
  bool done_ = false;
};

}  // namespace tarnbury
