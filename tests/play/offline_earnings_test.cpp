// Income earned while away, as a player meets it: the welcome-back dialog after an absence or at a start
// hours after the last session, what it pays, and the times it must not pay: short absences, a clock set
// back (or set back and forward again), and the time spent playing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "devtools/driver/driver.h"
#include "meta/offline_earnings.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kPanel = "OfflineProfit2Panel";
constexpr std::string_view kClaim = "Canvas/UIAdapter/SafeArea/OfflineProfit2Panel/Window/Body/Claim/Button";
constexpr std::string_view kDouble =
    "Canvas/UIAdapter/SafeArea/OfflineProfit2Panel/Window/Body/Double/Button";
constexpr std::string_view kGift = "Canvas/UIAdapter/SafeArea/SubGetRewardPanel/Window/Body/Receive/Button";
constexpr double kStart = 1799053200;  // the driver's default calendar start
constexpr double kBoot = 6;            // the splash and the first frames of the lot

class OfflineEarningsTest : public TempFolderTest {
 protected:
  OfflineEarningsTest() : TempFolderTest("tarnbury-offline") {}

  std::unique_ptr<Driver> Start(double now = kStart) {
    auto driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 3, .now = now, .scene = "Splash", .skipTutorials = true});
    Run(*driver, kBoot);
    return driver;
  }
  static void Run(Driver& driver, double seconds) {
    EXPECT_EQ(driver.Execute(fmt::format("run {}", seconds))["ok"], true);
  }
  static double Number(Driver& driver, std::string_view name) {
    return driver.Execute(fmt::format("get {}", name))["value"].get<double>();
  }
  static bool PanelOpen(Driver& driver) {
    const json screen = driver.Execute("screen");
    for (const json& name : screen["panels"])
      if (name.get<std::string>() == kPanel) return true;
    return false;
  }
  // A session of a minute from `now`, closed as a player closes it.
  void PlayAMinute(double now) {
    auto driver = Start(now);
    Run(*driver, 60);
    driver->Quit();
  }
  // What the welcome-back dialog pays, in minutes of the lot's income; nullopt when it does not open.
  static std::optional<double> PaidMinutes(Driver& driver) {
    Run(driver, 3);
    if (const auto gift = Button(driver, kGift)) {
      Tap(driver, *gift);
      Run(driver, 1);
    }
    const auto claim = Button(driver, kClaim);
    if (!claim) return std::nullopt;
    const double rate = Number(driver, "ExpectedEarnCoinSpeed");
    const double before = Number(driver, "DCoins");
    Tap(driver, *claim);
    return (Number(driver, "DCoins") - before) / rate;
  }
  static std::optional<json> Button(Driver& driver, std::string_view path) {
    const json screen = driver.Execute("screen");
    for (const json& button : screen["buttons"])
      if (button["path"].get<std::string>() == path) return button;
    return std::nullopt;
  }
};

TEST_F(OfflineEarningsTest, AnAbsencePaysAQuarterOfItsIncomeFromHalfAnHourUpToTenHours) {
  const struct {
    double minutes;
    double paidMinutes;  // of the lot's income; 0: no dialog at all
  } cases[] = {{29, 0}, {120, 30}, {20 * 60, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    std::filesystem::remove_all(folder);
    auto driver = Start();
    const double rate = Number(*driver, "ExpectedEarnCoinSpeed");
    ASSERT_GT(rate, 0);
    driver->Execute(fmt::format("away {}", c.minutes * 60));
    // A dialog asked for while the game comes back opens within its two-second wait.
    Run(*driver, 3);
    if (c.paidMinutes == 0) {
      EXPECT_FALSE(PanelOpen(*driver));
      continue;
    }
    ASSERT_TRUE(PanelOpen(*driver));
    // The daily gift comes with the first dialog and is taken first.
    const auto gift = Button(*driver, kGift);
    ASSERT_TRUE(gift);
    Tap(*driver, *gift);
    Run(*driver, 1);
    const auto claim = Button(*driver, kClaim);
    const auto twice = Button(*driver, kDouble);
    ASSERT_TRUE(claim && twice);
    const double before = Number(*driver, "DCoins");
    Tap(*driver, *claim);
    // A second tap while the dialog closes finds the reward taken.
    Tap(*driver, *twice);
    EXPECT_NEAR(Number(*driver, "DCoins") - before, c.paidMinutes * rate, 0.5);
    Run(*driver, 2);
    EXPECT_FALSE(PanelOpen(*driver));
    EXPECT_EQ(driver->Execute("stats")["faults"], 0);
  }
}

TEST_F(OfflineEarningsTest, TimeSpentPlayingIsNotPaidAfterAQuit) {
  constexpr double kPlayed = 31 * 60;
  auto first = Start();
  Run(*first, kPlayed);
  first->Quit();
  first.reset();
  // Back a minute after the quit: half an hour of play lies between the start and now.
  auto second = Start(kStart + kBoot + kPlayed + 60);
  Run(*second, 3);
  EXPECT_FALSE(PanelOpen(*second));
}

TEST_F(OfflineEarningsTest, AClockSetBackPaysNothingAndDropsTheUnpaidTime) {
  auto first = Start();
  first->Execute("away 7200");
  Run(*first, 3);
  ASSERT_TRUE(PanelOpen(*first));
  // Left unclaimed: the two hours wait for the next start.
  first->Quit();
  first.reset();
  auto second = Start(kStart - 3 * 3600);
  Run(*second, 3);
  EXPECT_FALSE(PanelOpen(*second));
  EXPECT_EQ(second->Execute("stats")["faults"], 0);
}

// The panel is asked for while the game scene wakes: it must still come, over the interface, and pay for
// the time away at the lot's income.
TEST_F(OfflineEarningsTest, AColdStartHoursAfterTheLastSessionPaysTheTimeAway) {
  PlayAMinute(kStart);
  auto driver = Start(kStart + kBoot + 60 + 3 * 3600);
  const auto paid = PaidMinutes(*driver);
  ASSERT_TRUE(paid);
  EXPECT_NEAR(*paid, 3 * 60 * OfflineEarnings::kShareOfIncome, 1);
}

TEST_F(OfflineEarningsTest, AClockSetBackADayAndForwardAgainPaysOnlyTheTimeAway) {
  PlayAMinute(kStart);
  PlayAMinute(kStart - 86400 + 600);
  auto driver = Start(kStart + kBoot + 60 + 3 * 3600);
  const auto paid = PaidMinutes(*driver);
  ASSERT_TRUE(paid);
  EXPECT_NEAR(*paid, 3 * 60 * OfflineEarnings::kShareOfIncome, 1);
}

}  // namespace
}  // namespace tarnbury
