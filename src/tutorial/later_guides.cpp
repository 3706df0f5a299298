/*
 * Decides when the tutorials of the advertising tablet, the side businesses and the last dialog
 * may start, when their steps are done, and what their hints do. Guides, steps and hints hold no
 * references to one another: they meet in the flags behind GuideFlags(), where a hint's click sets
 * the flag that a step's IsCompleted reads and a guide's Check tests. Without the manager the flag
 * tests answer false, so the tutorials wait. The last dialog needs the tablet's closing flag, so
 * the tablet tutorial comes before it.
 */
#include "tutorial/later_guides.h"

#include "core/properties/typed_properties.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/game_data_manager.h"
#include "sim/business/car_and_fix.h"
#include "tutorial/first_guides.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel.h"

namespace tarnbury {

namespace {
constexpr float kCameraMoveSeconds = 15;
constexpr std::string_view kAdvertisingPanel = "AdvertisingPanel";

// Takes the flag's getter as a member pointer, so the null test on the manager is written once.
bool Passed(BoolPersistentProperty& (GuideStateManager::*flag)() const) {
  const GuideStateManager* flags = GuideFlags();
  return flags && (flags->*flag)().Value();
}
}  // namespace

// ---- advertising tablet

bool AdTabletGuide::Check() {
  const GuideStateManager* flags = GuideFlags();
  // The hiring tutorial only has to be not running; one that has not started yet does not hold the
  // tablet back.
  return flags && flags->guideHavePassCarBoughtDialog().Value() &&
         flags->guideHavePassCarSaledDialog().Value() && flags->HavePassOrNotOnHireAgentGuide() &&
         AreaReady(unlockAreaId, unlockAreaLevel) && !flags->guideHavePassAdTabletFinishDialog().Value();
}

bool AdTabletGuideStepStartDialog::IsCompleted() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassAdTabletStartDialog;
}

bool AdTabletGuideStepShowTabletAndClick::IsCompleted() { return Panel::IsOpened(kAdvertisingPanel); }

// Reads the skill's level itself, so a skill bought before this step began completes it at once.
bool AdTabletGuideStepUpgrade::IsCompleted() { return DoubleObservableProperty::GetValue(skill_) > 0; }

void AdTabletGuideStepUpgrade::LateUpdate() {
  GuideStep::LateUpdate();
  if (IsCompleted()) return;
  // Unscaled time keeps the top-up going when game time is slowed or stopped. With the default
  // interval of 0.25, a check at 10.0 makes a frame at 10.1 return early and one at 10.25 check
  // again.
  const double now = engine().time().unscaledTime;
  if (now < nextCheck) return;
  nextCheck = now + checkInterval;
  TopUpToCost(skill_);
}

bool AdTabletGuideStepClosePanel::IsCompleted() { return !Panel::IsOpened(kAdvertisingPanel); }

bool AdTabletGuideStepFinishDialog::IsCompleted() {
  return Passed(&GuideStateManager::guideHavePassAdTabletFinishDialog);
}

void AdTabletGuideStepStartDialogHint::Start() {
  GuideStateManager* flags = GuideFlags();
  if (!flags) return;
  CameraFollow(flags->adTabletPos.TryGet(), kCameraMoveSeconds);
  // From here until the closing dialog is passed OnAdTabletGuide() holds, which keeps the side
  // business tutorial from starting.
  flags->guideAdTabletStarted().SetValue(true);
  ZorAnalytics::LogEvent("Guide", "FameUpgrade", "Start");
}

void AdTabletGuideStepStartDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassAdTabletStartDialog = true;
}

// Called from both the step and its hint, so the tablet appears whichever of them comes up first;
// the second call sets the same value again.
static void ShowAdTablet() {
  if (GameDataManager* state = Engine::Current().FindByType<GameDataManager>();
      state && state->unlockAdTablet)
    state->unlockAdTablet->SetValue(true);
}

void AdTabletGuideStepShowTabletAndClick::OnEnable() { ShowAdTablet(); }

void AdTabletGuideStepShowTabletAndClickHint::Start() { ShowAdTablet(); }

void AdTabletGuideStepUpgradeCarIntervalHint::Start() { CreditNextLevelCost("CarCome"); }

// The stored flag completes the last step, ends OnAdTabletGuide() and keeps Check false in later
// runs.
void AdTabletGuideStepFinishDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassAdTabletFinishDialog().SetValue(true);
  ZorAnalytics::LogEvent("Guide", "FameUpgrade", "Complete");
  CameraStopFollow();
}

// ---- side businesses

bool CollectCoinGuide::Check() {
  const GuideStateManager* flags = GuideFlags();
  return flags && flags->guideHavePassCarBoughtDialog().Value() &&
         flags->guideHavePassCarSaledDialog().Value() && flags->HavePassOrNotOnHireAgentGuide() &&
         flags->HavePassOrNotOnAdTabletGuide() && AreaReady(unlockAreaId, unlockAreaLevel);
}

bool CollectCoinGuideStepClick::IsCompleted() {
  // Completes on the first query, which also releases the camera; the call has this side effect
  // each time it is asked.
  CameraStopFollow();
  return true;
}

void CollectCoinGuideStepDialogHint::Start() {
  for (CarAndFix* business : engine().FindAllByType<CarAndFix>()) business->ForceSetCanGetNow();
  ZorAnalytics::LogEvent("Guide", "OtherBusiness", "Start");
}

// ---- the last dialog

bool FinalGuide::Check() {
  const GuideStateManager* flags = GuideFlags();
  // Stricter than the checks above: hiring and the tablet must both be passed here, not merely
  // idle.
  return flags && flags->guideHavePassCarBoughtDialog().Value() &&
         flags->guideHavePassCarSaledDialog().Value() && flags->guideHavePassHiredAgentDialog().Value() &&
         flags->guideHavePassAdTabletFinishDialog().Value() &&
         !flags->guideHavePassFinalGuideFinishDialog().Value() && Panel::top() == nullptr;
}

bool FinalGuideStepFinishDialog::IsCompleted() {
  return Passed(&GuideStateManager::guideHavePassFinalGuideFinishDialog);
}

void FinalGuideStepFinishDialogHint::Start() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideFinalGuideStarted().SetValue(true);
}

// The special car tutorials also wait for this flag.
void FinalGuideStepFinishDialogHint::HaveClickDialog() {
  if (GuideStateManager* flags = GuideFlags()) flags->guideHavePassFinalGuideFinishDialog().SetValue(true);
}

}  // namespace tarnbury
