/*
 * Checks the ranking board, where the player's assets overtake rivals league by league and each
 * rival pays a reward once. SetUp replaces the singleton's table with a small one and puts the
 * player at the start of its weakest league. Tests then ask GetOvertakeReward what is owed before
 * GoOvertake records the new standing, because afterwards the same rivals owe nothing. Analytics
 * events are captured as text to show which steps were reported and in what order.
 */
#include "meta/ranking_list_manager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/core_fixture.h"
#include "engine/base/assets.h"
#include "services/analytics/zor_analytics.h"

namespace tarnbury {
namespace {

// Keeps one line for each parameter, as name/key/value, for example "Rank/List1/Level2". An event
// without parameters leaves no line.
class RecordingAnalytics final : public EventAnalyticsSdk {
 public:
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    for (const AnalyticsParameter& parameter : parameters)
      events.push_back(fmt::format("{}/{}/{}", name, parameter.key, EventValueText(parameter.value)));
  }
  std::vector<std::string> events;
};

// Two leagues of three rivals, listed out of order: league 1 at 100, 200, 300 and league 2 at 1000 to 3000.
constexpr std::string_view kTable = R"({
  "order": [1, 1, 1, 2, 2, 2],
  "index": [0, 1, 2, 0, 1, 2],
  "value": [300, 100, 200, 3000, 1000, 2000],
  "reward": [30, 10, 20, 300, 100, 200],
  "name": ["C", "A", "B", "F", "D", "E"],
  "country": [0, 1, 2, 3, 4, 5]
})";

class Ranking : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ZorAnalytics::UseServices(&analytics, nullptr);
    RankingListManager& made = *RankingListManager::instance();
    // The manager may already hold a table, so it is emptied before loading. The bounds start at
    // opposite extremes so that the first league id read replaces both.
    made.sortedTotalRankingTable.clear();
    made.minTableId = INT_MAX;
    made.maxTableId = 0;
    ASSERT_TRUE(made.LoadTable(kTable));
    // Has to follow the load, which sets minTableId. Events logged up to here are dropped, so a
    // test sees only its own.
    made.currentRankingTableId().SetValue(made.minTableId);
    made.currentRankingOvertaken().SetValue(0);
    analytics.events.clear();
  }
  RankingListManager& ranking() { return *RankingListManager::instance(); }
  RecordingAnalytics analytics;
};

TEST_F(Ranking, LeaguesAreSortedWeakestFirstAndEqualAssetsDoNotOvertake) {
  EXPECT_EQ(ranking().minTableId, 1);
  EXPECT_EQ(ranking().maxTableId, 2);
  const auto& league = ranking().GetCurrentRankingRecordTable();
  ASSERT_EQ(league.size(), 3u);
  EXPECT_EQ(league[0].name, "A");
  EXPECT_EQ(league[2].name, "C");
  // Only 100 lies below 200; the rival at exactly 200 is not passed.
  EXPECT_EQ(ranking().GetWillBeRankingSeq(200), 1);
  EXPECT_EQ(ranking().GetCurrentRankingRecordTableElement(3), nullptr);
}

TEST_F(Ranking, OvertakingPaysOnlyTheNewlyPassedRivalsAndRecordsTheStanding) {
  EXPECT_EQ(ranking().GetWillBeRankingSeq(250), 2);
  // 250 passes the rivals at 100 and 200, so 10 + 20 is owed. GoOvertake returns false because the
  // league still has a rival ahead.
  EXPECT_EQ(ranking().GetOvertakeReward(250), 30);
  EXPECT_FALSE(ranking().GoOvertake(250));
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"Rank/List1/Level1", "Rank/List1/Level2"}));
  EXPECT_EQ(ranking().GetCurrentRankingSeq(), 2);
  // Paid once: the same assets owe nothing more, and fallen assets change nothing.
  EXPECT_EQ(ranking().GetOvertakeReward(250), 0);
  EXPECT_FALSE(ranking().GoOvertake(50));
  EXPECT_EQ(ranking().GetCurrentRankingSeq(), 2);
  EXPECT_EQ(ranking().GetOvertakeReward(50), 0);
}

TEST_F(Ranking, PassingALeaguesLastRivalMovesOnAndTheLastLeagueStopsAtItsEnd) {
  ranking().GoOvertake(250);
  analytics.events.clear();
  // Only the rival at 300 is left to pay in this league. Assets of 5000 would beat all of league 2
  // as well, but one call goes no further than the start of the next league.
  EXPECT_EQ(ranking().GetOvertakeReward(5000), 30);
  EXPECT_TRUE(ranking().GoOvertake(5000));
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"Rank/List1/Level3", "Rank/List2/Level0"}));
  EXPECT_EQ(ranking().GetCurrentRankingTableId(), 2);
  EXPECT_EQ(ranking().GetCurrentRankingSeq(), 0);
  EXPECT_FALSE(ranking().IsFinished());

  // The second call takes league 2 whole: 100 + 200 + 300 = 600. It returns false since no league
  // follows, and the standing rests at 3, past the last rival.
  EXPECT_EQ(ranking().GetOvertakeReward(5000), 600);
  EXPECT_FALSE(ranking().GoOvertake(5000));
  EXPECT_EQ(ranking().GetCurrentRankingSeq(), 3);
  EXPECT_TRUE(ranking().IsFinished());
  EXPECT_EQ(ranking().GetOvertakeReward(1e12), 0);
}

TEST_F(Ranking, ATableWithoutItsColumnsIsRefused) {
  RankingListManager& r = ranking();
  EXPECT_FALSE(r.LoadTable("[]"));
  // The "index" column is missing here. Neither refusal disturbs the table loaded in SetUp.
  EXPECT_FALSE(r.LoadTable(R"({"order": [1, 1], "value": [1], "reward": [1, 1], "name": ["a", "b"],
                               "country": [0, 0]})"));
  EXPECT_EQ(r.GetCurrentRankingRecordTable().size(), 3u);
}

// The shipped table keeps to what the panel relies on: leagues from 1 without gaps and of one size,
// distinct rising assets across the whole board, and every reward above 0.
TEST_F(Ranking, TheShippedLeaguesAreEqualNumberedFromOneWithDistinctValuesAndRewards) {
  const auto text = FindAsset("tables/RankingListTable.json");
  ASSERT_TRUE(text);
  RankingListManager& r = ranking();
  r.sortedTotalRankingTable.clear();
  r.minTableId = INT_MAX;
  r.maxTableId = 0;
  ASSERT_TRUE(r.LoadTable(*text));
  EXPECT_EQ(r.minTableId, 1);
  EXPECT_GE(r.maxTableId, 2);
  // Ids are distinct keys between 1 and maxTableId, so as many leagues as the highest id means
  // that none is skipped.
  EXPECT_EQ(static_cast<int>(r.sortedTotalRankingTable.size()), r.maxTableId);
  const std::size_t size = r.sortedTotalRankingTable.begin()->second.size();
  // Declared outside both loops, so a league's first rival must also exceed the last one of the
  // league before.
  double last = 0;
  for (const auto& [id, league] : r.sortedTotalRankingTable) {
    EXPECT_EQ(league.size(), size) << "league " << id;
    for (const auto& rival : league) {
      EXPECT_GT(rival.value, last) << rival.name;
      EXPECT_GT(rival.reward, 0) << rival.name;
      last = rival.value;
    }
  }
}

}  // namespace
}  // namespace tarnbury
