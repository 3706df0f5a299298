// A save made far into the game by an earlier version, kept in tests/data/late_game: today's game must read
// every part of it as it was and trade on from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/driver/driver.h"
#include "devtools/endurance/late_game.h"
#include "devtools/endurance/random_play.h"
#include "engine/platform/preference_store.h"
#include "play/temp_folder.h"
#include "sim/business/car_and_fix.h"
#include "sim/cars/car_type.h"
#include "sim/yard/parking_space.h"

namespace tarnbury {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The day after the save was made: the game also pays for the night away.
constexpr double kNextDay = 1799053200 + 86400;
// Copies of cards the four diamond boxes gave.
constexpr int kCardsInTheSave = 16;

class LateGameSave : public TempFolderTest {
 protected:
  LateGameSave() : TempFolderTest("tarnbury-late-game") {}
  void SetUp() override {
    fs::create_directories(folder);
    fs::copy_file(fs::path(TARNBURY_TEST_DATA) / "late_game" / "prefs.db", folder / "prefs.db");
  }

  static double Get(Driver& driver, const std::string& name) {
    const json answer = driver.Execute("get " + name);
    EXPECT_EQ(answer["ok"], true) << name;
    return answer.value("value", -1.0);
  }
  static double Level(Driver& driver, const std::string& skill) {
    return driver.Execute("skill " + skill).value("level", -1.0);
  }
};

TEST_F(LateGameSave, TodaysGameReadsItWholeAndTradesOnFromIt) {
  Driver driver({.dataDir = folder, .seed = 3, .now = kNextDay, .scene = "Splash", .skipTutorials = true});
  driver.Execute("run 5");
  EXPECT_FALSE(driver.session().store().recoveryMessage());

  for (int area = 1; area <= kAreaCount; ++area) {
    SCOPED_TRACE(area);
    EXPECT_EQ(Get(driver, AreaKey("UnlockMoneyRequiredArea", area)), 1);
    // The renovation took the first area's salesmen back to one.
    EXPECT_EQ(Level(driver, AreaKey("StaffCountArea", area)), area == 1 ? 1 : 10);
  }
  for (int business = 1; business <= CarAndFix::kBusinessCount; ++business)
    EXPECT_EQ(Get(driver, fmt::format("BuildStore{}", business)), 1) << business;
  EXPECT_EQ(Level(driver, "ResetNumArea1"), 1);
  EXPECT_EQ(Get(driver, "TotalLevelArea1"), 0);
  EXPECT_EQ(Level(driver, "WharfStyle"), 2);
  EXPECT_EQ(Level(driver, "WharfValue"), 12);
  EXPECT_EQ(Get(driver, "investNum"), 6);
  EXPECT_EQ(Get(driver, "Diamonds"), 1800);
  EXPECT_EQ(CardsHeld(), kCardsInTheSave);
  const double coins = Get(driver, "DCoins");
  EXPECT_GE(coins, 1e15);

  // The night away is paid, then a few minutes of trade and of the panels a player opens.
  EXPECT_EQ(BackToMainPage(driver), std::nullopt);
  for (const char* panel : {"ZonePanel", "ManagmentPanel", "InvestPanel", "CardsPanel", "ReportsPanel"}) {
    SCOPED_TRACE(panel);
    driver.Execute("run 40");
    driver.Execute(fmt::format("open {}", panel));
    driver.Execute("run 1");
    EXPECT_EQ(BackToMainPage(driver), std::nullopt);
  }
  EXPECT_GT(Get(driver, "DCoins"), coins);
  EXPECT_EQ(FindNonFinitePosition(driver), std::nullopt);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
