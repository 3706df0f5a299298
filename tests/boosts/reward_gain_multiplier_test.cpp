/*
 * Checks how a remaining time in seconds becomes an index into a table of texts, and that the
 * income multiplier stays at two even after the countdown has run out. The index conversion leaves
 * negatives alone, so clamping falls to the text lookup.
 */
#include "boosts/reward_gain_multiplier_manager.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

TEST(RewardGainText, SecondsBelowTheHourAndMinutesAboveIt) {
  struct Case {
    double seconds;
    int id;
  };
  // Part seconds round up, so 59.2 gives 60. Past the hour each started minute adds one: 3661 is
  // 61 seconds over, two started minutes, hence 3600 + 2 = 3602.
  for (const Case c : {Case{0, 0}, Case{59.2, 60}, Case{3600, 3600}, Case{3661, 3602}, Case{-5, -5}}) {
    EXPECT_EQ(RewardGainMultiplierManager::GetIdFormTotalSec(c.seconds), c.id) << c.seconds;
  }
  EXPECT_EQ(RewardGainMultiplierManager::CachedTimeStrLength({0, 600, 600, 600, 600, 600, 600}), 3610);
}

using DoubleIncome = testing::CoreTest;

TEST_F(DoubleIncome, EverySaleIsDoubledFromTheStartAndTheTextsAreClamped) {
  // Before the manager is there, too.
  EXPECT_EQ(RewardGainMultiplierManager::CurrentMultiplier(), 2);
  RewardGainMultiplierManager& manager = *RewardGainMultiplierManager::instance();
  EXPECT_FLOAT_EQ(manager.rewardGainMulitplier().Value(), 2);
  EXPECT_TRUE(manager.rewardGainEnableState().Value());
  EXPECT_EQ(manager.GetTimeStr(-40), manager.GetTimeStr(0));
  // 3609 is the last index of a table of 3610 entries.
  EXPECT_EQ(manager.GetTimeStr(1 << 20), manager.GetTimeStr(3609));
  EXPECT_NE(manager.GetTimeStr(60), manager.GetTimeStr(61));

  // The remaining time runs down below zero; the text stays at its first entry.
  for (int i = 0; i < 10; ++i) {
    clock.Advance(0.5);
    engine.Step(0.5);
  }
  EXPECT_LT(manager.rewardGainRemainTimeInMem().Value(), 0);
  EXPECT_EQ(manager.remainTimeStr().Value(), manager.GetTimeStr(0));
  EXPECT_EQ(RewardGainMultiplierManager::CurrentMultiplier(), 2);
}

}  // namespace
}  // namespace tarnbury
