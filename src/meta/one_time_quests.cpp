/*
 * Turns a JSON table of columns into quest records and runs the records one after another, with
 * the position kept in a persistent sequence number. Data flows in steps: a global value found by
 * name is copied into a converted value, that becomes the progress, and progress against target
 * sets the completion flag that the user interface observes. Loading a quest rebuilds this chain
 * of listeners, so the old ones have to come off before new ones go on. Start values and rewards
 * are written when a quest begins, while a later reload of the same quest leaves them as stored.
 */
#include "meta/one_time_quests.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/game_data.h"
#include "shell/message_manager.h"
#include "ui/ui_hooks.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

using QuestInfo = OneTimeQuestInfoManager::QuestInfo;

namespace {

std::string AreaName(int area) { return LocalizeUi(fmt::format("Area{}Name", area)); }

// The model that an area shows at an area level, by name.
std::string CarNameAtLevel(int area, double level) {
  // Gives an empty name while either data source is absent. The level is cut to a whole number,
  // mapped to a row, and the cell of that row in the area's own column holds the car id.
  const GameData* data = GameData::instance();
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  if (!data || !catalog) return {};
  const int row = data->StageLevelToShowLevel(area, static_cast<int>(level));
  const double id = data->GetGameDataValue(fmt::format("showArea{}", area), row);
  return catalog->GetCarName(static_cast<int>(id));
}

// The watched name of a kind; nothing for a kind that is not one.
std::optional<std::string> WatchedName(int kind, int area) {
  // Kinds without an area in their name ignore that argument; kind 4 with area 2 gives
  // StaffCountArea2. The names must match those under which the values are registered, because the
  // binding looks them up as text.
  switch (kind) {
    case 0:
      return "TotalSaledWorth";
    case 1:
      return "ClickBargainTimes";
    case 2:
      return "BargainToLowestTimes";
    case 3:
      return fmt::format("ParkingSpaceEffectArea{}", area);
    case 4:
      return fmt::format("StaffCountArea{}", area);
    case 5:
      return fmt::format("StaffValueArea{}", area);
    case 6:
      return fmt::format("StaffSpeedArea{}", area);
    case 7:
      return "CustomerCome";
    case 8:
      return "CarCome";
    case 9:
      return fmt::format("UnlockMoneyRequiredArea{}", area);
    case 10:
      return "RecycleTime";
    case 11:
      return "CostControl";
    case 12:
      return "GoldCarAdCount";
    case 13:
      return "RewardAdCount";
    case 20:
      return fmt::format("TotalLevelArea{}", area);
    case 21:
      return fmt::format("ResetNumArea{}", area);
    default:
      return std::nullopt;
  }
}

}  // namespace

void OneTimeQuestInfoManager::Initialize() {
  BaseManager::Initialize();
  // Without the asset no table is read, the record list stays as it was, and the game goes on.
  if (const auto text = FindAsset(tablePath)) {
    LoadTable(*text);
  } else {
    LogError("Cannot find the quest table {}", tablePath);
  }
}

bool OneTimeQuestInfoManager::LoadTable(std::string_view text) {
  // Emptied before anything can fail, so a refused table does not leave the records of an earlier
  // one behind.
  questInfos_.clear();
  // With exceptions turned off, malformed text yields a discarded value, which the object test
  // below turns away.
  const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
  const char* columns[] = {"Id",         "QuestType",       "QuestType2",        "QuestCount",
                           "RewardType", "CashRewardCount", "DiamondRewardCount"};
  if (!table.is_object() || !table.contains("Id") || !table["Id"].is_array()) {
    LogError("The quest table is not a JSON object with an \"Id\" column");
    return false;
  }
  // The Id column sets the number of rows. A longer column is accepted and its surplus cells are
  // not read; a shorter one is refused, because indexing a constant JSON array past its end is
  // undefined.
  for (const char* column : columns) {
    if (!table.contains(column) || !table[column].is_array() || table[column].size() < table["Id"].size()) {
      LogError("The quest table lacks a full column {}", column);
      return false;
    }
  }
  // A cell of the wrong kind is named and ends the reading; the quests before it stay.
  const char* column = nullptr;
  // The row and the column name live outside the try block so that the handler can tell which cell
  // failed.
  std::size_t row = 0;
  // The column is noted before the conversion, which may throw. A fraction in a whole-number
  // column is cut, so 2.7 reads as 2, while a string or a null throws.
  auto whole = [&](const char* name) {
    column = name;
    return table[name][row].get<int>();
  };
  auto number = [&](const char* name) {
    column = name;
    return table[name][row].get<double>();
  };
  const std::size_t rows = table["Id"].size();
  questInfos_.reserve(rows);
  try {
    for (; row < rows; ++row) {
      const int id = whole("Id"), area = whole("QuestType"), kind = whole("QuestType2");
      const double target = number("QuestCount");
      const int rewardType = whole("RewardType");
      const double cash = number("CashRewardCount");
      const int diamonds = whole("DiamondRewardCount");
      // All seven cells have been read by now, so a row that fails halfway adds no record.
      questInfos_.push_back(
          ConvertToQuestInfoFromQuestType(id, area, kind, target, rewardType, cash, diamonds));
    }
  } catch (const nlohmann::json::exception& error) {
    // Rows are counted from 1 in the message, from 0 in the code.
    LogError("The quest table holds a cell of the wrong kind in column {}, row {}: {}", column, row + 1,
             error.what());
    return false;
  }
  return true;
}

// The argument is the position in the table, not the quest's id. The pointer leads into the
// vector, so it must not be held across another LoadTable.
const QuestInfo* OneTimeQuestInfoManager::GetQuestInfo(int seq) const {
  if (seq < 0 || seq >= GetTotalQuestCount()) return nullptr;
  return &questInfos_[static_cast<std::size_t>(seq)];
}

// Spreads one table row into a record that the manager can run without knowing the kind. The
// reward count lands in rewardTime because it is a factor on the earning speed, not an amount of
// coins.
QuestInfo OneTimeQuestInfoManager::ConvertToQuestInfoFromQuestType(int id, int area, int kind,
                                                                   double questCount, int /*rewardType*/,
                                                                   double rewardCount,
                                                                   int rewardDiamondCount) {
  QuestInfo quest;
  quest.id = id;
  quest.rewardTime = rewardCount;
  quest.rewardDiamondCount = rewardDiamondCount;
  quest.targetValue = questCount;
  // The value type decides whether the name is looked up among the double or the int properties,
  // so it has to agree with how the value is registered. Kinds 12 and 13 count from the start of
  // the quest; the other known kinds compare the whole value.
  if (kind == 0 || (kind >= 3 && kind <= 11) || kind == 20 || kind == 21) {
    quest.questType = questAccumulative;
    quest.valueType = valueIsDoubel;
  } else if (kind == 1 || kind == 2) {
    quest.questType = questAccumulative;
    quest.valueType = valueIsInt;
  } else if (kind == 12 || kind == 13) {
    quest.questType = questNoncumulative;
    quest.valueType = valueIsInt;
  } else {
    // An unknown kind is logged but still gives a record, so the quests after it keep their
    // positions.
    LogError("未知任务内容: 类型:{}", kind);
    quest.questType = questNoncumulative;
    quest.valueType = valueIsDoubel;
  }
  if (const auto name = WatchedName(kind, area)) {
    quest.valueName = *name;
  } else {
    LogError("未知任务内容: 类型:{}, 区域:{}", kind, area);
  }
  // These kinds take the area's reset count as a second condition under rule 3: any count above 0
  // completes the quest by itself. With a target of 10 and a progress of 3, a reset count of 1 is
  // enough. The kinds are accumulative, so resets made before the quest began count too.
  if ((kind >= 3 && kind <= 6) || kind == 20) {
    quest.value2Type = valueIsDoubel;
    quest.value2Name = fmt::format("ResetNumArea{}", area);
    quest.targetValue2 = 0;
    quest.targetValue2Usage = 3;
  }
  // The formatters replace the bare target number in the texts. They copy the area, since they are
  // called long after this function has returned. For kind 20 the title names the area and the
  // description turns the target level into a car name.
  if (kind == 9 || kind == 20 || kind == 21) {
    quest.titleTargetValueFormater = [area](double) { return AreaName(area); };
  }
  if (kind == 9 || kind == 21) {
    quest.descriptionTargetValueFormater = [area](double) { return AreaName(area); };
  } else if (kind == 20) {
    quest.descriptionTargetValueFormater = [area](double level) { return CarNameAtLevel(area, level); };
  }
  return quest;
}

void OneTimeQuestManager::Initialize() {
  BaseManager::Initialize();
  currentQuestSeq_ = MakeProperty<IntPersistentProperty>("CurrentQuestSeq", -1, false);
  startValue_ = MakeProperty<DoublePersistentProperty>("CurrentQuestStartValue", 0.0, false);
  converted_ = MakeProperty<DoublePersistentProperty>("CurrentQuestConvertedCurrentValue", 0.0, false);
  startValue2_ = MakeProperty<DoublePersistentProperty>("CurrentQuestStartValue2", 0.0, false);
  converted2_ = MakeProperty<DoublePersistentProperty>("CurrentQuestConvertedCurrentValue2", 0.0, false);
  reward_ = MakeProperty<DoublePersistentProperty>("CurrentQuestReward", 0.0, false);
  rewardDiamond_ = MakeProperty<IntPersistentProperty>("CurrentQuestRewardDiamond", 0, false);
  progress_ = MakeProperty<DoubleObservableProperty>();
  target_ = MakeProperty<DoubleObservableProperty>();
  progress2_ = MakeProperty<DoubleObservableProperty>();
  target2_ = MakeProperty<DoubleObservableProperty>();
  couldComplete_ = MakeProperty<BoolObservableProperty>();
  // A stored -1 means that no quest has begun yet, and the first start moves it to 0. All
  // properties must exist before this call, which writes to most of them.
  if (currentQuestSeq_->Value() < 0) StartNextQuest();
  // Loads the stored quest, or binds the one just started again, after a short delay. Passing
  // false keeps the stored start values and reward.
  Queue([this] { LoadQuest(currentQuestSeq_->Value(), false); });
  target_->AddObserver(this, [this](const double&) { CheckQuestCouldComplete(); });
}

void OneTimeQuestManager::OnDestroy() {
  // The listeners on the global values capture this manager, and those values can outlive it.
  RemoveOuterObervable();
  BaseManager::OnDestroy();
}

void OneTimeQuestManager::Queue(std::function<void()> action) {
  if (MessageManager* messages = MessageManager::instance()) {
    // The queue may run the action after the manager is gone, so the reference is tested first.
    // The other branch hands the manager over as the owner of the call.
    const Ref<OneTimeQuestManager> self = *this;
    messages->AddActionToQueueWithDelay(
        [self, action = std::move(action)] {
          if (self) action();
        },
        MessageManager::updateQueue, kLoadDelay);
  } else {
    ZorTiming::CallDelayed(kLoadDelay, std::move(action), Segment::Update, {}, CallOwner(this));
  }
}

const QuestInfo* OneTimeQuestManager::CurrentQuest() const {
  const OneTimeQuestInfoManager* infos = OneTimeQuestInfoManager::instance();
  return infos && currentQuestSeq_ ? infos->GetQuestInfo(currentQuestSeq_->Value()) : nullptr;
}

// Moves on by one position without paying anything; the caller pays first. Past the last record
// the number equals the quest count, and CurrentQuest then gives nothing.
void OneTimeQuestManager::StartNextQuest() {
  // Observers of the number run inside this call, before the new quest is loaded, so they still
  // see the progress of the former one.
  currentQuestSeq_->SetValue(currentQuestSeq_->Value() + 1);
  couldComplete_->SetValue(false);
  LoadQuest(currentQuestSeq_->Value(), true);
  Queue([this] { ZorAnalytics::LogEvent("Quest", "Start", currentQuestSeq_->Value()); });
  CheckQuestCouldComplete();
}

void OneTimeQuestManager::RemoveOuterObervable() {
  for (Binding* binding : {&first_, &second_}) {
    // A binding fills one of the two pointers at most, and its listener id belongs to that one.
    if (binding->observableInt) binding->observableInt->RemoveObserver(binding->listener);
    if (binding->observableDouble) binding->observableDouble->RemoveObserver(binding->listener);
    *binding = {};
  }
}

// Takes the old chain of listeners apart and builds the one for the given position. With reset
// set, the present values become the start values and the reward is worked out anew.
void OneTimeQuestManager::LoadQuest(int questSeq, bool reset) {
  loading_ = true;
  // Neutral values stand in case nothing can be bound: no progress against a target of 1, which
  // cannot pass for a finished quest.
  converted_->SetValue(0);
  target_->SetValue(1);
  converted2_->SetValue(0);
  target2_->SetValue(1);
  converted_->RemoveObserver(progressListener_);
  converted2_->RemoveObserver(progress2Listener_);
  progressListener_ = progress2Listener_ = 0;
  RemoveOuterObervable();

  const OneTimeQuestInfoManager* infos = OneTimeQuestInfoManager::instance();
  const QuestInfo* quest = infos ? infos->GetQuestInfo(questSeq) : nullptr;
  if (!quest) {
    progress_->SetValue(0);
    target_->SetValue(1);
    progress2_->SetValue(0);
    target2_->SetValue(1);
  } else {
    target_->SetValue(quest->targetValue);
    // The start value must be stored before BindProgress runs, because that subtracts it at once.
    BindFirst(*quest, reset);
    target2_->SetValue(quest->targetValue2);
    BindSecond(*quest, reset);
    if (reset) {
      // The reward depends on a speed that may not be registered this early; the routine then
      // waits for it.
      if (DoubleObservableProperty::IsRegistered("ExpectedEarnCoinSpeed")) {
        SetCurrentQuestReward(*quest);
      } else {
        StartRoutine(SetCurrentQuestRewardLater(questSeq));
      }
    }
    BindProgress(quest->questType);
  }
  // Cleared before the check, which would otherwise return without doing anything.
  loading_ = false;
  CheckQuestCouldComplete();
}

// Connects the watched value to the converted one, with ints widened so that both types share the
// path behind it. If the name is not registered, the converted value stays at the 0 set by
// LoadQuest.
void OneTimeQuestManager::BindFirst(const QuestInfo& quest, bool reset) {
  const auto update = [this](double value) { converted_->SetValue(value); };
  if (quest.valueType == OneTimeQuestInfoManager::valueIsDoubel) {
    first_.observableDouble = DoubleObservableProperty::GetGlobal(quest.valueName);
    if (!first_.observableDouble) return;
    if (reset) startValue_->SetValue(first_.observableDouble->Value());
    first_.listener = first_.observableDouble->AddObserver([update](const double& v) { update(v); });
    update(first_.observableDouble->Value());
  } else if (quest.valueType == OneTimeQuestInfoManager::valueIsInt) {
    first_.observableInt = IntObservableProperty::GetGlobal(quest.valueName);
    if (!first_.observableInt) return;
    if (reset) startValue_->SetValue(first_.observableInt->Value());
    first_.listener = first_.observableInt->AddObserver([update](const int& v) { update(v); });
    update(first_.observableInt->Value());
  } else {
    LogError("Quest: Unknow ValueType: {}", quest.valueType);
  }
}

// Works as BindFirst does for the second condition, except that a quest without one is no error.
void OneTimeQuestManager::BindSecond(const QuestInfo& quest, bool reset) {
  const auto update = [this](double value) { converted2_->SetValue(value); };
  if (quest.value2Type == OneTimeQuestInfoManager::valueIsDoubel) {
    second_.observableDouble = DoubleObservableProperty::GetGlobal(quest.value2Name);
    if (!second_.observableDouble) return;
    if (reset) startValue2_->SetValue(second_.observableDouble->Value());
    second_.listener = second_.observableDouble->AddObserver([update](const double& v) { update(v); });
    update(second_.observableDouble->Value());
  } else if (quest.value2Type == OneTimeQuestInfoManager::valueIsInt) {
    second_.observableInt = IntObservableProperty::GetGlobal(quest.value2Name);
    if (!second_.observableInt) return;
    if (reset) startValue2_->SetValue(second_.observableInt->Value());
    second_.listener = second_.observableInt->AddObserver([update](const int& v) { update(v); });
    update(second_.observableInt->Value());
  } else if (quest.value2Type != OneTimeQuestInfoManager::valueIsNotUse) {
    LogError("Quest: Unknow Value2Type: {}", quest.value2Type);
  }
}

// For a start value of 7 and a present value of 9, a noncumulative quest shows 2 and an
// accumulative one 9. Each function is also called once directly, to fill in the progress without
// waiting for a change.
void OneTimeQuestManager::BindProgress(int questType) {
  const bool sinceStart = questType == OneTimeQuestInfoManager::questNoncumulative;
  const auto first = [this, sinceStart](const double& value) {
    progress_->SetValue(sinceStart ? value - startValue_->Value() : value);
    CheckQuestCouldComplete();
  };
  const auto second = [this, sinceStart](const double& value) {
    progress2_->SetValue(sinceStart ? value - startValue2_->Value() : value);
    CheckQuestCouldComplete();
  };
  progressListener_ = converted_->AddObserver(first);
  first(converted_->Value());
  progress2Listener_ = converted2_->AddObserver(second);
  second(converted2_->Value());
}

// The flag is not latched: when a watched value falls back under its target, it is taken away
// again.
void OneTimeQuestManager::CheckQuestCouldComplete() {
  if (loading_) return;
  const QuestInfo* quest = CurrentQuest();
  if (!quest) {
    couldComplete_->SetValue(false);
    return;
  }
  const double p1 = progress_->Value(), t1 = target_->Value();
  const double p2 = progress2_->Value(), t2 = target2_->Value();
  bool could = p1 >= t1;
  // Rule 1 needs both conditions and rule 2 either. Under rule 3 the second one ranks first: above
  // its target it suffices, equal to it the first decides, and below it the quest stays open.
  switch (quest->targetValue2Usage) {
    case 1:
      could = p1 >= t1 && p2 >= t2;
      break;
    case 2:
      could = p1 >= t1 || p2 >= t2;
      break;
    case 3:
      could = p2 > t2 || (p2 == t2 && p1 >= t1);
      break;
    default:
      break;
  }
  couldComplete_->SetValue(could);
}

void OneTimeQuestManager::SetCurrentQuestReward(const QuestInfo& questInfo) {
  reward_->SetValue(
      GetQuestReward(DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed") * questInfo.rewardTime));
  rewardDiamond_->SetValue(questInfo.rewardDiamondCount);
}

// Takes the position rather than a record, because a reference might not outlive the wait; the
// record is looked up afterwards.
Routine OneTimeQuestManager::SetCurrentQuestRewardLater(int seq) {
  co_await WaitUntil([] { return DoubleObservableProperty::IsRegistered("ExpectedEarnCoinSpeed"); });
  const OneTimeQuestInfoManager* infos = OneTimeQuestInfoManager::instance();
  if (const QuestInfo* quest = infos ? infos->GetQuestInfo(seq) : nullptr) SetCurrentQuestReward(*quest);
}

double OneTimeQuestManager::GetQuestReward(double source) {
  // Written as a negated comparison so that NaN is caught along with zero and negative amounts,
  // for which the logarithm has no usable result.
  if (!(source >= FLT_TRUE_MIN)) return 0;
  // The unit is the place of the second leading digit. For 1250 it is 100, the quotient 12.5 goes
  // to the even 12, and the result is 1200; 1350 gives 1400.
  const double unit = std::pow(10.0, std::floor(std::log10(source)) - 1);
  const double mantissa = std::nearbyint(source / unit);
  // Makes the reward a whole number when the unit is a fraction: 7 stays 7, but 0.3 becomes 0.
  return std::nearbyint(unit * mantissa);
}

}  // namespace tarnbury
