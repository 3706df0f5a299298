// QuestManager: the daily quests. It keeps three counters for their objectives to watch, starts the quests
// over on each new day of the daily rewards' calendar, and tells whether any of them can be claimed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "ui/quests/quest.h"

namespace tarnbury {

class QuestManager : public BaseManager<QuestManager> {
 public:
  static constexpr std::string_view kClaimableName = "DailyQuestClaimable";

  // What the counters' writers do on a new day, before the quests start over.
  static inline std::function<void(QuestManager&)> onNewDay;

  std::vector<std::shared_ptr<Quest>> dailyQuests;

  IntPersistentProperty& dailyQuest1() const { return *dailyQuest1_; }
  IntPersistentProperty& dailyQuest2() const { return *dailyQuest2_; }
  DoublePersistentProperty& dailyQuest3() const { return *dailyQuest3_; }
  BoolObservableProperty& dailyQuestClaimable() const { return *dailyQuestClaimable_; }
  Quest* questAt(int index) const;

  void ResetDailyQuests();
  void UpdateOfflineDays(int days);
  void UpdateDailyQuestClaimable(bool value);

 protected:
  void Initialize() override;
  void OnDestroy() override;

 private:
  // Starts the quests over when the daily rewards have reached a day the quests have not been reset for,
  // whether that happened before this manager was made or while it runs.
  void CatchUpWithCheckIn();

  std::shared_ptr<IntPersistentProperty> dailyQuest1_;
  std::shared_ptr<IntPersistentProperty> dailyQuest2_;
  std::shared_ptr<DoublePersistentProperty> dailyQuest3_;
  std::shared_ptr<BoolObservableProperty> dailyQuestClaimable_;
  // The check-in day the quests were last started over for.
  std::shared_ptr<DateTimePersistentProperty> resetDate_;
  std::vector<std::pair<BoolPersistentProperty*, ListenerId>> claimableListeners_;
  ListenerId dateListener_ = 0;
  ListenerId daysListener_ = 0;
};

}  // namespace tarnbury
