/*
 * Tracks how far the player is through the tutorials. Persistent flags tell which are passed; the
 * started flags and plain booleans cover this run only. Initialize creates the flags, clears the
 * first three if they were not all passed, and queues the changes to skills, parking and the
 * tablet for later, since what they touch may not exist yet. The queries compare a tutorial's
 * started flag with its passed flag.
 */
#include "tutorial/guide_state_manager.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "shell/data/game_data_manager.h"
#include "shell/message_manager.h"
#include "tutorial/guide_links.h"

namespace tarnbury {

namespace {
// Initialize picks these by index, so changing the order would tie the flags to other tutorials'
// saved values.
constexpr const char* kMainTutorialKeys[] = {
    "GuideHavePassCarBoughtDialog", "GuideHavePassCarSaledDialog", "GuideHavePassHiredAgentDialog",
    "GuideHavePassAdTabletFinishDialog", "GuideHavePassFinalGuideFinishDialog"};

std::shared_ptr<BoolPersistentProperty> Passed(const char* key) {
  return MakeProperty<BoolPersistentProperty>(key, false, false);
}
// Starts false in each run, so a tutorial left halfway does not count as running after a restart.
std::shared_ptr<BoolObservableProperty> Started() {
  return MakeProperty<BoolObservableProperty>(false, "", false);
}

void ResetSkillLevel(const char* skill) {
  if (!ObservableProperty<double>::SetValue(skill, 0)) {
    LogWarning("The tutorials cannot reset the skill {}: it is not registered", skill);
  }
}
}  // namespace

// Writes the saved values only, not the properties that Initialize makes from them.
void GuideStateManager::SavePassedMainTutorials() {
  for (const char* key : kMainTutorialKeys) PrefsCodec<bool>::Save(key, true);
}

void GuideStateManager::Initialize() {
  BaseManager::Initialize();
  carBought_ = Passed(kMainTutorialKeys[0]);
  carSaled_ = Passed(kMainTutorialKeys[1]);
  hiredAgent_ = Passed(kMainTutorialKeys[2]);
  adTabletFinish_ = Passed(kMainTutorialKeys[3]);
  finalGuideFinish_ = Passed(kMainTutorialKeys[4]);
  specialCarMove_ = Passed("GuideHavePassSpecialCarClickGameMoveToSpecialCar");
  specialCarPanel_ = Passed("guideHavePassSpecialCarClickGamePanelOpenedGuide");
  freeCard_ = Passed("GuideHaveGetFreeCard");

  // A player who left during any of the first three tutorials replays all three.
  if (!FirstThreeGuidesPassed()) {
    // Has to come before the checks further down: once these are cleared, the selling and hiring
    // tutorials count as not passed and their skills are reset too.
    carBought_->SetValue(false);
    carSaled_->SetValue(false);
    hiredAgent_->SetValue(false);
    // The replayed buying tutorial needs a free space in area 1 for its car; without one the car is refused
    // and the tutorial can never end.
    AfterTurns(
        [] {
          // The link is read when the action runs, not when it is queued, which gives the parking
          // spaces time to fill it in.
          if (const auto& free = guideLinks().freeFirstAreaSpaceIfFull) free();
        },
        kSkillResetTurns);
  }

  guideHavePassBuyCarGuideBornDialog = false;
  guideHavePassCarDiscountFinishDialog = false;
  guideHaveBuyFirstCar = false;
  guideHavePassCarSaleStartDialog = false;
  guideHaveGenerateFirstGuest = false;
  guideHaveSaleCar = false;
  // Area 1 has no salesman until the selling tutorial hires one.
  if (!carSaled_->Value()) AfterTurns([] { ResetSkillLevel("StaffCountArea1"); }, kSkillResetTurns);

  hireAgentStarted_ = Started();
  guideHavePassHireAgentStartDialog = false;
  if (!hiredAgent_->Value()) AfterTurns([] { ResetSkillLevel("Hire"); }, kSkillResetTurns);

  adTabletStarted_ = Started();
  guideHavePassAdTabletStartDialog = false;
  if (!adTabletFinish_->Value()) {
    // The tablet stays hidden until its tutorial shows it.
    HideAdTabletAfter(kAdTabletDelaySeconds);
  }

  finalGuideStarted_ = Started();
  specialCarStarted_ = Started();

  // A player who has taken the free card never sees the card tutorial again.
  const bool freeCard = freeCard_->Value();
  guideHavePassCardGuideFirstDialog = freeCard;
  guideHavePassCardGuideButtonScaleDownAnim = freeCard;
  guideHaveGotNewCard = freeCard;
  guideHavePassCardGuideFinishDialog = freeCard;

  StartRoutine(WaitForSecondArea());
}

Routine GuideStateManager::WaitForSecondArea() {
  static constexpr const char* kSecondAreaUnlock = "UnlockMoneyRequiredArea2";
  // The value is read only after it is registered; until then `guideCardsCanStart` is left as it
  // was.
  co_await WaitUntil([] { return ObservableProperty<double>::IsRegistered(kSecondAreaUnlock); });
  guideCardsCanStart = ObservableProperty<double>::GetValue(kSecondAreaUnlock) > 0 || freeCard_->Value();
}

// Without a MessageManager the action is dropped and the caller is not told.
void GuideStateManager::AfterTurns(std::function<void()> action, int turns) {
  if (MessageManager* queue = MessageManager::instance()) {
    queue->AddActionToQueueWithDelayCycle(std::move(action), MessageManager::updateQueue, turns);
  }
}

void GuideStateManager::AfterRealSeconds(std::function<void()> action, double seconds) {
  if (MessageManager* queue = MessageManager::instance()) {
    queue->AddActionToQueueWithDelay(std::move(action), MessageManager::updateQueue,
                                     static_cast<float>(seconds));
  }
}

void GuideStateManager::HideAdTabletAfter(double seconds) {
  // Holds a reference instead of a bare `this`, because the manager may be gone when the delay
  // ends; the call is then skipped.
  AfterRealSeconds(
      [self = Ref<GuideStateManager>(*this)] {
        if (GuideStateManager* guide = self.TryGet()) guide->HideAdTabletUntilItsTutorial();
      },
      seconds);
}

void GuideStateManager::HideAdTabletUntilItsTutorial() {
  // Looked up, never made: before the game scene is there, the game state is not, and the tablet is hidden
  // once it is.
  GameDataManager* state = engine().FindByType<GameDataManager>();
  // Queues itself again until the game state and its tablet flag are both there.
  if (!state || !state->unlockAdTablet) {
    HideAdTabletAfter(kAdTabletRetrySeconds);
    return;
  }
  // Not simply false: if the tutorial has started during the wait, the tablet must stay visible.
  state->unlockAdTablet->SetValue(adTabletFinish_->Value() || adTabletStarted_->Value());
}

bool GuideStateManager::FirstThreeGuidesPassed() const {
  return carBought_->Value() && carSaled_->Value() && hiredAgent_->Value();
}

// True from the start of the tutorial until its closing dialog is passed; the next three queries
// follow the same pattern.
bool GuideStateManager::OnHireAgentGuide() const {
  return hireAgentStarted_->Value() && !hiredAgent_->Value();
}
bool GuideStateManager::OnAdTabletGuide() const {
  return adTabletStarted_->Value() && !adTabletFinish_->Value();
}
bool GuideStateManager::OnFinalGuide() const {
  return finalGuideStarted_->Value() && !finalGuideFinish_->Value();
}
bool GuideStateManager::OnSpecialCarClickGameMoveToSpecialCarGuide() const {
  return specialCarStarted_->Value() && !specialCarMove_->Value();
}
// False only while the tutorial is under way, so it also holds for one that has not started yet.
bool GuideStateManager::HavePassOrNotOnHireAgentGuide() const {
  return hiredAgent_->Value() || !OnHireAgentGuide();
}
bool GuideStateManager::HavePassOrNotOnAdTabletGuide() const {
  return adTabletFinish_->Value() || !OnAdTabletGuide();
}

}  // namespace tarnbury
