/*
 * Decides when the card guide may run and when each of its steps is over. The steps mostly poll
 * flags on the guide state manager or look at what is on screen, while the hints set flags as the
 * player clicks or an animation ends. The flags are thus the link between a hint and its step: the
 * first dialog's click, the button flight and the last dialog's click each release the step that
 * waits for them. Without a manager, the flag checks report false.
 */
#include "tutorial/card_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "meta/cards_panel.h"
#include "services/analytics/zor_analytics.h"
#include "tutorial/first_guides.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel.h"

namespace tarnbury {

bool CardGuide::Check() {
  const GuideStateManager* flags = GuideFlags();
  // A player who took the free box in an earlier run has met the cards already.
  return flags && !flags->guideHaveGetFreeCard().Value() && AreaReady(unlockAreaId, unlockAreaLevel) &&
         !flags->guideHavePassCardGuideFinishDialog;
}

bool CardGuideStepWaitToStart::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  // An open cards panel also ends the wait, so a player who opens it unprompted is not held here.
  return (flags && flags->guideCardsCanStart) || Panel::IsOpened(CardsPanel::kPanelName);
}

void CardGuideStepFirstDialog::OnEnable() {
  Object* button = engine().FindByPath(kCardsButton);
  Image* image = button ? button->GetInChildren<Image>(true) : nullptr;
  // The image on "Face" takes precedence; the first image among the children is used only when
  // there is no such child.
  if (Object* face = button ? button->Find("Face") : nullptr) image = face->Get<Image>();
  // Zero alpha leaves the button in place but undrawn.
  if (image) image->SetColor(Color{0, 0, 0, 0});
}

bool CardGuideStepFirstDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassCardGuideFirstDialog;
}

bool CardGuideButtonScaleDown::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassCardGuideButtonScaleDownAnim;
}

bool CardGuideStepOpenPanel::IsCompleted() { return Panel::IsOpened(CardsPanel::kPanelName); }

bool CardGuideStepGetFreeCard::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHaveGetFreeCard().Value();
}

bool CardGuideStepWaitToGet::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHaveGotNewCard;
}

bool CardGuideStepOpenCollection::IsCompleted() {
  // The lookup is repeated on each poll until the area is found, then the reference is kept.
  // Finding it is not enough: the step ends only once the area is active in the hierarchy.
  if (!collectionArea_) {
    if (Object* found = engine().FindByPath(collectionAreaPath))
      if (auto* area = found->Get<CardPanelCollectionArea>()) collectionArea_ = *area;
  }
  const CardPanelCollectionArea* area = collectionArea_.TryGet();
  return area && area->object().activeInHierarchy();
}

bool CardGuideStepFinishDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassCardGuideFinishDialog;
}

void CardGuideStepFirstDialogHint::Start() { ZorAnalytics::LogEvent("Guide", "Card", "Start"); }

void CardGuideStepFirstDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassCardGuideFirstDialog = true;
}

void CardGuideStepFinishDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassCardGuideFinishDialog = true;
  ZorAnalytics::LogEvent("Guide", "Card", "Complete");
}

void CardGuideButtonScaleDownHint::OnEnable() {
  // The marker shows at once; it rides over the real button while the copy flies to it.
  putTime = 0;
  // Unscaled time keeps the flight running at normal speed even when game time is slowed or
  // stopped.
  start_ = engine().time().unscaledTime;
  // A button that is already set wins; the path is searched only to fill an empty reference.
  if (!targetButton && !targetPath.empty())
    if (Object* button = engine().FindByPath(targetPath))
      if (Object* face = button->Find("Face"))
        if (Image* image = face->Get<Image>()) targetButton = *image;
  done_ = false;
  if (Image* fake = fakeButton.TryGet()) {
    fake->object().SetActive(true);
    // An earlier flight leaves the copy inactive, at half size and on the marker, so all three are
    // reset here.
    fake->object().transform().SetLocalScale(Vec3{1});
    if (const Object* from = startPos.TryGet())
      RectOf(fake->object()).SetAnchoredPosition(from->Get<RectTransform>()->anchoredPosition());
  }
}

void CardGuideButtonScaleDownHint::Update() {
  // The base update runs before the done_ check, so it goes on after the flight has ended.
  GuideUiTargetHint::Update();
  if (done_) return;
  Image* fake = fakeButton.TryGet();
  const Object* marker = put.TryGet();
  const Object* from = startPos.TryGet();
  if (!fake || !marker || !from) return;
  // Negative during the hold, which the clamp below turns into 0, so the copy waits at its start
  // at full size.
  const double elapsed = engine().time().unscaledTime - start_ - holdTime;
  const float t = static_cast<float>(std::clamp(elapsed / moveTime, 0.0, 1.0));
  // In-sine: slow away from the middle, quick onto the button.
  const float eased = 1 - std::cos(t * 1.5707964f);
  // Both ends are read again on each frame, so the flight follows a marker that moves.
  const Vec2 a = from->Get<RectTransform>()->anchoredPosition();
  const Vec2 b = marker->Get<RectTransform>()->anchoredPosition();
  RectOf(fake->object()).SetAnchoredPosition(a + (b - a) * eased);
  // The copy shrinks to half size on the same curve: at t = 0.5 eased is about 0.29 and the scale
  // about 0.85; at t = 1 it is 0.5.
  fake->object().transform().SetLocalScale(Vec3{1 - 0.5f * eased, 1 - 0.5f * eased, 1});
  if (t < 1) return;
  // Set once per enabling, so the swap to the real button and the flag below happen a single time.
  // The flag is what ends the CardGuideButtonScaleDown step.
  done_ = true;
  fake->object().SetActive(false);
  if (Image* real = targetButton.TryGet()) real->SetColor(targetColor);
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassCardGuideButtonScaleDownAnim = true;
}

}  // namespace tarnbury
