/*
 * Checks what plans of up to six steps pay, how long their reward show lasts, and that a matured
 * plan is credited just once. Fill writes a plan straight into the shared manager's properties;
 * invest::Payout totals it, while invest::Receive moves it into the balances and empties it.
 * Receive pays only once canReceiveInvestReward is raised, which the test does by hand instead of
 * waiting.
 */
#include <gtest/gtest.h>

#include "meta/invest.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

class InvestPlan : public testing::ShellDataTest {
 protected:
  // Fills the first `steps` steps as the panel's items do, at `perMinute` coins a minute.
  void Fill(int steps, double perMinute) {
    for (int id = 1; id <= steps; ++id) {
      manager->investNum->SetValue(id);
      const InvestType type = invest::kStepTypes[id - 1];
      const double amount = invest::kRewardNum[id - 1];
      const bool coins = type == InvestType::COIN1 || type == InvestType::COIN2;
      // Starts out null and is dereferenced after the switch, so each type found in kStepTypes
      // needs a case here.
      std::shared_ptr<DoublePersistentProperty> field;
      switch (type) {
        case InvestType::COIN1:
          field = manager->investCoin1Num;
          break;
        case InvestType::COIN2:
          field = manager->investCoin2Num;
          break;
        case InvestType::DIAMON1:
          field = manager->investDiamon1Num;
          break;
        case InvestType::DIAMON2:
          field = manager->investDiamon2Num;
          break;
        case InvestType::CARD1:
          field = manager->investCard1Num;
          break;
        case InvestType::CARD2:
          field = manager->investCard2Num;
          break;
      }
      // Coin steps are held in minutes of income: step 1 is worth 15, stored as 15 * 100 = 1500
      // coins. Diamonds and boxes are stored as plain counts.
      field->SetValue(coins ? amount * perMinute : amount);
    }
    manager->isRuningInvest = steps > 0;
  }
};

TEST_F(InvestPlan, EachCountOfStepsPaysItsKindsAndTheShowLastsAccordingly) {
  StartGame();
  struct Case {
    int steps;
    double coins;
    int diamonds, boxes;
    double show;
  };
  // Fill does not clear steps beyond its count, so the cases must run in rising order. Six steps
  // show no longer than three, since they add no new kind of reward.
  for (const Case c :
       {Case{1, 1500, 0, 0, 1}, Case{2, 1500, 35, 0, 3}, Case{3, 1500, 35, 1, 4}, Case{6, 4500, 105, 3, 4}}) {
    Fill(c.steps, 100);
    const InvestPayout paid = invest::Payout(*manager);
    EXPECT_DOUBLE_EQ(paid.coins, c.coins) << c.steps;
    EXPECT_EQ(paid.diamonds, c.diamonds) << c.steps;
    EXPECT_EQ(paid.cardBoxes, c.boxes) << c.steps;
    EXPECT_DOUBLE_EQ(invest::ShowLength(c.steps), c.show) << c.steps;
  }
}

TEST_F(InvestPlan, AMaturedPlanIsCreditedAndEmptiedAtTheFirstTapAndASecondTapPaysNothing) {
  StartGame();
  Fill(6, 100);
  InvestPayout paid;
  // Not matured yet: nothing moves.
  EXPECT_FALSE(invest::Receive(*manager, paid, "InvestPanel"));
  EXPECT_EQ(manager->investNum->Value(), 6);

  manager->canReceiveInvestReward = true;
  const double coins = Coins();
  const int diamonds = IntObservableProperty::GetValue("Diamonds");
  const int boxes = manager->freeBoxNum->Value();
  ASSERT_TRUE(invest::Receive(*manager, paid, "InvestPanel"));
  EXPECT_DOUBLE_EQ(Coins() - coins, 4500);
  EXPECT_EQ(IntObservableProperty::GetValue("Diamonds") - diamonds, 105);
  EXPECT_EQ(manager->freeBoxNum->Value() - boxes, 3);
  EXPECT_EQ(manager->investNum->Value(), 0);
  EXPECT_FALSE(manager->canReceiveInvestReward);
  EXPECT_FALSE(manager->isRuningInvest);
  for (const auto& amount : {manager->investCoin1Num, manager->investCoin2Num, manager->investDiamon1Num,
                             manager->investDiamon2Num, manager->investCard1Num, manager->investCard2Num})
    EXPECT_EQ(amount->Value(), 0);

  // With the flag raised again, the refusal has to come from the emptied plan itself.
  manager->canReceiveInvestReward = true;
  EXPECT_FALSE(invest::Receive(*manager, paid, "InvestPanel"));
  EXPECT_DOUBLE_EQ(Coins() - coins, 4500);
}

}  // namespace
}  // namespace tarnbury
