/*
 * Starts the daily quests over once per check-in day and keeps one flag telling whether a quest
 * can be claimed. Initialize makes the saved counters, then the quests, then listens to
 * CheckInManager; its day count and date both lead to CatchUpWithCheckIn, which compares the
 * check-in date with the saved reset date. OnDestroy takes the listeners off again.
 */
#include "meta/daily_quest_manager.h"

#include "meta/check_in_manager.h"

namespace tarnbury {

Quest* QuestManager::questAt(int index) const {
  if (index < 0 || index >= static_cast<int>(dailyQuests.size())) return nullptr;
  return dailyQuests[static_cast<std::size_t>(index)].get();
}

void QuestManager::Initialize() {
  BaseManager::Initialize();
  dailyQuest1_ = MakeProperty<IntPersistentProperty>("DailyQuest1", 0, true);
  dailyQuest2_ = MakeProperty<IntPersistentProperty>("DailyQuest2", 0, true);
  dailyQuest3_ = MakeProperty<DoublePersistentProperty>("DailyQuest3", 0.0, true);
  dailyQuestClaimable_ = MakeProperty<BoolObservableProperty>(false);
  // Has to exist before the quests are initialised, because their observers write to it.
  ObservableProperty<bool>::Register(kClaimableName, dailyQuestClaimable_);
  resetDate_ = MakeProperty<DateTimePersistentProperty>("DailyQuestResetDate", DateTime::MinValue(), false);
  for (const auto& quest : dailyQuests) {
    quest->Init();
    const ListenerId id =
        quest->claimable().AddObserver([this](const bool& value) { UpdateDailyQuestClaimable(value); });
    // The property is kept beside the id, since OnDestroy needs both to remove the listener.
    claimableListeners_.push_back({&quest->claimable(), id});
  }
  // Passing false adds nothing of its own, so the flag comes from the quests as they stand now.
  UpdateDailyQuestClaimable(false);
  if (CheckInManager* checkIn = CheckInManager::instance()) {
    // The day counts come first, then the date: a new date is what starts the quests over, so that two
    // mornings in a row, each one day after the last, both count.
    daysListener_ = checkIn->offlineDays().AddObserver([this](const int& days) { UpdateOfflineDays(days); });
    dateListener_ = checkIn->checkInDate().AddObserver([this](const DateTime&) { CatchUpWithCheckIn(); });
    CatchUpWithCheckIn();
  }
}

void QuestManager::OnDestroy() {
  for (auto& [property, id] : claimableListeners_) property->RemoveObserver(id);
  claimableListeners_.clear();
  for (const auto& quest : dailyQuests) quest->ClearAllObservers();
  // Asked first so that teardown does not reach for a manager that is already gone.
  if (!CheckInManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
    if (CheckInManager* checkIn = CheckInManager::instance()) {
      checkIn->offlineDays().RemoveObserver(daysListener_);
      checkIn->checkInDate().RemoveObserver(dateListener_);
    }
  }
  // Unregisters the name only while it still points at this manager's own property.
  if (dailyQuestClaimable_ && ObservableProperty<bool>::GetGlobal(kClaimableName) == dailyQuestClaimable_)
    ObservableProperty<bool>::Unregister(kClaimableName);
}

void QuestManager::UpdateOfflineDays(int days) {
  if (days > 0) CatchUpWithCheckIn();
}

void QuestManager::CatchUpWithCheckIn() {
  CheckInManager* checkIn = CheckInManager::instance();
  if (!checkIn || !resetDate_) return;
  const DateTime day = checkIn->checkInDate().Value();
  // The minimum date means no check-in yet. The second test makes repeated calls harmless:
  // whichever observer comes first resets the quests, and the next finds the day already stored.
  if (day == DateTime::MinValue() || day == resetDate_->Value()) return;
  // Stored first: a quest observer that looks at the manager sees the reset as done.
  resetDate_->SetValue(day);
  if (onNewDay) onNewDay(*this);
  ResetDailyQuests();
}

void QuestManager::ResetDailyQuests() {
  for (const auto& quest : dailyQuests) quest->Reset();
}

void QuestManager::UpdateDailyQuestClaimable(bool value) {
  bool any = value;
  // A quest may report while later ones are not initialised, so those are skipped. One quest
  // turning false does not clear the flag while another is still claimable.
  for (const auto& quest : dailyQuests) any = any || (quest->initialized() && quest->claimable().Value());
  dailyQuestClaimable_->SetValue(any);
}

}  // namespace tarnbury
