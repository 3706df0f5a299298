/*
 * Fills the static hooks and handlers of the utilities, resets the core state and checks that none
 * of them is left. These outlive any engine, and the lambdas here hold references to locals, so
 * one that survived would be called after its captures were gone. The pre-execute subscription is
 * checked by running a step and finding the counter still at 0.
 */
#include <gtest/gtest.h>

#include "core/core_reset.h"
#include "engine/scene/engine.h"
#include "util/timing/zor_timing.h"
#include "util/zor_upgrade.h"
#include "util/zor_upgrade_object.h"

namespace tarnbury {
namespace {

TEST(UtilResetTest, ARestartedGameStartsWithoutTheLastOnesHooksAndHandlers) {
  ManualClock clock;
  Engine engine{&clock};
  int calls = 0;
  ZorTiming::SubscribePreExecute([&] { ++calls; });
  ZorTiming::ReplacementFunction = [](ZorCoroutine routine, CoroutineHandle) { return routine; };
  ZorUpgrade::upgradeUrl = [] { return std::string("https://tarnbury.example"); };
  ZorUpgrade::openPanel = [&](std::string_view) { ++calls; };
  UpgradeObjectHooks::gameDataValue = [](std::string_view, int) { return 3.0; };
  UpgradeObjectHooks::isParkingSpace = [](const Object&) { return true; };

  ResetCoreState();

  EXPECT_FALSE(ZorTiming::ReplacementFunction);
  EXPECT_FALSE(ZorUpgrade::upgradeUrl);
  EXPECT_FALSE(ZorUpgrade::openPanel);
  EXPECT_FALSE(UpgradeObjectHooks::gameDataValue);
  EXPECT_FALSE(UpgradeObjectHooks::isParkingSpace);
  ZorUpgrade::OpenUpgrade();
  ZorTiming::Instance();
  clock.Advance(0.1);
  engine.Step(0.1);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tarnbury
