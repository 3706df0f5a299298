/*
 * Checks a pay formula and the range of a random count through static functions, so no gold car or
 * ufo object is built. The ufo test starts the game first, because its area count follows the
 * unlock values.
 */
#include <gtest/gtest.h>

#include "shell/data/shell_data_fixture.h"
#include "sim/visitors/gold_car.h"
#include "sim/visitors/ufo.h"

namespace tarnbury {
namespace {

TEST(GoldCarReward, MinutesOfIncomeRaisedByTheCardsPercent) {
  struct Case {
    double perMinute, minutes;
    int card;
    double reward;
  };
  // Income times minutes, raised by the percent: 364 * 5 * 1.2 = 2184.
  for (const Case c :
       {Case{364, 5, 0, 1820}, Case{364, 5, 20, 2184}, Case{100, 2.5, 50, 375}, Case{0, 5, 30, 0}})
    EXPECT_NEAR(GoldCarConfirmPanel::RewardFor(c.perMinute, c.minutes, c.card), c.reward, 0.01) << c.card;
}

using UfoRun = testing::ShellDataTest;

TEST_F(UfoRun, ItCountsTheFirstFiveAreasAndTriesTwiceAsManyCarsGiveOrTakeAFifteenth) {
  StartGame();
  EXPECT_EQ(Ufo::CountUnlockArea(), 2);
  // The roll is random, so forty draws probe both bounds.
  for (int i = 0; i < 40; ++i) {
    const int tries = Ufo::RollCarCount(2);
    EXPECT_GE(tries, 5);
    EXPECT_LE(tries, 6);
  }
  // Area 6 is never looked at: every area open counts 6 at most.
  for (int area = 1; area <= 6; ++area)
    DoubleObservableProperty::SetValue("UnlockMoneyRequiredArea" + std::to_string(area), 1);
  EXPECT_EQ(Ufo::CountUnlockArea(), 6);
  for (int i = 0; i < 40; ++i) {
    const int tries = Ufo::RollCarCount(6);
    EXPECT_GE(tries, 11);
    EXPECT_LE(tries, 16);
  }
}

}  // namespace
}  // namespace tarnbury
