// The pace of a new game, as the balance bot plays its first half hour from the splash screen by taps alone:
// the second area opens within its window, the quest chain moves on, the player never stands idle with
// nothing to buy or claim, and every upgrade bought changes the lot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/bot/balance_bot.h"
#include "devtools/driver/driver.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

class BalanceTest : public TempFolderTest {
 protected:
  BalanceTest() : TempFolderTest("tarnbury-balance") {}
};

TEST_F(BalanceTest, TheFirstHalfHourOpensTheSecondAreaInTimeWithNoIdleWaitAndNoWorthlessUpgrade) {
  Driver driver({.dataDir = folder, .seed = 1, .scene = "Splash"});
  // The buyer's office's two boosts make the buyer instant, which would leave its own upgrades nothing to do.
  BalanceBot bot(driver, {.hireBoosts = false});
  bot.PlayUntil(30 * 60);
  const BotReport& report = bot.report();
  SCOPED_TRACE(bot.Summary());
  EXPECT_GE(report.areaOpened[2], 10 * 60);
  EXPECT_LE(report.areaOpened[2], 20 * 60);
  EXPECT_TRUE(report.longWaits.empty());
  EXPECT_TRUE(report.worthless.empty());
  // The chain moves on past its first haggling quests, which the bot meets only by haggling as asked.
  EXPECT_GT(report.questsClaimed, 25) << "the quest chain moves on";
  EXPECT_GT(report.purchases, 20);
  EXPECT_EQ(report.faults, 0);
}

TEST_F(BalanceTest, TheCardsPanelClosesByItsButton) {
  Driver driver({.dataDir = folder, .seed = 2, .scene = "Splash", .skipTutorials = true});
  driver.Execute("run 5");
  ASSERT_EQ(driver.Execute("open CardsPanel")["ok"], true);
  driver.Execute("run 1");
  const nlohmann::json screen = driver.Execute("screen");
  const std::string close = "Canvas/UIAdapter/SafeArea/CardsPanel/Layout/Close";
  const auto button = std::find_if(screen["buttons"].begin(), screen["buttons"].end(),
                                   [&](const nlohmann::json& b) { return b["path"] == close; });
  ASSERT_NE(button, screen["buttons"].end()) << "the close button takes no taps";
  driver.Execute(fmt::format("tap {} {}", (*button)["x"].get<int>(), (*button)["y"].get<int>()));
  driver.Execute("run 1");
  EXPECT_TRUE(driver.Execute("screen")["panels"].empty());
}

}  // namespace
}  // namespace tarnbury
