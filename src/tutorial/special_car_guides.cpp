/*
 * Runs the two one-dialog tutorials of the special cars, both held back until the last main dialog
 * is passed. In each, Check opens the tutorial, the hint's click sets a stored flag, and that flag
 * both completes the step and keeps Check false afterwards.
 */
#include "tutorial/special_car_guides.h"

#include "sim/visitors/gold_car.h"
#include "sim/visitors/tap_to_bargain.h"
#include "tutorial/first_guides.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel.h"

namespace tarnbury {
namespace {
constexpr float kCameraMoveSeconds = 15;

bool FinalDialogPassed(const GuideStateManager& flags) {
  return flags.guideHavePassFinalGuideFinishDialog().Value();
}
}  // namespace

bool SpecialCarClickGameMoveToSpecialcarGuide::Check() {
  const GuideStateManager* flags = GuideFlags();
  const GoldCarController* visitors = GoldCarController::instance();
  // GoldCarController may be absent, in which case nothing starts. An open panel only delays the
  // start, since the stored flag stays unset until the click.
  return flags && Panel::top() == nullptr && visitors && visitors->specialOnParkingSpace &&
         FinalDialogPassed(*flags) && !flags->guideHavePassSpecialCarClickGameMoveToSpecialCar().Value();
}

bool SpecialCarClickGameMoveToSpecialcarGuideStepStartDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassSpecialCarClickGameMoveToSpecialCar().Value();
}

void SpecialCarClickGameMoveToSpecialcarGuideStepStartDialogHint::Start() {
  GuideStateManager* flags = GuideFlags();
  if (!flags) return;
  // The started flag is set even if the anchor is gone and TryGet gives null; only a missing
  // manager skips it.
  CameraFollow(flags->specialCarPos.TryGet(), kCameraMoveSeconds);
  flags->guideSpecialCarClickGameMoveToSpecialCarStarted().SetValue(true);
}

void SpecialCarClickGameMoveToSpecialcarGuideStepStartDialogHint::HaveClickDialog() {
  // The camera is released before the manager is looked up, so it is let go even when there is no
  // manager to record the click.
  CameraStopFollow();
  if (GuideStateManager* flags = GuideFlags())
    flags->guideHavePassSpecialCarClickGameMoveToSpecialCar().SetValue(true);
}

// Asks for the bargaining panel by name instead of requiring that no panel is open, as the other
// tutorial does.
bool SpecialCarClickGamePanelOpenedGuide::Check() {
  const GuideStateManager* flags = GuideFlags();
  return flags && Panel::IsOpened(TapToBargainPanel::kPanelName) && FinalDialogPassed(*flags) &&
         !flags->guideHavePassSpecialCarClickGamePanelOpenedGuide().Value();
}

bool SpecialCarClickGamePanelOpenedGuideStepStartDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassSpecialCarClickGamePanelOpenedGuide().Value();
}

void SpecialCarClickGamePanelOpenedGuideStepStartDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags())
    flags->guideHavePassSpecialCarClickGamePanelOpenedGuide().SetValue(true);
}

}  // namespace tarnbury
