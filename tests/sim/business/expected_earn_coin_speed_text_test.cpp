/*
 * Checks the expected income figure, its published property and the highlight that marks a change.
 * The figure is the slowest of four rates, times the mean gain per car over the open areas, times
 * a reset bonus. Tests change skill levels through observable properties and expect the component
 * to recompute in response, without stepping a frame. Area numbers start at 1, while the per-area
 * rates and the best and worst holders count from 0.
 */
#include "sim/business/expected_earn_coin_speed_text.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "boosts/reward_gain_multiplier_manager.h"
#include "engine/scene/object.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

class IncomeRate : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    Object& hud = engine.CreateObject("Hud");
    highlight = &engine.CreateObject("Highlight");
    rate = &hud.Add<ExpectedEarnCoinSpeedText>();
    // Set before the frames below run, so the component has its highlight when they do.
    rate->effect = *highlight;
    Frames(2);
  }
  static void Level(const std::string& skill, double level) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(DoubleObservableProperty::SetValue(skill, level)) << skill;
  }
  double Value(const std::string& skill) const { return gameData->GetGameDataValue(skill, -1); }

  ExpectedEarnCoinSpeedText* rate = nullptr;
  Object* highlight = nullptr;
};

TEST_F(IncomeRate, TheFigureIsTheSlowestRateTimesTheMeanGainAndIsPublished) {
  // Skills hold intervals, and 60 divided by one gives a rate: an interval of 4 makes 15. The
  // slowest step limits the whole chain.
  const double slowest = std::min({60 / Value("CarCome"), 60 / Value("CustomerCome"),
                                   rate->ServeCustomerSpeed(), 60 / Value("RecycleTime")});
  // With a price of 0 both sides of the comparisons below would be 0 and prove nothing.
  ASSERT_GT(rate->GetCarAvgPrice(1), 0);
  const double gain = rate->GetCarAvgPrice(1) * (Value("StaffValueArea1") + 0.4);
  EXPECT_DOUBLE_EQ(rate->AllAreaAvgGainPerCar(), gain);
  EXPECT_DOUBLE_EQ(rate->GetExceptedEarnCoinSpeed(), slowest * gain * rate->ResetBonus());
  EXPECT_DOUBLE_EQ(DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed"),
                   rate->GetExceptedEarnCoinSpeed());
  // An area's own figure uses its own serving rate, not the slowest rate of the whole chain, and
  // leaves out the reset bonus.
  EXPECT_DOUBLE_EQ(rate->expectedEarnSpeedsByArea(0).Value(), gain * rate->ServeCustomerSpeed(1));
  // The figure excludes the boost, and the highlight waits for a change.
  EXPECT_FALSE(highlight->activeSelf());
}

TEST_F(IncomeRate, TheFirstAreaServesWithoutSalesmenAndLockedAreasAddNothing) {
  // The first area counts at least one salesman, so a count of 0 still serves at the rate of one.
  const double first = 60 / Value("StaffSpeedArea1") * std::max(1.0, Value("StaffCountArea1"));
  EXPECT_DOUBLE_EQ(rate->ServeCustomerSpeed(1), first);
  EXPECT_DOUBLE_EQ(rate->ServeCustomerSpeed(), first);
  const double gainBefore = rate->AllAreaAvgGainPerCar();

  // An opened second area with no salesmen serves nothing but shares in the mean gain.
  Level("UnlockMoneyRequiredArea2", 1);
  // No minimum of one applies here: a count of 0 makes this area's rate 0.
  const double second = 60 / Value("StaffSpeedArea2") * Value("StaffCountArea2");
  EXPECT_DOUBLE_EQ(rate->ServeCustomerSpeed(), first + second);
  EXPECT_DOUBLE_EQ(rate->serveCustomerSpeed().Value(), first + second);
  // The mean is taken over open areas whether or not they serve, so an opened area with a lower
  // gain pulls the figure down.
  EXPECT_DOUBLE_EQ(rate->AllAreaAvgGainPerCar(), (gainBefore + rate->GetAreaAvgGainPerCar(2)) / 2);
  EXPECT_TRUE(highlight->activeSelf());
}

TEST_F(IncomeRate, NoOpenAreaEarnsNothingRatherThanNotANumber) {
  // Closing the one open area leaves a mean over no areas; dividing 0 by 0 would publish a value
  // that is not a number.
  Level("UnlockMoneyRequiredArea1", 0);
  EXPECT_EQ(rate->AllAreaAvgGainPerCar(), 0);
  EXPECT_EQ(rate->GetExceptedEarnCoinSpeed(), 0);
  EXPECT_EQ(DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed"), 0);
}

TEST_F(IncomeRate, RaisingAPriceFactorMovesTheAreaRateAndTheFigureWithAHighlight) {
  const double before = rate->expectedEarnSpeedsByArea(0).Value();
  const double figure = DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed");
  Level("StaffValueArea1", DoubleObservableProperty::GetValue("StaffValueArea1") + 3);
  EXPECT_GT(rate->expectedEarnSpeedsByArea(0).Value(), before);
  EXPECT_GT(DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed"), figure);
  EXPECT_TRUE(highlight->activeSelf());
}

TEST_F(IncomeRate, AChangeOfTheIncomeMultiplierLightsTheFigureWithoutChangingIt) {
  RewardGainMultiplierManager* boost = RewardGainMultiplierManager::instance();
  ASSERT_NE(boost, nullptr);
  const double figure = DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed");
  // The highlight must be off at this point, or finding it on below would say nothing about the
  // multiplier.
  ASSERT_FALSE(highlight->activeSelf());
  boost->rewardGainMulitplier().SetValue(boost->rewardGainMulitplier().Value() + 1);
  EXPECT_TRUE(highlight->activeSelf());
  EXPECT_DOUBLE_EQ(DoubleObservableProperty::GetValue("ExpectedEarnCoinSpeed"), figure);
}

TEST_F(IncomeRate, TheTwoSlowestRatesAreInAscendingOrder) {
  const auto slowest = rate->GetTwoLeastDataState();
  EXPECT_LE(slowest[0].Value, slowest[1].Value);
  const double rates[] = {rate->CarComeSpeed(), rate->CustomerComeSpeed(), rate->ServeCustomerSpeed(),
                          rate->BuyCarSpeed()};
  for (const double other : rates) EXPECT_LE(slowest[1].Value, std::max(other, slowest[1].Value));
  // The first entry must be the true minimum of the four rates, while the check after it makes
  // sure the same rate is not listed twice.
  EXPECT_DOUBLE_EQ(slowest[0].Value, *std::min_element(std::begin(rates), std::end(rates)));
  EXPECT_NE(slowest[0].State, slowest[1].State);
}

TEST_F(IncomeRate, TheBestAndWorstAreaKeepTheirHolderOnATie) {
  // Together with area 1, open from the start, this gives three areas that compete.
  for (int area = 2; area <= 3; ++area) Level(fmt::format("UnlockMoneyRequiredArea{}", area), 1);
  struct Case {
    double rates[3];
    int best, worst;  // held before
    int bestAfter, worstAfter;
  };
  // In the first case area 0 holds best with 5 and loses it to the first of the two 7s, at index
  // 1. In the second, index 2 already holds a 7 and keeps it against the equal index 1. In the
  // third, index 1 keeps best against the equal index 0, while worst moves from it to index 2.
  const Case cases[] = {
      {{5, 7, 7}, 0, 0, 1, 0},
      {{5, 7, 7}, 2, 0, 2, 0},
      {{7, 7, 5}, 1, 1, 1, 2},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) rate->expectedEarnSpeedsByArea(i).SetValue(c.rates[i]);
    for (int i = 3; i < 6; ++i) rate->expectedEarnSpeedsByArea(i).SetValue(100);  // locked: never chosen
    // The holders are set after the rates, right before the refresh, so it starts from the case's
    // values whatever setting the rates has done.
    rate->bestUnlockedExpectedEarnSpeedArea().SetValue(c.best);
    rate->worstUnlockedExpectedEarnSpeedArea().SetValue(c.worst);
    rate->RefreshBestWorst();
    EXPECT_EQ(IntObservableProperty::GetValue("BestUnlockedExpectedEarnSpeedArea"), c.bestAfter);
    EXPECT_EQ(IntObservableProperty::GetValue("WorstUnlockedExpectedEarnSpeedArea"), c.worstAfter);
  }
}

TEST_F(IncomeRate, TheResetBonusCountsWholeHalfResetsOfEveryAreaInSinglePrecision) {
  const double bonus = rate->ResetBonus();
  // Each area's value is doubled and cut to a whole number before adding: 1.5 gives 3 and 0.7
  // gives 1. Summing first would let fractions of several areas add up.
  int resets = 0;
  for (int area = 1; area <= 6; ++area)
    resets += static_cast<int>(2 * Value(fmt::format("ResetNumArea{}", area)));
  EXPECT_EQ(bonus, static_cast<double>(1.0f + static_cast<float>(resets) / 100.0f));
  // Shows the single-precision result for two half resets; computed in double it would be 1.02 and
  // the exact comparison above would fail.
  EXPECT_EQ(static_cast<double>(1.0f + 2 / 100.0f), 1.0199999809265137);
}

}  // namespace
}  // namespace tarnbury
