/*
 * Fills in the hire and advert panels once they start: the back button, the localized texts and
 * the boost cells. The hire panel also keeps a per-minute line current by observing the skill
 * behind it. References go through TryGet, so a part left unset is skipped.
 */
#include "areas/hire_panels.h"

#include "areas/management_panel.h"
#include "core/properties/typed_properties.h"
#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "tutorial/guide_state_manager.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* live = text.TryGet()) live->SetText(value);
}

// The timed boosts are offered only to a player past the last tutorial.
void ShowBoostCells(const Ref<Object>& cells) {
  Object* live = cells.TryGet();
  if (!live) return;
  // Without a guide manager the cells are hidden, the same as for a player still in the tutorials.
  // The flag is read once, when the panel starts.
  const GuideStateManager* guide = GuideStateManager::instance();
  live->SetActive(guide && guide->guideHavePassFinalGuideFinishDialog().Value());
}

}  // namespace

void AcquisitionPanel::Awake() {
  AnimatedPanel::Awake();
  if (Animator* animator = object().Get<Animator>()) uiAnimator = *animator;
}

void AcquisitionPanel::Start() {
  AnimatedPanel::Start();
  if (Button* back = backBtn.TryGet()) back->onClick.Subscribe(this, [this] { Close(); });
  SetText(titleText, LocalizeUi(titleKey));
  SetText(introduceText, LocalizeUi(introduceKey));
  SetText(infoTitleText, LocalizeUi(infoTitleKey));
  // The observer only covers later level changes, and none is added if the skill has no property;
  // the direct RefreshInfo call below fills the line at opening.
  if (const auto level = DoubleObservableProperty::GetGlobal(infoValueObserverKey))
    level->AddObserver(this, [this](const double&) { RefreshInfo(); });
  RefreshInfo();
  ShowBoostCells(boostCells);
}

void AcquisitionPanel::RefreshInfo() { SetText(infoValueText, ArrivalsPerMinuteText(infoValueObserverKey)); }

void AdvertisingPanel::Awake() {
  AnimatedPanel::Awake();
  if (Animator* animator = object().Get<Animator>()) uiAnimator = *animator;
}

void AdvertisingPanel::Start() {
  AnimatedPanel::Start();
  if (Button* back = backBtn.TryGet()) back->onClick.Subscribe(this, [this] { Close(); });
  SetText(titleText, LocalizeUi(titleKey));
  ShowBoostCells(boostCells);
}

}  // namespace tarnbury
