#include "services/rate/rate_game_controller.h"

#include "core/properties/observable_property.h"
#include "engine/scene/engine.h"
#include "tutorial/guide_canvas.h"
#include "ui/panels/panel.h"

namespace tarnbury {

std::string RateGameController::UnlockName(int area) {
  return std::string(kUnlockSkill) + std::to_string(area);
}

bool RateGameController::IsUnlocked(int area) {
  return ObservableProperty<double>::GetValue(UnlockName(area)) > 0;
}

void RateGameController::Start() {
  rateGameNextUnlockArea =
      MakeProperty<IntPersistentProperty>("RateGameNextUnlockArea", rateGameMinUnlockArea, false);
  willAskRate = MakeProperty<BoolPersistentProperty>("WillAskRate", true, false);
  StartRoutine(WaitForSkills());
}

void RateGameController::OnDestroy() { StopWatching(); }

Routine RateGameController::WaitForSkills() {
  co_await WaitUntil([this] {
    for (int area = rateGameMinUnlockArea; area <= rateGameMaxUnlockArea; ++area) {
      if (!ObservableProperty<double>::IsRegistered(UnlockName(area))) return false;
    }
    return true;
  });
  if (willAskRate->Value()) RateOnNextAreaUnlock();
  const int next = rateGameNextUnlockArea->Value();
  if (next <= rateGameMaxUnlockArea && ObservableProperty<double>::IsRegistered(UnlockName(next))) {
    Watch(next);
    OnNextAreaUnlock(ObservableProperty<double>::GetValue(UnlockName(next)));
  }
}

int RateGameController::GetNextUnlockAreaId() const {
  for (int area = rateGameMinUnlockArea; area <= rateGameMaxUnlockArea; ++area) {
    if (!IsUnlocked(area)) return area;
  }
  return rateGameMaxUnlockArea + 1;
}

void RateGameController::RateOnNextAreaUnlock() {
  // An armed last area is still to be asked about: only one that has been asked about ends the prompting.
  if (rateGameNextUnlockArea->Value() <= rateGameMaxUnlockArea) {
    rateGameNextUnlockArea->SetValue(GetNextUnlockAreaId());
    if (rateGameNextUnlockArea->Value() <= rateGameMaxUnlockArea) {
      willAskRate->SetValue(true);
      Watch(rateGameNextUnlockArea->Value());
      return;
    }
  }
  NotAskRateAgain();
}

void RateGameController::NotAskRateAgain() { willAskRate->SetValue(false); }

void RateGameController::OnNextAreaUnlock(const double& value) {
  if (value > 0) StartRoutine(PromptLater());
}

Routine RateGameController::PromptLater() {
  if (!willAskRate->Value()) co_return;
  // Cleared at once, so a second notice does nothing and a prompt cut short by quitting is not repeated.
  willAskRate->SetValue(false);
  co_await WaitRealtime(waitUnlockTime);
  // A tutorial's canvas lies over every panel and takes their taps: a prompt under it could be neither
  // answered nor passed, and the tutorial's own step would be hidden behind it.
  co_await WaitUntil([] { return Panel::top() == nullptr && !GuideCanvas::guiding(); });
  StopWatching();
  Panel::Open(kPanel);
}

void RateGameController::Watch(int area) {
  if (watchedArea_ == area) return;
  StopWatching();
  if (ObservableProperty<double>::AddObserver(UnlockName(area), this,
                                              &RateGameController::OnNextAreaUnlock)) {
    watchedArea_ = area;
  }
}

void RateGameController::StopWatching() {
  if (watchedArea_ == 0) return;
  ObservableProperty<double>::RemoveObserver(UnlockName(watchedArea_), this,
                                             &RateGameController::OnNextAreaUnlock);
  watchedArea_ = 0;
}

}  // namespace tarnbury
