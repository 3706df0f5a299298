// The chain of one-time quests: the table of quests, read into records, and the manager that runs the
// active quest, watching one global value by name and publishing its progress for the quest panel.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"

namespace tarnbury {

class OneTimeQuestInfoManager : public BaseManager<OneTimeQuestInfoManager> {
 public:
  static constexpr int valueIsNotUse = 0;
  static constexpr int valueIsInt = 1;
  static constexpr int valueIsDoubel = 2;
  static constexpr int questNoncumulative = 0;
  static constexpr int questAccumulative = 1;
  // The gold-car quest, passed over while no video can bring the gold car.
  static constexpr int kGoldCarQuestId = 5;

  using Formatter = std::function<std::string(double)>;
  struct QuestInfo {
    int id = 0;
    int questType = questNoncumulative;  // the progress mode
    int valueType = valueIsDoubel;
    std::string valueName;
    double targetValue = 0;
    int value2Type = valueIsNotUse;
    std::string value2Name;
    double targetValue2 = 0;
    int targetValue2Usage = 0;
    double rewardTime = 0;
    int rewardDiamondCount = 0;
    Formatter descriptionTargetValueFormater;
    Formatter titleTargetValueFormater;
  };

  std::string tablePath = "tables/QuestConfig.json";

  // Nothing for a number outside the table.
  const QuestInfo* GetQuestInfo(int seq) const;
  int GetTotalQuestCount() const { return static_cast<int>(questInfos_.size()); }
  static QuestInfo ConvertToQuestInfoFromQuestType(int id, int questType, int questType2, double questCount,
                                                   int rewardType, double rewardCount,
                                                   int rewardDiamondCount);
  // Reads a table: one object of equal-length column arrays. False, with the reason logged, when it cannot.
  bool LoadTable(std::string_view text);

 protected:
  void Initialize() override;

 private:
  std::vector<QuestInfo> questInfos_;
};

class OneTimeQuestManager : public BaseManager<OneTimeQuestManager> {
 public:
  static constexpr float kLoadDelay = 0.2f;

  IntPersistentProperty& currentQuestSeq() const { return *currentQuestSeq_; }
  DoublePersistentProperty& currentQuestStartValue() const { return *startValue_; }
  DoublePersistentProperty& currentQuestConvertedCurrentValue() const { return *converted_; }
  DoublePersistentProperty& currentQuestStartValue2() const { return *startValue2_; }
  DoublePersistentProperty& currentQuestConvertedCurrentValue2() const { return *converted2_; }
  DoublePersistentProperty& currentQuestReward() const { return *reward_; }
  IntPersistentProperty& currentQuestRewardDiamond() const { return *rewardDiamond_; }
  DoubleObservableProperty& currentQuestProgressValue() const { return *progress_; }
  DoubleObservableProperty& currentQuestTargetValue() const { return *target_; }
  DoubleObservableProperty& currentQuestProgressValue2() const { return *progress2_; }
  DoubleObservableProperty& currentQuestTargetValue2() const { return *target2_; }
  BoolObservableProperty& questCouldComplete() const { return *couldComplete_; }

  // The record of the active quest; nothing before the first and after the last.
  const OneTimeQuestInfoManager::QuestInfo* CurrentQuest() const;

  void StartNextQuest();
  void LoadQuest(int questSeq, bool reset);
  void CheckQuestCouldComplete();
  void SetCurrentQuestReward(const OneTimeQuestInfoManager::QuestInfo& questInfo);
  // Two significant figures, halves to even.
  static double GetQuestReward(double source);

 protected:
  void Initialize() override;
  void OnDestroy() override;

 private:
  Routine SetCurrentQuestRewardLater(int seq);
  void RemoveOuterObervable();
  void BindFirst(const OneTimeQuestInfoManager::QuestInfo& quest, bool reset);
  void BindSecond(const OneTimeQuestInfoManager::QuestInfo& quest, bool reset);
  void BindProgress(int questType);
  void Queue(std::function<void()> action);

  std::shared_ptr<IntPersistentProperty> currentQuestSeq_;
  std::shared_ptr<DoublePersistentProperty> startValue_, converted_, startValue2_, converted2_, reward_;
  std::shared_ptr<IntPersistentProperty> rewardDiamond_;
  std::shared_ptr<DoubleObservableProperty> progress_, target_, progress2_, target2_;
  std::shared_ptr<BoolObservableProperty> couldComplete_;

  // The watched values and this manager's listeners on them.
  struct Binding {
    std::shared_ptr<ObservableProperty<int>> observableInt;
    std::shared_ptr<ObservableProperty<double>> observableDouble;
    ListenerId listener = 0;
  };
  Binding first_, second_;
  ListenerId progressListener_ = 0, progress2Listener_ = 0;
  // While a quest loads its values pass through stale states: no check runs until it is whole.
  bool loading_ = false;
};

}  // namespace tarnbury
