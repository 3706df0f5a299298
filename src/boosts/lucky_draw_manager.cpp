/*
 * Draws a weighted prize index and runs the wait between free draws. UpdateCooldownTime takes off
 * both frame time and offline time, and at zero it raises cooldown_, which is thus true when a
 * free draw is ready and false while the wait runs. LuckyDraw with resetCooldown starts the wait
 * again.
 */
#include "boosts/lucky_draw_manager.h"

#include "engine/scene/engine.h"
#include "meta/offline_time_manager.h"
#include "util/zor_random.h"

namespace tarnbury {

void LuckyDrawManager::Initialize() {
  BaseManager::Initialize();
  cooldownTime_ = MakeProperty<TimeSpanPersistentProperty>("LuckyDrawCooldownTime", TimeSpan::Zero(), false);
  cooldown_ = MakeProperty<BoolObservableProperty>(cooldownTime_->Value() <= TimeSpan::Zero(),
                                                   "LuckyDrawCooldown", true);
  chances_.clear();
  for (const LuckyPrize& prize : luckyPrizes) chances_.push_back(prize.chance);
  if (OfflineTimeManager* offline = OfflineTimeManager::instance()) {
    // An absence already measured is taken off now; the observer handles the later ones.
    UpdateCooldownTime(offline->offlineTime().Value());
    offlineListener_ =
        offline->offlineTime().AddObserver([this](const TimeSpan& away) { UpdateCooldownTime(away); });
  }
}

void LuckyDrawManager::OnDestroy() {
  if (!cooldownTime_ || OfflineTimeManager::HaveBeenDestroyedOrHaveNotInstantiated()) return;
  if (OfflineTimeManager* offline = OfflineTimeManager::instance())
    offline->offlineTime().RemoveObserver(offlineListener_);
}

void LuckyDrawManager::Update() {
  if (cooldownTime_) UpdateCooldownTime(TimeSpan::FromSeconds(engine().time().unscaledDeltaTime));
}

int LuckyDrawManager::LuckyDraw(bool resetCooldown) {
  if (resetCooldown) {
    cooldownTime_->SetValue(TimeSpan::FromSeconds(luckyDrawCooldownSeconds));
    cooldown_->SetValue(false);
  }
  // With no prizes the caller gets -1, which is not a valid index.
  if (chances_.empty()) return -1;
  return ZorRandom::Roll(chances_, false);
}

void LuckyDrawManager::UpdateCooldownTime(TimeSpan span) {
  if (cooldownTime_->Value() <= TimeSpan::Zero()) return;
  // An absence longer than the wait ends it: 600 seconds left less 3600 gives -3000, which is held
  // at 0.
  TimeSpan rest = cooldownTime_->Value() - span;
  if (rest <= TimeSpan::Zero()) {
    rest = TimeSpan::Zero();
    cooldown_->SetValue(true);
  }
  cooldownTime_->SetValue(rest);
}

}  // namespace tarnbury
