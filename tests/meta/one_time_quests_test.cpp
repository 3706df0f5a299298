/*
 * Drives the chain of one-time quests from its table to the claim in the panel. Rows become
 * column-wise JSON for OneTimeQuestInfoManager, OneTimeQuestManager walks the quests in table
 * order, and the counters it watches live in TarnburyIdleQuestRecordManager or in named global
 * properties. Tests move those values directly and read back progress, claimability and reward.
 * The managers are singletons that load over several frames, so the game has to be started, the
 * table loaded and frames run before a quest can be read.
 */
#include "meta/one_time_quests.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/log.h"
#include "meta/quest_panel.h"
#include "meta/quest_record_manager.h"
#include "services/ads/dummy_source.h"
#include "services/ads/zor_ads.h"
#include "shell/data/shell_data_fixture.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

using nlohmann::json;
using QuestInfo = OneTimeQuestInfoManager::QuestInfo;

// One quest as the tests write it. `area` and `kind` fill QuestType and QuestType2, which together
// choose the value the quest watches; `minutes` is the coin reward in minutes of income, not in
// coins.
struct Row {
  int id, area, kind;
  double target;
  double minutes = 1;
  int diamonds = 0;
};

// The table is stored by column: entry n of each array belongs to quest n. Each row therefore
// pushes to all seven arrays, or the later quests would take their neighbours' cells.
std::string Table(const std::vector<Row>& rows) {
  json t;
  for (const char* column :
       {"Id", "QuestType", "QuestType2", "QuestCount", "RewardType", "CashRewardCount", "DiamondRewardCount"})
    t[column] = json::array();
  for (const Row& r : rows) {
    t["Id"].push_back(r.id);
    t["QuestType"].push_back(r.area);
    t["QuestType2"].push_back(r.kind);
    t["QuestCount"].push_back(r.target);
    t["RewardType"].push_back(1);
    t["CashRewardCount"].push_back(r.minutes);
    t["DiamondRewardCount"].push_back(r.diamonds);
  }
  return t.dump();
}

// The quest managers beside the shell's skill registry and the quest counters.
class Quests : public testing::ShellDataTest {
 protected:
  // A game on `rows`, its first quest loaded.
  OneTimeQuestManager& Play(const std::vector<Row>& rows) {
    // The order matters: the game and the record manager come up first, so that the values a quest
    // watches exist when the table's first quest loads.
    StartGame();
    TarnburyIdleQuestRecordManager::instance();
    Frames(2);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(OneTimeQuestInfoManager::instance()->LoadTable(Table(rows)));
    OneTimeQuestManager& quests = *OneTimeQuestManager::instance();
    Frames(10);
    return quests;
  }
  static void Level(const std::string& skill, double level) {
    // A failed ASSERT leaves only this helper; the calling test runs on, with the skill's name in
    // the failure message.
    ASSERT_TRUE(DoubleObservableProperty::SetValue(skill, level)) << skill;
  }
};

TEST_F(Quests, ACellOfTheWrongKindIsNamedAndTheQuestsBeforeItStay) {
  StartGame();
  json table = json::parse(Table({{1, 1, 0, 100}, {2, 1, 0, 200}, {3, 1, 0, 300}}));
  // Index 1 is the second quest, and the log counts rows from 1, hence "row 2" below. Loading
  // stops there: quest 1 stays, while quest 3 is not read although its cells are sound.
  table["QuestCount"][1] = "two hundred";
  LogCapture log;
  OneTimeQuestInfoManager& infos = *OneTimeQuestInfoManager::instance();
  EXPECT_FALSE(infos.LoadTable(table.dump()));
  EXPECT_EQ(log.Count(LogLevel::Error, "column QuestCount, row 2"), 1);
  EXPECT_EQ(infos.GetTotalQuestCount(), 1);
  ASSERT_TRUE(infos.GetQuestInfo(0));
  EXPECT_EQ(infos.GetQuestInfo(0)->targetValue, 100);
  EXPECT_FALSE(infos.LoadTable(R"({"QuestType": [1]})")) << "a table without ids is refused, not read";
}

// 125 is 12.5 tens and goes to the even 12, giving 120, while 135 is 13.5 tens and goes to 14,
// giving 140. 1051 lies past the half and rises to 1100. Rewards are whole numbers, so 2.5 becomes
// 2 though it has just two figures, and a negative source pays 0.
TEST_F(Quests, RewardsRoundToTwoSignificantFiguresHalvesToEven) {
  const std::pair<double, double> cases[] = {{12345, 12000}, {125, 120},  {135, 140}, {1050, 1000},
                                             {1051, 1100},   {99.5, 100}, {2.5, 2},   {0.5, 0},
                                             {0, 0},         {-40, 0}};
  for (const auto& [source, reward] : cases)
    EXPECT_EQ(OneTimeQuestManager::GetQuestReward(source), reward) << source;
}

// Walks the shipped table in playing order, so that what a quest depends on is known to come
// before it. `opened` and `hired` carry what earlier quests have already asked for.
TEST_F(Quests, TheShippedChainLeadsThroughEveryAreaToItsStages) {
  StartGame();
  const OneTimeQuestInfoManager& infos = *OneTimeQuestInfoManager::instance();
  ASSERT_GE(infos.GetTotalQuestCount(), 120);
  EXPECT_GT(infos.GetQuestInfo(0)->rewardDiamondCount, 0);
  std::set<std::string> opened;
  bool hired = false;
  int goldCarQuests = 0;
  for (int seq = 0; seq < infos.GetTotalQuestCount(); ++seq) {
    const QuestInfo& quest = *infos.GetQuestInfo(seq);
    SCOPED_TRACE(seq);
    EXPECT_FALSE(quest.valueName.empty());
    // The gold car's quest and the boost quests come once the boosts are offered, past the first stages.
    if (quest.id == OneTimeQuestInfoManager::kGoldCarQuestId) {
      EXPECT_EQ(quest.valueName, "GoldCarAdCount");
      EXPECT_EQ(quest.targetValue, 1);
      // Sequence numbers start at 0, so the tenth quest is the earliest allowed.
      EXPECT_GT(seq, 8);
      ++goldCarQuests;
    }
    if (quest.valueName == "RewardAdCount") {
      EXPECT_GT(seq, 8);
    }
    if (quest.valueName == "RecycleTime") hired = true;
    if (quest.valueName == "ClickBargainTimes" || quest.valueName == "BargainToLowestTimes") {
      EXPECT_TRUE(hired) << "the bargaining counters count only once the buyer is hired";
    }
    if (quest.valueName.starts_with("UnlockMoneyRequiredArea")) opened.insert(quest.valueName);
    if (quest.valueName.starts_with("TotalLevelArea")) {
      // The area is read from the last character of the name, which holds for areas of one digit.
      const int area = quest.valueName.back() - '0';
      // The target must be exactly the level at which a stage begins: it is turned into a stage,
      // and that stage's level is looked up again and compared. A target between two stages would
      // not come back the same.
      const int stage = gameData->StageLevelToShowLevel(area, static_cast<int>(quest.targetValue));
      ASSERT_GT(stage, 0);
      EXPECT_EQ(gameData->GetGameDataValue(fmt::format("StageLevelArea{}", area), stage), quest.targetValue);
    }
    for (const char* text : {"Quest{}Title", "Quest{}Desc"}) {
      // The pattern is a loop variable, so fmt cannot check it at compile time and needs
      // fmt::runtime. A key that comes back unchanged below means the quest has no text.
      const std::string key = fmt::format(fmt::runtime(text), quest.id);
      EXPECT_NE(LocalizeUi(key), key);
    }
  }
  EXPECT_EQ(opened.size(), 5u);
  EXPECT_EQ(goldCarQuests, 1);
}

TEST_F(Quests, AQuestIsClaimableWhileItsValueMeetsTheTargetOrItsAreaWasReset) {
  OneTimeQuestManager& quests = Play({{10, 1, 3, 5}, {21, 2, 4, 5}, {2, 0, 12, 2}});
  ASSERT_EQ(quests.currentQuestSeq().Value(), 0);
  // Each parking level moves the progress by one: level 1 gives 4 of 5, level 2 gives 5. Going
  // back to level 1 withdraws the claim, so claimability follows the value and is not kept once
  // reached.
  Level("ParkingSpacePriceArea1", 1);
  EXPECT_EQ(quests.currentQuestProgressValue().Value(), 4);
  EXPECT_FALSE(quests.questCouldComplete().Value());
  Level("ParkingSpacePriceArea1", 2);
  EXPECT_TRUE(quests.questCouldComplete().Value());
  Level("ParkingSpacePriceArea1", 1);
  EXPECT_FALSE(quests.questCouldComplete().Value());

  // An area once reset has its level quests claimable at once.
  Level("ResetNumArea2", 1);
  quests.StartNextQuest();
  EXPECT_TRUE(quests.questCouldComplete().Value());

  // Counted since the quest began, also across a restart.
  auto& records = *TarnburyIdleQuestRecordManager::instance();
  // The quest starts with the counter at 3, and that start is stored. A count of 4 is progress 1,
  // and 5 after the restart is progress 2, which meets the target; a start taken anew at 4 would
  // give only 1.
  records.goldCarAdCount().SetValue(3);
  quests.StartNextQuest();
  records.goldCarAdCount().SetValue(4);
  EXPECT_EQ(quests.currentQuestProgressValue().Value(), 1);
  DestroyImmediate(quests.object());
  OneTimeQuestManager& again = *OneTimeQuestManager::instance();
  Frames(10);
  records.goldCarAdCount().SetValue(5);
  EXPECT_EQ(again.currentQuestProgressValue().Value(), 2);
  EXPECT_TRUE(again.questCouldComplete().Value());
}

TEST_F(Quests, TheNextQuestNeverShowsClaimableWhileItLoads) {
  OneTimeQuestManager& quests = Play({{21, 2, 4, 5}, {11, 1, 4, 5}});
  Level("ResetNumArea2", 1);
  // Loads the first quest again now that area 2 counts as reset, so the switch below starts from a
  // claimable quest.
  quests.LoadQuest(0, false);
  ASSERT_TRUE(quests.questCouldComplete().Value());
  std::vector<bool> seen;
  quests.questCouldComplete().AddObserver([&](const bool& value) { seen.push_back(value); });
  quests.StartNextQuest();
  // Exactly one notice, and it says false: the old quest's claim is withdrawn and no passing true
  // reaches the observers.
  EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(Quests, CoinRewardsArePricedInMinutesOfIncomeWhenAQuestStarts) {
  OneTimeQuestManager& quests = Play({{1, 0, 0, 100, 0, 20}, {2, 0, 0, 1000, 3}});
  // Without an income rate yet, pricing waits for one.
  EXPECT_EQ(quests.currentQuestRewardDiamond().Value(), 0);
  // The second quest pays 3 minutes: 3 * 4115 = 12345, rounded to 12000. It is priced as soon as
  // it starts, since the rate is known by then.
  const auto rate = MakeProperty<DoubleObservableProperty>(4115.0, "ExpectedEarnCoinSpeed", true);
  Frames(1);
  EXPECT_EQ(quests.currentQuestRewardDiamond().Value(), 20);
  quests.StartNextQuest();
  EXPECT_EQ(quests.currentQuestReward().Value(), 12000);
  EXPECT_EQ(quests.currentQuestRewardDiamond().Value(), 0);
}

TEST_F(Quests, TheGoldCarQuestIsPassedOverOnceTodaysGoldCarsAreTaken) {
  OneTimeQuestManager& quests = Play(
      {{1, 0, 0, 100, 0, 20}, {OneTimeQuestInfoManager::kGoldCarQuestId, 0, 12, 1, 3}, {2, 0, 0, 1000, 3}});
  // A video is always at hand: only the day's gold cars decide.
  ZorAds::Initialize({&DummySource::instance()});
  manager->goldCarOneDayMaxNum->SetValue(1);
  // Sales of 150 exceed the first quest's target of 100, so the panel can claim it.
  TarnburyIdleQuestRecordManager::instance()->totalSaledWorth().SetValue(150);
  Object& first = engine.CreateObject("QuestPanel");
  first.Add<QuestPanel>();
  Frames(1);
  first.Get<QuestPanel>()->OnClickedCompleteQuestButton();
  // A gold car is still to come today: the quest waits for it.
  EXPECT_EQ(quests.currentQuestSeq().Value(), 1);
  Destroy(first);
  Frames(1);
  // The last one is taken: the chain goes on rather than stand still until tomorrow.
  manager->goldCarOneDayMaxNum->SetValue(0);
  // The gold car counter was never raised, so sequence 2 is reached by passing the quest over, not
  // by completing it.
  engine.CreateObject("QuestPanel").Add<QuestPanel>();
  Frames(1);
  EXPECT_EQ(quests.currentQuestSeq().Value(), 2);
  EXPECT_EQ(engine.faults(), 0);
}

TEST_F(Quests, ClaimingTheLastQuestLeavesNoQuestAndClosesThePanel) {
  OneTimeQuestManager& quests = Play({{1, 0, 0, 100, 0, 20}});
  TarnburyIdleQuestRecordManager::instance()->totalSaledWorth().SetValue(150);
  ASSERT_TRUE(quests.questCouldComplete().Value());
  Object& holder = engine.CreateObject("QuestPanel");
  auto& panel = holder.Add<QuestPanel>();
  Object& page = engine.CreateObject("QuestHud");
  Object& strip = page.AddChild("Strip");
  Object& dot = strip.AddChild("RedDot");
  auto& button = page.Add<QuestButtonArea>();
  button.questStrip = strip;
  button.redDot = dot;
  Frames(1);
  EXPECT_TRUE(dot.activeSelf());
  const int diamonds = IntObservableProperty::GetValue("Diamonds");
  panel.OnClickedCompleteQuestButton();
  // The sequence now equals the number of quests, one past the last. Progress 0 against a target
  // of 1 keeps the empty chain from looking met, as 0 against 0 would.
  EXPECT_EQ(quests.currentQuestSeq().Value(), 1);
  EXPECT_EQ(quests.CurrentQuest(), nullptr);
  EXPECT_FALSE(quests.questCouldComplete().Value());
  EXPECT_EQ(quests.currentQuestProgressValue().Value(), 0);
  EXPECT_EQ(quests.currentQuestTargetValue().Value(), 1);
  EXPECT_TRUE(panel.isClickClose());
  EXPECT_FALSE(strip.activeSelf());
  EXPECT_FALSE(dot.activeSelf());
  // A second tap pays nothing.
  panel.OnClickedCompleteQuestButton();
  Frames(30);
  // An upper bound: a second payment would bring 40 diamonds.
  EXPECT_LE(IntObservableProperty::GetValue("Diamonds"), diamonds + 20);
  EXPECT_EQ(engine.faults(), 0);
}

}  // namespace
}  // namespace tarnbury
