// The generic daily rewards and the daily quests over them: the series follows the player's calendar, each
// day is claimed once, and the quests start over once for every new day, however it was reached.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "core/core_fixture.h"
#include "core/store/zor_prefs.h"
#include "meta/check_in_manager.h"
#include "meta/daily_quest_manager.h"
#include "meta/offline_time_manager.h"
#include "meta/online_clock.h"

namespace tarnbury {
namespace {

// Runs the test in one time zone, and puts the machine's back after it.
class Zone {
 public:
  explicit Zone(const char* zone) {
    const char* old = getenv("TZ");
    had_ = old != nullptr;
    if (had_) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~Zone() {
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string saved_;
};

class DailyRewards : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    zone_ = std::make_unique<Zone>("UTC");
    // Seen at once, unless a test holds them on screen.
    auto show = [this](const std::vector<ClaimableReward>&, std::function<void()> seen) {
      if (holdRewards) {
        onScreen.push_back(std::move(seen));
      } else {
        seen();
      }
    };
    CheckInManager::showRewards = show;
    Quest::showRewards = show;
  }
  void TearDown() override {
    CheckInManager::showRewards = nullptr;
    Quest::showRewards = nullptr;
    zone_.reset();
    CoreTest::TearDown();
  }

  // The clock of the online time, moved by hand.
  OfflineTimeManager& Offline() { return testing::OnlineClock(engine); }
  CheckInManager& MakeCheckIn(int days, bool accumulative = false) {
    Object& object = engine.CreateObject("CheckInManager");
    object.SetActive(false);
    auto& manager = object.Add<CheckInManager>();
    manager.accumulative = accumulative;
    manager.dailyRewards.resize(static_cast<std::size_t>(days));
    object.SetActive(true);
    return manager;
  }
  QuestManager& MakeQuests() {
    Object& object = engine.CreateObject("QuestManager");
    object.SetActive(false);
    auto& manager = object.Add<QuestManager>();
    for (int target : {2, 4}) {
      auto quest = std::make_shared<Quest>();
      quest->name = "Sell" + std::to_string(target);
      ObjectiveDatum objective;
      objective.name = "DailyQuest1";
      objective.targetValue = target;
      quest->objectives.push_back(objective);
      manager.dailyQuests.push_back(quest);
    }
    object.SetActive(true);
    return manager;
  }
  void Online(DateTime t) { Offline().onlineTime().SetValue(t); }
  // As the next run of the game: the save stays, unless `fresh`, and every object goes.
  void NextRun(bool fresh = false) {
    const Component* managers[] = {engine.FindByType<QuestManager>(), engine.FindByType<CheckInManager>(),
                                   engine.FindByType<OfflineTimeManager>()};
    for (const Component* manager : managers)
      if (manager) DestroyImmediate(manager->object());
    if (fresh) ZorPrefs::DeleteAll();
    Restart();
  }
  static bool Claimed(CheckInManager& m, int day) {
    return m.dailyRewards[static_cast<std::size_t>(day - 1)].claimed->Value();
  }

  bool holdRewards = false;
  std::vector<std::function<void()>> onScreen;
  // Monday 4 January 2027, 09:00 universal time.
  const DateTime t0 = DateTime(2027, 1, 4, 9, 0, 0, 0, DateTimeKind::Utc);

 private:
  std::unique_ptr<Zone> zone_;
};

TEST_F(DailyRewards, TheSeriesFollowsTheCalendar) {
  // Each step: hours after t0 at which the game comes online, the day claimed then (0 for none), and the
  // series' day and claimable flag after it.
  struct Step {
    double hours;
    int claim;
    int day;
    bool claimable;
  };
  const struct {
    const char* name;
    bool accumulative;
    std::vector<Step> steps;
  } cases[] = {
      {"first run, later that day, the next morning",
       false,
       {{0, 0, 1, true}, {5, 1, 1, false}, {15.5, 0, 2, true}, {16, 2, 2, false}}},
      {"three days away start the series over, and a claimed first day stays claimed",
       false,
       {{0, 1, 1, false}, {24, 0, 2, true}, {96, 0, 1, false}}},
      {"three days away still move an accumulating series on", true, {{0, 1, 1, false}, {72, 0, 2, true}}},
      {"after the last day every claim is cleared",
       false,
       {{0, 1, 1, false}, {24, 2, 2, false}, {48, 3, 3, false}, {72, 0, 1, true}}},
      {"a clock set back a day keeps the day reached and gives no extra one",
       false,
       {{0, 1, 1, false}, {-24, 0, 1, false}, {2, 0, 1, false}, {24, 0, 2, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NextRun(true);
    CheckInManager& manager = MakeCheckIn(3, c.accumulative);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.hours);
      Online(t0.AddHours(step.hours));
      if (step.claim) manager.dailyRewards[static_cast<std::size_t>(step.claim - 1)].Claim();
      EXPECT_EQ(manager.checkInDays().Value(), step.day);
      EXPECT_EQ(manager.claimable().Value(), step.claimable);
      EXPECT_EQ(BoolObservableProperty::GetValue("DailyRewardsClaimable"), step.claimable);
    }
  }
}

TEST_F(DailyRewards, DaysTurnAtThePlayersMidnight) {
  Zone tokyo("Asia/Tokyo");
  CheckInManager& manager = MakeCheckIn(7);
  // 23:30 and then 00:30 in Tokyo: an hour apart, on two days.
  Online(DateTime(2027, 1, 4, 14, 30, 0, 0, DateTimeKind::Utc));
  Online(DateTime(2027, 1, 4, 15, 30, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(manager.offlineDays().Value(), 1);
  EXPECT_EQ(manager.checkInDays().Value(), 2);
}

TEST_F(DailyRewards, ADayIsClaimedOnlyOnceReachedAndOnceOnly) {
  CheckInManager& manager = MakeCheckIn(3);
  Online(t0);
  // Day 2 is not reached yet: tapping it pays nothing and marks nothing.
  manager.dailyRewards[1].Claim();
  EXPECT_FALSE(Claimed(manager, 2));
  // Tapped twice while its rewards are on screen: shown once, marked when they have been seen.
  holdRewards = true;
  manager.dailyRewards[0].Claim();
  manager.dailyRewards[0].Claim();
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_FALSE(Claimed(manager, 1));
  onScreen[0]();
  EXPECT_TRUE(Claimed(manager, 1));
  EXPECT_FALSE(manager.dailyRewards[0].claiming());
  manager.dailyRewards[0].Claim();
  EXPECT_EQ(onScreen.size(), 1u);
  holdRewards = false;
  // The stored series and claims survive a restart, and the same day brings nothing new.
  NextRun();
  Online(t0);
  CheckInManager& again = MakeCheckIn(3);
  Online(t0.AddHours(3));
  EXPECT_EQ(again.checkInDays().Value(), 1);
  EXPECT_TRUE(Claimed(again, 1));
  EXPECT_FALSE(again.claimable().Value());
}

TEST_F(DailyRewards, QuestsStartOverOnceForEachNewDay) {
  CheckInManager& checkIn = MakeCheckIn(7);
  Online(t0);
  QuestManager& quests = MakeQuests();
  Quest& first = *quests.dailyQuests[0];
  quests.dailyQuest1().SetValue(2);
  ASSERT_TRUE(first.claimable().Value());
  // Later the same day: nothing starts over.
  Online(t0.AddHours(2));
  EXPECT_TRUE(first.claimable().Value());
  // Two mornings in a row, each one day after the last, both start the quests over.
  for (double hours : {24.0, 48.0}) {
    SCOPED_TRACE(hours);
    quests.dailyQuest1().SetValue(quests.dailyQuest1() + 2);
    ASSERT_TRUE(first.claimable().Value());
    Online(t0.AddHours(hours));
    EXPECT_FALSE(first.completed().Value());
    EXPECT_FALSE(first.claimable().Value());
  }
  EXPECT_EQ(checkIn.checkInDays().Value(), 3);
}

TEST_F(DailyRewards, ANewDayReachedBeforeTheQuestsWereMadeStillStartsThemOver) {
  MakeCheckIn(7);
  Online(t0);
  QuestManager& quests = MakeQuests();
  quests.dailyQuest1().SetValue(2);
  ASSERT_TRUE(quests.dailyQuests[0]->claimable().Value());

  // The same day again: the finished quest is still there to claim.
  NextRun();
  Online(t0);
  MakeCheckIn(7);
  Online(t0.AddHours(1));
  EXPECT_TRUE(MakeQuests().dailyQuests[0]->claimable().Value());

  // The next day is counted before the quest manager exists; it still starts the quests over, once.
  NextRun();
  Online(t0);
  MakeCheckIn(7);
  Online(t0.AddHours(24));
  QuestManager& next = MakeQuests();
  EXPECT_FALSE(next.dailyQuests[0]->completed().Value());
  next.dailyQuest1().SetValue(0);
  next.dailyQuest1().SetValue(2);
  EXPECT_TRUE(next.dailyQuests[0]->claimable().Value());
  NextRun();
  Online(t0.AddHours(24));
  MakeCheckIn(7);
  EXPECT_TRUE(MakeQuests().dailyQuests[0]->claimable().Value());
}

TEST_F(DailyRewards, TheQuestFlagIsUpWhileAnyQuestCanBeClaimed) {
  MakeCheckIn(7);
  Online(t0);
  QuestManager& quests = MakeQuests();
  EXPECT_FALSE(BoolObservableProperty::GetValue("DailyQuestClaimable"));
  quests.dailyQuest1().SetValue(4);
  EXPECT_TRUE(quests.dailyQuestClaimable().Value());
  quests.dailyQuests[0]->ClaimRewards();
  EXPECT_FALSE(quests.dailyQuests[0]->claimable().Value());
  EXPECT_TRUE(BoolObservableProperty::GetValue("DailyQuestClaimable"));
  quests.dailyQuests[1]->ClaimRewards();
  EXPECT_FALSE(BoolObservableProperty::GetValue("DailyQuestClaimable"));
}

}  // namespace
}  // namespace tarnbury
