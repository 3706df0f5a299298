/*
 * Claims the seven-day check-in rewards and checks the state of each day, the count of days used
 * and the payment. A claim pays first and counts the day afterwards, so a payment that fails
 * leaves the day open. The diamonds go to a stored property that a test must create and hold.
 */
#include "meta/check_in.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/properties/typed_properties.h"
#include "meta/card_manager.h"

namespace tarnbury {
namespace {

class CheckIn : public testing::CoreTest {
 protected:
  CheckInMgr& mgr() { return *CheckInMgr::instance(); }
  // The wallet's diamonds, with no counter on screen to fly them to.
  std::shared_ptr<IntObservableProperty> Diamonds() {
    return MakeProperty<IntObservableProperty>(0, std::string("Diamonds"), true);
  }
};

TEST_F(CheckIn, TheFirstDayIsPendingAndASecondClaimOnTheSameDayPaysNothing) {
  // Held to the end of the test, because CheckIn has no wallet to pay into without it.
  const auto diamonds = Diamonds();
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

TEST_F(CheckIn, ADayIsUsedUpOnlyOnceItsRewardIsPaid) {
  CheckInMgr& m = mgr();
  EXPECT_FALSE(m.CheckIn(false)) << "no wallet to pay into";
  EXPECT_EQ(m.checkInDays(), 0);
  EXPECT_TRUE(m.Claimable());
  // A card day whose card the table lacks.
  m.rewards[0] = {CheckInRewardType::Card, "", 3};
  // Erasing the card from the dictionary makes the payment fail, so the day must stay uncounted.
  if (CardManager* cards = CardManager::instance()) cards->cardInfoDict.erase(CheckInMgr::kRewardCardId);
  EXPECT_FALSE(m.CheckIn(false));
  EXPECT_EQ(m.checkInDays(), 0);
  // With the wallet there but no counter on screen, the diamonds come without their fly-in.
  m.rewards[0] = {CheckInRewardType::Diamond, "", 20};
  const auto diamonds = Diamonds();
  EXPECT_TRUE(m.CheckIn(true));
  // The argument true doubles the reward: 20 becomes 40.
  EXPECT_EQ(diamonds->Value(), 40);
  EXPECT_EQ(m.checkInDays(), 1);
}

TEST_F(CheckIn, ARestartOnTheSameDayOffersNothingAndALaterDayOffersTheNextReward) {
  const auto diamonds = Diamonds();
  // The claim is stored, so the manager of the next run sees today as collected.
  mgr().CheckIn(false);
  Restart();
  EXPECT_FALSE(mgr().Claimable());
  EXPECT_EQ(mgr().rewards[0].state, CheckInRewardState::CollectedToday);
  EXPECT_EQ(mgr().rewards[1].state, CheckInRewardState::Next);
  // Two days away lose no day.
  EXPECT_TRUE(CheckInMgr::GreaterThanOneDay(DateTime::Now().AddDays(2), DateTime::Now()));
  // The last hour of a date is still the same day, although 23 hours have passed since its start.
  EXPECT_FALSE(CheckInMgr::GreaterThanOneDay(DateTime::Now().date().AddHours(23), DateTime::Now().date()));
}

TEST_F(CheckIn, TextsOfAReward) {
  const CheckInReward diamonds{CheckInRewardType::Diamond, "", 20};
  // The argument multiplies the amount: 20 times 2.
  EXPECT_EQ(diamonds.GetDescription(2), " x40");
  EXPECT_EQ(diamonds.GetProfit(1), "");
}

}  // namespace
}  // namespace tarnbury
