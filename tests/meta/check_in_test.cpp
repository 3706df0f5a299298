#include "meta/check_in.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"

namespace tarnbury {
namespace {

class CheckIn : public testing::CoreTest {
 protected:
  CheckInMgr& mgr() { return *CheckInMgr::instance(); }
};

TEST_F(CheckIn, TheFirstDayIsPendingAndASecondClaimOnTheSameDayPaysNothing) {
  CheckInMgr& m = mgr();
  ASSERT_EQ(m.rewards.size(), 7u);
  EXPECT_EQ(m.rewards[0].state, CheckInRewardState::Pending);
  EXPECT_EQ(m.rewards[1].state, CheckInRewardState::Wait);
  EXPECT_TRUE(m.rewards[6].isLast);
  EXPECT_TRUE(m.Claimable());
  EXPECT_TRUE(m.CheckIn(false));
  EXPECT_FALSE(m.CheckIn(true));
  EXPECT_EQ(m.checkInDays(), 1);
  EXPECT_EQ(m.rewards[0].state, CheckInRewardState::CollectedToday);
  EXPECT_EQ(m.rewards[1].state, CheckInRewardState::Next);
}

TEST_F(CheckIn, ARestartOnTheSameDayOffersNothingAndALaterDayOffersTheNextReward) {
  mgr().CheckIn(false);
  Restart();
  EXPECT_FALSE(mgr().Claimable());
  EXPECT_EQ(mgr().rewards[0].state, CheckInRewardState::CollectedToday);
  EXPECT_EQ(mgr().rewards[1].state, CheckInRewardState::Next);
  // Two days away lose no day.
  EXPECT_TRUE(CheckInMgr::GreaterThanOneDay(DateTime::Now().AddDays(2), DateTime::Now()));
  EXPECT_FALSE(CheckInMgr::GreaterThanOneDay(DateTime::Now().date().AddHours(23), DateTime::Now().date()));
}

TEST_F(CheckIn, TextsOfAReward) {
  const CheckInReward diamonds{CheckInRewardType::Diamond, "", 20};
  EXPECT_EQ(diamonds.GetDescription(2), " x40");
  EXPECT_EQ(diamonds.GetProfit(1), "");
}

}  // namespace
}  // namespace tarnbury
