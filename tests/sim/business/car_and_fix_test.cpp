/*
 * Checks a side business whose gauge fills with time and pays out on a tap or by itself. A payout
 * is the income rate times the filled share of the period and a multiplier, and a cooldown follows
 * it. The fixture builds the business with its gauge and the component that supplies the rate, and
 * the tests move time on in whole frames.
 */
#include "sim/business/car_and_fix.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/business/expected_earn_coin_speed_text.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

class SideBusiness : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    // Rate reads this component through its instance, so it must exist before the tests ask for a
    // payout.
    engine.CreateObject("Hud").Add<ExpectedEarnCoinSpeedText>();
    Object& building = engine.CreateObject("CarWash");
    Object& frame = engine.CreateObject("Frame");
    frame.SetParent(&building);
    Object& gauge = engine.CreateObject("Fill");
    gauge.SetParent(&frame);
    business = &building.Add<CarAndFix>();
    business->fill = gauge.Add<Image>();
    this->frame = &frame;
    Frames(1);
  }
  // Adding 0.5 rounds to the nearest frame, so 3.5 seconds become 105 frames even if the division
  // lands just below.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  double Rate() const { return ExpectedEarnCoinSpeedText::instance()->GetExceptedEarnCoinSpeed(); }

  CarAndFix* business = nullptr;
  Object* frame = nullptr;
};

TEST_F(SideBusiness, ATapDuringTheOpeningCooldownPaysNothing) {
  // The test lasts about 4.5 seconds, so a period above 10 keeps the gauge from filling and paying
  // by itself.
  ASSERT_GT(business->period(), 10);
  const double coins = Coins();
  Seconds(3.5);
  business->GetCoins();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(business->collections(), 0);
  EXPECT_FALSE(frame->activeSelf() && !business->inCooldown());
  Seconds(1);
  EXPECT_FALSE(business->inCooldown());
  EXPECT_TRUE(frame->activeSelf());
}

TEST_F(SideBusiness, ACollectionPaysForTheElapsedTimeAndStartsANewCooldown) {
  Seconds(5);
  // Read before the tap, because collecting sets it back to 0.
  const float elapsed = business->elapsed();
  const double coins = Coins();
  events.clear();
  // Five times the filled share of the period, applied to the rate. With a period of 100, an
  // elapsed time of 5 would pay 5 / 100 * 5 = 0.25 of the rate. The cast to float mirrors
  // single-precision steps, hence the tolerance below.
  const double expected =
      Rate() * static_cast<float>(elapsed / business->period() * 5.0f) * 1.0f * business->mulits[0];
  business->GetCoins();
  EXPECT_NEAR(Coins() - coins, expected, 1e-6 * expected + 1e-9);
  EXPECT_EQ(business->collections(), 1);
  EXPECT_EQ(business->elapsed(), 0);
  EXPECT_TRUE(business->inCooldown());
  EXPECT_FALSE(frame->activeSelf());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "StoreRewardClick");
  EXPECT_EQ(events[1].name, "OtherBusinessClick");
  EXPECT_EQ(std::get<int>(events[1].value), 1);
  EXPECT_DOUBLE_EQ(DoubleObservableProperty::GetValue("TotalSaledWorth"), Coins() - coins);
  // A second tap at once is in the cooldown.
  business->GetCoins();
  EXPECT_EQ(business->collections(), 1);
}

TEST_F(SideBusiness, CardAndDiamondLevelRaiseThePayout) {
  Seconds(5);
  const double plain = business->PendingAmount();
  cards[16] = 50;
  auto diamond = MakeProperty<IntObservableProperty>(4, "BuildStore1Diamond", true);
  // No frame passes between the two readings, so the elapsed time is the same and the card and
  // diamond level together account for the factor of 3.
  EXPECT_NEAR(business->PendingAmount(), plain * 1.5 * 2, 1e-9 * plain);
}

TEST_F(SideBusiness, AFullGaugeCollectsByItselfOnceAfterAShortWait) {
  const double period = business->period();
  // Jump close to full: what was stored at the last pause.
  Seconds(5);
  const double coins = Coins();
  // Stops half a second short of 0.8 of the period, where nothing has been collected yet. The next
  // 3 seconds cover reaching that mark and the wait; with a period of 100 the checks fall at about
  // 79.5 and 82.5 seconds.
  Seconds(period * 0.8 - 5 - 0.5);
  EXPECT_EQ(business->collections(), 0);
  Seconds(0.5 + 2.3 + 0.2);
  EXPECT_EQ(business->collections(), 1);
  EXPECT_GT(Coins(), coins);
  // The gauge is no longer full, and no second payment is queued behind the first.
  Seconds(5);
  EXPECT_EQ(business->collections(), 1);
}

TEST_F(SideBusiness, TheTutorialEndsTheCooldownAndKeepsWhatHasAccrued) {
  Seconds(2);
  const float elapsed = business->elapsed();
  // Lifts the cooldown at 2 seconds, when a tap would otherwise pay nothing.
  business->ForceSetCanGetNow();
  EXPECT_FALSE(business->inCooldown());
  EXPECT_EQ(business->elapsed(), elapsed);
  business->GetCoins();
  EXPECT_EQ(business->collections(), 1);
}

TEST_F(SideBusiness, ElapsedTimeSurvivesARestartAsOfTheLastPause) {
  Seconds(6);
  // The pause is what stores the elapsed time for the next component to pick up.
  engine.SendPause(true);
  const float stored = business->elapsed();
  ASSERT_GT(stored, 5);
  EXPECT_FLOAT_EQ(FloatObservableProperty::GetValue("remainGetCoinsTimeOfBuilding1"), 0);  // not global
  DestroyImmediate(business->object());
  Object& again = engine.CreateObject("CarWash");
  // This one gets no gauge image; restoring the time does not depend on it.
  auto& restored = again.Add<CarAndFix>();
  Frames(1);
  // One frame, about 0.033 seconds, passes after the restore, which the tolerance covers.
  EXPECT_NEAR(restored.elapsed(), stored, 0.1);
}

}  // namespace
}  // namespace tarnbury
