// The cards, the leaderboard, the check-in and the shop as a player meets them, by taps alone: the card
// tutorial to its end, every box opened and turned, rivals overtaken across a league's end, seven days of
// gifts and the shop's packs, each claim paid once however fast it is tapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devtools/driver/driver.h"
#include "engine/base/log.h"
#include "play/progress_save.h"
#include "play/tapping_test.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr double kDay = 24 * 3600;

class CardsAndRewardsTest : public TappingTest {
 protected:
  CardsAndRewardsTest() : TappingTest("tarnbury-cards") {}

  // A player past the five main tutorials, on the main page.
  std::unique_ptr<Driver> Start(double now = DriverOptions{}.now) {
    auto driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 3, .now = now, .scene = "Splash", .skipTutorials = true});
    driver->Execute("run 5");
    return driver;
  }
  static json Panels(Driver& driver) { return driver.Execute("screen")["panels"]; }
  static bool Open(Driver& driver, std::string_view panel) {
    const json panels = Panels(driver);
    for (const json& name : panels)
      if (name == panel) return true;
    return false;
  }
  // Every copy of every card, as stored.
  static double Copies(Driver& driver) {
    double sum = 0;
    for (int row = 0; row < 16; ++row) sum += Number(driver, fmt::format("currentCardNum{}", row));
    return sum;
  }
  // Opens the box of the reveal on screen and turns its four cards; true when all four were there.
  static bool Reveal(Driver& driver) {
    driver.Execute("tap 270 480");
    driver.Execute("run 2");
    for (int row = 0; row < 4; ++row) {
      if (!Tap(driver, fmt::format("Cards/Row{}", row))) return false;
      driver.Execute("run 0.4");
    }
    driver.Execute("run 1");
    driver.Execute("tap 270 900");
    driver.Execute("run 0.3");
    driver.Execute("tap 270 900");
    driver.Execute("run 2.5");
    return true;
  }
};

TEST_F(CardsAndRewardsTest, TheCardTutorialRunsToItsEndAndEveryBoxOpensAndTurns) {
  {
    // The second area is opened in one run; the tutorial starts in the next.
    auto owner = Start();
    Driver& driver = *owner;
    driver.Execute("run 2");
    driver.Execute("set UnlockMoneyRequiredArea2 1");
    driver.Execute("run 1");
  }
  auto owner = Start();
  Driver& driver = *owner;
  driver.Execute("run 3");
  for (int i = 0; i < 4 && Find(driver, "CardGuideStepFirstDialogHint"); ++i) {
    driver.Execute("tap 270 480");
    driver.Execute("run 0.5");
  }
  driver.Execute("run 2.5");
  ASSERT_TRUE(Tap(driver, "Bottom/CardsPanelButton"));
  driver.Execute("run 1");
  ASSERT_TRUE(Open(driver, "CardsPanel"));
  // The free box pays its four copies the moment it is taken; a second tap on it takes nothing more.
  ASSERT_TRUE(Tap(driver, "Box0/Card/ButtonSlot/Button", 2));
  driver.Execute("run 0.2");
  EXPECT_EQ(Copies(driver), 4);
  EXPECT_EQ(Number(driver, "adsBoxTimes"), 5);
  // The release that opened the reveal does not open its box: the lid stays shut until the next tap.
  EXPECT_EQ(Find(driver, "Cards/Row0"), std::nullopt);
  ASSERT_TRUE(Reveal(driver));
  ASSERT_TRUE(Tap(driver, "Tabs/CollectionTab"));
  driver.Execute("run 1.5");
  ASSERT_TRUE(Find(driver, "CardGuideStepFinishDialogHint"));
  driver.Execute("tap 270 480");
  driver.Execute("run 0.5");
  if (Find(driver, "CardGuideStepFinishDialogHint")) driver.Execute("tap 270 480");
  driver.Execute("run 1");
  EXPECT_EQ(Find(driver, "CardGuideStepFinishDialogHint"), std::nullopt);

  // Back to the boxes: the advert box, the diamond box and the big box, each opened and turned.
  driver.Execute("set Diamonds 260");
  ASSERT_TRUE(Tap(driver, "Tabs/BoxesTab"));
  driver.Execute("run 0.5");
  {
    LogCapture log;
    ASSERT_TRUE(Tap(driver, "Box0/Card/ButtonSlot/Button"));
    driver.Execute("run 0.3");
    EXPECT_EQ(log.Count(LogLevel::Info, "[Analytics] CardBox_Ads show=1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "[AppEvents] CardBox_Ads_show level=1"), 1);
  }
  EXPECT_EQ(Number(driver, "adsBoxTimes"), 4);
  ASSERT_TRUE(Reveal(driver));
  ASSERT_TRUE(Tap(driver, "Box1/Card/ButtonSlot/Button"));
  driver.Execute("run 0.3");
  EXPECT_EQ(Number(driver, "Diamonds"), 210);
  ASSERT_TRUE(Reveal(driver));
  const double before = Copies(driver);
  ASSERT_TRUE(Tap(driver, "Box3/Card/ButtonSlot/Button"));
  driver.Execute("run 0.3");
  EXPECT_EQ(Number(driver, "Diamonds"), 10);
  // The big box: four picks of five copies each, credited before the box has even landed.
  EXPECT_EQ(Copies(driver), before + 20);
  ASSERT_TRUE(Reveal(driver));
  EXPECT_TRUE(Open(driver, "CardsPanel"));
  EXPECT_FALSE(Open(driver, "CardFlipMultiPanel"));

  // Too few diamonds lead to the shop.
  ASSERT_TRUE(Tap(driver, "Box1/Card/ButtonSlot/Button"));
  driver.Execute("run 0.5");
  ASSERT_TRUE(Open(driver, "DiamondNotEnoughPanel"));
  ASSERT_TRUE(Tap(driver, "Buttons/Yes"));
  driver.Execute("run 1");
  EXPECT_TRUE(Open(driver, "ShopPanel"));
  EXPECT_EQ(Number(driver, "Diamonds"), 10);
}

TEST_F(CardsAndRewardsTest, QuittingDuringARevealKeepsTheCardsPaidFor) {
  double copies = 0;
  {
    auto owner = Start();
    Driver& driver = *owner;
    driver.Execute("run 2");
    driver.Execute("set Diamonds 200");
    driver.Execute("open CardsPanel");
    driver.Execute("run 1");
    ASSERT_TRUE(Tap(driver, "Box3/Card/ButtonSlot/Button"));
    driver.Execute("run 0.1");
    copies = Copies(driver);
    EXPECT_EQ(copies, 20);
    driver.Execute("quit");
  }
  auto owner = Start();
  Driver& driver = *owner;
  driver.Execute("run 1");
  EXPECT_EQ(Copies(driver), copies);
  EXPECT_EQ(Number(driver, "Diamonds"), 0);
}

TEST_F(CardsAndRewardsTest, RivalsAreOvertakenAcrossALeaguesEndAndPaidOnce) {
  auto owner = Start();
  Driver& driver = *owner;
  driver.Execute("run 2");
  // Enough to pass every rival of the first league and two of the second.
  driver.Execute("set DCoins 4500");
  const double diamonds = Number(driver, "Diamonds");
  // The leaderboard's button shows once the third area is open.
  driver.Execute("set UnlockMoneyRequiredArea3 1");
  driver.Execute("run 1");
  ASSERT_TRUE(Tap(driver, "Right/RankButton"));
  driver.Execute("run 5");
  ASSERT_TRUE(Tap(driver, "Claims/GetButton", 3));
  driver.Execute("run 0.3");
  const double first = Number(driver, "Diamonds") - diamonds;
  EXPECT_GT(first, 0);
  // The second league slides in and its climb is paid for on its own.
  driver.Execute("run 5");
  ASSERT_TRUE(Tap(driver, "Claims/GetButton", 3));
  driver.Execute("run 0.3");
  const double second = Number(driver, "Diamonds") - diamonds - first;
  EXPECT_GT(second, 0);
  driver.Execute("run 5");
  EXPECT_EQ(Find(driver, "Claims/GetButton"), std::nullopt);
  EXPECT_EQ(Number(driver, "Diamonds"), diamonds + first + second);
}

TEST_F(CardsAndRewardsTest, SevenDaysOfCheckInPayOnSevenDatesAndNoMore) {
  double diamonds = 0, boxes = 0;
  for (int day = 0; day < 8; ++day) {
    auto owner = Start(DriverOptions{}.now + day * kDay);
    Driver& driver = *owner;
    // The night's earnings bring the special car and its tutorial, which this test does not play.
    PassSpecialCarGuides();
    driver.Execute("run 3");
    // A day away greets with the daily gift first.
    if (Open(driver, "SubGetRewardPanel")) {
      Tap(driver, "Receive/Button");
      driver.Execute("run 1");
    }
    // And with the night's earnings, which are taken next.
    if (Open(driver, "OfflineProfit2Panel")) {
      Tap(driver, "OfflineProfit2Panel/Window/Body/Claim/Button");
      driver.Execute("run 1");
    }
    const double before = Number(driver, "Diamonds");
    // Once every gift is taken the button goes for good.
    if (day == 7) {
      EXPECT_EQ(Find(driver, "CheckInButton/Button"), std::nullopt);
      break;
    }
    ASSERT_TRUE(Tap(driver, "CheckInButton/Button")) << "day " << day + 1;
    driver.Execute("run 1");
    const bool offered = Tap(driver, "Claims/Receive", 2);
    driver.Execute("run 3");
    EXPECT_TRUE(offered) << "day " << day + 1;
    // Taken today: the claims are gone until tomorrow.
    EXPECT_EQ(Find(driver, "Claims/Receive"), std::nullopt);
    diamonds += Number(driver, "Diamonds") - before;
    boxes = Number(driver, "freeBoxNum");
    EXPECT_EQ(Number(driver, "checkInDays"), day + 1);
  }
  // Days one, four and seven pay 20, 40 and 150 diamonds; day two a free box.
  EXPECT_EQ(diamonds, 210);
  EXPECT_EQ(boxes, 1);
}

TEST_F(CardsAndRewardsTest, TheShopSellsItsPacksAndTheFreeDiamondsOfTheDay) {
  auto owner = Start();
  Driver& driver = *owner;
  driver.Execute("run 2");
  driver.Execute("set Diamonds 620");
  const double coins = Number(driver, "DCoins");
  ASSERT_TRUE(Tap(driver, "Bottom/ShopButton"));
  driver.Execute("run 1");
  ASSERT_TRUE(Tap(driver, "Pack8/Card/BuySlot/Buy", 2));
  driver.Execute("run 2");
  EXPECT_EQ(Number(driver, "Diamonds"), 120);
  EXPECT_GT(Number(driver, "DCoins"), coins);
  {
    LogCapture log;
    ASSERT_TRUE(Tap(driver, "FreeDiamonds/Card/WatchSlot/Watch", 7));
    driver.Execute("run 1");
    // Each of the five claims is reported to both analytics services with the claims used so far.
    for (int used = 1; used <= 5; ++used) {
      EXPECT_EQ(log.Count(LogLevel::Info, fmt::format("[Analytics] Gem_Ads Show={}", used)), 1) << used;
      EXPECT_EQ(log.Count(LogLevel::Info, fmt::format("[AppEvents] Gem_Ads_Show level={}", used)), 1) << used;
    }
  }
  EXPECT_EQ(Number(driver, "Diamonds"), 270);
  ASSERT_TRUE(Tap(driver, "FreeDiamonItem2/WatchSlot/Watch", 4));
  driver.Execute("run 0.5");
  EXPECT_EQ(Number(driver, "Diamonds"), 270);
  ASSERT_TRUE(Tap(driver, "FreeDiamonItem2/WatchSlot/Watch", 3));
  driver.Execute("run 1");
  EXPECT_EQ(Number(driver, "Diamonds"), 570);
  // Past midnight, with the shop still open, the free diamonds come back once.
  driver.Execute(fmt::format("away {}", kDay));
  driver.Execute("run 1");
  if (Open(driver, "SubGetRewardPanel")) {
    Tap(driver, "Receive/Button");
    driver.Execute("run 1");
  }
  const double rested = Number(driver, "Diamonds");
  if (!Open(driver, "ShopPanel")) {
    ASSERT_TRUE(Tap(driver, "Bottom/ShopButton"));
    driver.Execute("run 1");
  }
  ASSERT_TRUE(Tap(driver, "FreeDiamonds/Card/WatchSlot/Watch", 7));
  driver.Execute("run 1");
  EXPECT_EQ(Number(driver, "Diamonds"), rested + 150);
}

TEST_F(CardsAndRewardsTest, ALevelledCardLowersTheCostItNames) {
  auto owner = Start();
  Driver& driver = *owner;
  const double cost = driver.Execute("skill StaffValueArea1")["cost"].get<double>();
  // Card 7, on the sales-skill costs, owned with the one copy its first level takes.
  driver.Execute("set cardLevel6 0");
  driver.Execute("set currentCardNum6 1");
  driver.Execute("open CardsPanel");
  driver.Execute("run 1");
  ASSERT_TRUE(Tap(driver, "Tabs/CollectionTab"));
  driver.Execute("run 1");
  ASSERT_TRUE(Tap(driver, "CollectionArea/Card7/Front"));
  driver.Execute("run 2");
  EXPECT_EQ(Number(driver, "cardLevel6"), 1);
  EXPECT_LT(driver.Execute("skill StaffValueArea1")["cost"].get<double>(), cost);
}

}  // namespace
}  // namespace tarnbury
