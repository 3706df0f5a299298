/*
 * Turns an observed time counter into one pending claim. UpdateValue caps the time and, once it
 * reaches the minimum, requests the claim panel; the panel reads the income and ends with
 * OnClaimed, which empties the counter. Awake loads the limits, and no request goes out before
 * Start.
 */
#include "meta/offline_earnings.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "tutorial/guide_canvas.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel.h"

namespace tarnbury {

namespace {
Ref<OfflineEarningsController>& Instance() {
  static Ref<OfflineEarningsController> instance;
  return instance;
}
}  // namespace

OfflineEarningsController* OfflineEarningsController::GetInstance() {
  // The cached reference answers while its target lives; otherwise the scene is searched again and
  // the find cached.
  if (OfflineEarningsController* live = Instance().TryGet()) return live;
  OfflineEarningsController* found = Engine::Current().FindByType<OfflineEarningsController>();
  if (!found) {
    LogWarning("Cannot find singleton instance of OfflineEarningsController in scene");
    return nullptr;
  }
  Instance() = *found;
  return found;
}

void OfflineEarningsController::Awake() {
  claiming_ = false;
  minStored_ = MakeProperty<IntPersistentProperty>("MinOfflineTime", minOfflineTimeMinutes, false);
  maxStored_ = MakeProperty<IntPersistentProperty>("MaxOfflineTime", maxOfflineTimeMinutes, false);
  minOfflineTime_ = TimeSpan::FromMinutes(minStored_->Value());
  maxOfflineTime_ = TimeSpan::FromMinutes(maxStored_->Value());
  // An offline total left from the last run is offered again.
  Observer::Awake();
}

void OfflineEarningsController::Start() {
  started_ = true;
  // UpdateValue stores a total before Start but requests nothing, so the counter is replayed here.
  if (const auto& counter = observableProperty()) UpdateValue(counter->Value());
}

void OfflineEarningsController::OnDestroy() {
  if (Instance().TryGet() == this) Instance().Reset();
  Observer::OnDestroy();
}

void OfflineEarningsController::UpdateValue(const TimeSpan& span) {
  // With the default limits, 700 minutes count as 600, while 20 are stored but fall short of the
  // 30 needed to claim.
  totalOfflineTime_ = std::min(span, maxOfflineTime_);
  if (!started_ || !claimable() || claiming_) return;
  const GuideStateManager* guides = GuideStateManager::instance();
  if (!guides || !guides->guideHavePassFinalGuideFinishDialog().Value()) return;
  // Stays set until OnClaimed, so further counter changes update the total without requesting a
  // second panel.
  claiming_ = true;
  const Ref<OfflineEarningsController> self = *this;
  // A tutorial on screen covers every panel but its own: the earnings wait until it has gone, or neither
  // could be tapped.
  Panel::OpenPending(
      kPanelName,
      [self] {
        const OfflineEarningsController* live = self.TryGet();
        // The panel reads the income it offers as it opens: not before the lot has reckoned it.
        return live && live->claimable() && live->earningsPerMinute() > 0 && !GuideCanvas::guiding();
      },
      true, static_cast<float>(kRequestDelay), false);
}

void OfflineEarningsController::SetMaxOfflineTime(int minutes) {
  // Refusing a cap below the stored minimum keeps a claim reachable. A total already capped
  // changes only at the next UpdateValue.
  if (minutes < 0 || !minStored_ || minutes < minStored_->Value()) return;
  maxStored_->SetValue(minutes);
  maxOfflineTime_ = TimeSpan::FromMinutes(minutes);
}

void OfflineEarningsController::OnClaimed() {
  LogInfo("Offline earnings claimed");
  claiming_ = false;
  if (const auto& counter = observableProperty()) counter->SetValue(TimeSpan::Zero());
  totalOfflineTime_ = TimeSpan::Zero();
}

double OfflineEarnings::earningsPerMinute() const {
  // At an expected 400 coins per minute this gives 100, so an hour away is worth 6000.
  return kShareOfIncome * DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed");
}

}  // namespace tarnbury
