// The wharf and the invest plan played by taps: the wharf's sheet buys every kind of upgrade and each box
// pays what the upgrades say; an investment filled before a restart matures after it and pays once.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "devtools/driver/driver.h"
#include "play/progress_save.h"
#include "play/temp_folder.h"
#include "services/ads/user_category_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kWharfRows = "Canvas/UIAdapter/SafeArea/WharfPanel/Window/Body/Rows/";
constexpr std::string_view kInvestBody = "Canvas/UIAdapter/SafeArea/InvestPanel/Window/Body/";
constexpr std::string_view kInvestButton = "Canvas/UIAdapter/SafeArea/MainPage/Right/InvestButton";

class WharfAndInvestTest : public TempFolderTest {
 protected:
  WharfAndInvestTest() : TempFolderTest("tarnbury-wharf") {}

  // Uses the same folder each time, so a second start in one test opens what the first left on
  // disk.
  Driver Start() { return Driver({.dataDir = folder, .seed = 3, .scene = "Game", .skipTutorials = true}); }

  static std::optional<json> Button(Driver& driver, std::string_view path) {
    const json screen = driver.Execute("screen");
    for (const json& button : screen["buttons"])
      if (button["path"].get<std::string>() == path) return button;
    return std::nullopt;
  }
  // False means the button was not on the screen and nothing was tapped. True says only that the
  // tap was sent, so the caller has to check its effect. The half second lets the game act on it
  // before the next read.
  static bool Tap(Driver& driver, std::string_view path) {
    const auto button = Button(driver, path);
    if (!button) return false;
    driver.Execute(fmt::format("tap {} {}", (*button)["x"].get<int>(), (*button)["y"].get<int>()));
    driver.Execute("run 0.5");
    return true;
  }
  // Turns the view to the quay, then taps the first visible target of the Wharf layer. True means
  // such a target was tapped, not that the sheet is open.
  static bool OpenWharf(Driver& driver) {
    driver.Execute("look Lot/Wharf/Style0/Quay/1");
    driver.Execute("run 0.5");
    const json screen = driver.Execute("screen");
    for (const json& target : screen["targets"])
      if (target["layer"] == "Wharf" && target["visible"].get<bool>()) {
        driver.Execute(fmt::format("tap {} {}", target["x"].get<int>(), target["y"].get<int>()));
        driver.Execute("run 1");
        return true;
      }
    return false;
  }
  static double Get(Driver& driver, const std::string& name) {
    return driver.Execute("get " + name)["value"].get<double>();
  }
  static double Skill(Driver& driver, const std::string& name) {
    return driver.Execute("skill " + name)["value"].get<double>();
  }
  // Closes whatever the game shows on a start after time away.
  static void Dismiss(Driver& driver) {
    // The last panel listed is taken as the top one, and the first button whose path holds its
    // name is tapped. Six rounds at most, so a panel that stays open cannot hang the test.
    for (int i = 0; i < 6; ++i) {
      const json screen = driver.Execute("screen");
      if (screen["panels"].empty()) return;
      const std::string top = screen["panels"].back();
      for (const json& button : screen["buttons"])
        if (button["path"].get<std::string>().find(top) != std::string::npos) {
          driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
          break;
        }
      driver.Execute("run 1");
    }
  }
  // The coins that the next box brings, with no other income in the way.
  static double NextBoxPay(Driver& driver) {
    // Steps half a second at a time for at most 45 game seconds and returns the first change of
    // the balance. Boxes landing within one step would count as one, and 0 means that none came.
    const double before = Get(driver, "DCoins");
    for (int i = 0; i < 90; ++i) {
      driver.Execute("run 0.5");
      const double now = Get(driver, "DCoins");
      if (now != before) return now - before;
    }
    return 0;
  }
};

TEST_F(WharfAndInvestTest, TheWharfPaysPerBoxThroughEveryKindOfUpgradeBoughtOnItsSheet) {
  Driver driver = Start();
  PassSpecialCarGuides();
  driver.Execute("run 2");
  ASSERT_EQ(driver.Execute("look Lot/Wharf/Style0/Quay/1")["ok"], true);
  // Plenty of coins, and no car income to blur the wharf's: the lot is left without cars to sell.
  driver.Execute("set DCoins 1000000000");
  const auto perBox = [&] { return Skill(driver, "WharfValue") * Skill(driver, "WharfStyle"); };
  EXPECT_NEAR(NextBoxPay(driver), perBox(), 0.01);

  // Buying a WharfStyle level is expected to close the sheet by itself, so its two levels are two
  // rows of one tap, each opening the sheet afresh.
  const struct {
    const char* skill;
    int taps;
  } buys[] = {{"WharfValue", 3}, {"WharfSpeed", 3}, {"WharfCount", 3}, {"WharfStyle", 1}, {"WharfStyle", 1}};
  for (const auto& buy : buys) {
    ASSERT_TRUE(OpenWharf(driver));
    // Tap cannot tell whether a purchase went through, so the level is compared: three taps must
    // raise it by exactly three.
    const double level = driver.Execute(std::string("skill ") + buy.skill)["level"].get<double>();
    for (int i = 0; i < buy.taps; ++i)
      ASSERT_TRUE(Tap(driver, std::string(kWharfRows) + buy.skill + "/UpgradeSlot/UpgradeButton"))
          << buy.skill;
    EXPECT_EQ(driver.Execute(std::string("skill ") + buy.skill)["level"].get<double>(), level + buy.taps);
    driver.Execute("run 1");
    if (std::string(buy.skill) != "WharfStyle")
      Tap(driver, "Canvas/UIAdapter/SafeArea/WharfPanel/Window/Close");
    driver.Execute("run 1");
    EXPECT_TRUE(driver.Execute("screen")["panels"].empty()) << buy.skill;
    // WharfSpeed and WharfCount are no part of perBox, so after their rows a box must still pay
    // value times style.
    EXPECT_NEAR(NextBoxPay(driver), perBox(), 0.01) << buy.skill;
  }
  EXPECT_EQ(Skill(driver, "WharfCount"), 4);
  EXPECT_EQ(driver.Execute("skill WharfStyle")["level"].get<double>(), 2);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(WharfAndInvestTest, AnInvestmentFilledBeforeARestartMaturesAfterItAndPaysOnce) {
  // Set in the first run and used in the second, so it lives outside the block, whose end destroys
  // the first Driver before another opens the same folder.
  double perMinute = 0;
  {
    Driver driver = Start();
    PassSpecialCarGuides();
    driver.Execute("run 2");
    ASSERT_TRUE(Tap(driver, kInvestButton));
    // The button must be there for all seven taps, yet investNum has to read 6 after them.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Tap(driver, std::string(kInvestBody) + "WatchAds"));
    EXPECT_EQ(Get(driver, "investNum"), 6);
    // The payout is checked against 45 of these minutes, three times investCoin1Num: 1500 there
    // would give 100 a minute and 4500 coins paid.
    perMinute = Get(driver, "investCoin1Num") / 15;
    // With a rate of 0 the payout check below would pass though nothing was paid.
    ASSERT_GT(perMinute, 0);
    driver.Execute("quit");
  }
  Driver driver = Start();
  PassSpecialCarGuides();
  driver.Execute("run 2");
  Dismiss(driver);
  EXPECT_EQ(Get(driver, "investNum"), 6);
  ASSERT_TRUE(Tap(driver, kInvestButton));
  EXPECT_FALSE(Button(driver, std::string(kInvestBody) + "ReceiveButton"));
  // The invest panel is a pop-up: its closing is no full-screen closing for the interstitial pacing.
  UserCategoryManager* players = UserCategoryManager::instance();
  ASSERT_NE(players, nullptr);
  const int closingsToGo = players->showInterstitialRemainCount();
  Tap(driver, "Canvas/UIAdapter/SafeArea/InvestPanel/Window/Close");
  driver.Execute("run 1");
  EXPECT_EQ(players->showInterstitialRemainCount(), closingsToGo);
  driver.Execute("away 57700");
  driver.Execute("run 2");
  Dismiss(driver);
  // Both balances are read after Dismiss, so that nothing gained while closing the start's panels
  // is counted as the investment's.
  const double coins = Get(driver, "DCoins");
  const double diamonds = Get(driver, "Diamonds");
  ASSERT_TRUE(Tap(driver, kInvestButton));
  ASSERT_TRUE(Tap(driver, std::string(kInvestBody) + "ReceiveButton"));
  // Paid in full at the tap, before the show has run; a second tap finds nothing to pay.
  EXPECT_NEAR(Get(driver, "DCoins") - coins, 45 * perMinute, 1);
  EXPECT_EQ(Get(driver, "Diamonds") - diamonds, 105);
  EXPECT_EQ(Get(driver, "investNum"), 0);
  EXPECT_FALSE(Tap(driver, std::string(kInvestBody) + "ReceiveButton"));
  // Once the show has had time to run, the balance must be the same as right after the tap: the
  // show itself adds no coins.
  driver.Execute("run 5");
  EXPECT_NEAR(Get(driver, "DCoins") - coins, 45 * perMinute, 1);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
