// The advert reward offer's rolls: two skipped offers make the next one the richest, and coins are minutes
// of income, in a number wide enough for any income.
#include "boosts/interstitial_reward.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

class InterstitialReward : public testing::CoreTest {
 protected:
  void TearDown() override {
    InterstitialAdsManager::incomePerMinute = nullptr;
    CoreTest::TearDown();
  }
  InterstitialAdsManager& Make() { return engine.CreateObject("Offers").Add<InterstitialAdsManager>(); }
};

TEST_F(InterstitialReward, TwoSkipsMakeTheNextOfferTheRichest) {
  InterstitialAdsManager& manager = Make();
  manager.SkipNumChanger();
  manager.SkipNumChanger();
  const InterstitialAds_Rewardinfo rich = manager.GetRandomReward();
  EXPECT_EQ(rich.type, InterstitialAds_Rewardinfo::kDiamonds);
  EXPECT_GE(rich.Num, 15);
  EXPECT_LE(rich.Num, 25);
  EXPECT_EQ(manager.SkipNum().Value(), 0);
  // One skip is not enough.
  manager.SkipNumChanger();
  manager.GetRandomReward();
  EXPECT_EQ(manager.SkipNum().Value(), 1);
}

TEST_F(InterstitialReward, CoinsAreWholeMinutesOfIncome) {
  const struct {
    double rate;
    int rolled;
    double coins;
  } cases[] = {{12.9, 4, 48}, {0.5, 6, 0}, {3e12, 6, 18e12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    InterstitialAdsManager::incomePerMinute = [&c] { return c.rate; };
    InterstitialAds_Rewardinfo row{60, InterstitialAds_Rewardinfo::kCoins, c.rolled, c.rolled};
    row.RandomNum();
    EXPECT_DOUBLE_EQ(row.Num, c.coins);
  }
  // Diamonds are the number rolled, whatever the income.
  InterstitialAds_Rewardinfo diamonds{30, InterstitialAds_Rewardinfo::kDiamonds, 12, 12};
  diamonds.RandomNum();
  EXPECT_DOUBLE_EQ(diamonds.Num, 12);
}

}  // namespace
}  // namespace tarnbury
