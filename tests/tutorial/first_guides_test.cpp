/*
 * Checks two tutorial steps that top up the player's coins: each test sets a balance, adds the
 * step to a new object, lets time run and reads the balance again.
 */
#include "tutorial/first_guides.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

class FirstGuides : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
  }
  void Run(double seconds) {
    // The clock and the engine must move together. The small margin keeps rounding from adding a
    // frame, so Run(kFrame) steps exactly once.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
};

TEST_F(FirstGuides, TheWelcomeTopsTheCoinsUpToTheStartingAmountAndNoFurther) {
  wallet->initDCoins = 100;
  struct Case {
    double held, after;
  };
  for (const Case& c : {Case{0, 100}, Case{40, 100}, Case{150, 150}}) {
    SCOPED_TRACE(c.held);
    DoubleObservableProperty::SetValue("DCoins", c.held);
    Object& hint = engine.CreateObject("Hint");
    hint.Add<BuyCarGuideStepBornHint>();
    Run(kFrame);
    EXPECT_DOUBLE_EQ(Coins(), c.after);
    // Removed before the next case, so that one hint at a time acts on the coins.
    DestroyImmediate(hint);
  }
}

TEST_F(FirstGuides, TheHiringStepKeepsTheCoinsToppedUpToTheBuyersCostUntilHeIsHired) {
  const double cost = gameData->GetGameDataCostValue("Hire", -1);
  // Above 60, both 30 and cost - 50 are positive and short of the cost, so each check has
  // something to make up.
  ASSERT_GT(cost, 60);
  DoubleObservableProperty::SetValue("Hire", 0);
  DoubleObservableProperty::SetValue("DCoins", 30);
  Object& step = engine.CreateObject("HireAgentGuideStepClickHireButton");
  step.Add<HireAgentGuideStepClickHireButton>();
  Run(0.25);
  EXPECT_DOUBLE_EQ(Coins(), cost);

  // Spent elsewhere: the next check makes it up again.
  DoubleObservableProperty::SetValue("DCoins", cost - 50);
  Run(0.3);
  EXPECT_DOUBLE_EQ(Coins(), cost);

  // Hired by other means: the step is done and pays nothing more.
  DoubleObservableProperty::SetValue("Hire", 1);
  DoubleObservableProperty::SetValue("DCoins", 0);
  Run(0.5);
  EXPECT_DOUBLE_EQ(Coins(), 0);
  EXPECT_TRUE(step.Get<HireAgentGuideStepClickHireButton>()->IsCompleted());
}

}  // namespace
}  // namespace tarnbury
