// Rewards claimed while the counters at the top are not on screen, so that nothing can fly to them: each
// claim is still paid, straight into the wallet, and only then used up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

constexpr std::string_view kCounters = "Canvas/UIAdapter/SafeArea/MainPage/Top";

class ClaimsWithoutCountersTest : public TempFolderTest {
 protected:
  ClaimsWithoutCountersTest() : TempFolderTest("tarnbury-claims") {}

  // A player past the five main tutorials, the counters gone from the page.
  std::unique_ptr<Driver> Start() {
    auto driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 3, .scene = "Splash", .skipTutorials = true});
    driver->Execute("run 6");
    Object* counters = driver->session().engine().FindByPath(kCounters);
    EXPECT_NE(counters, nullptr);
    if (counters) Destroy(*counters);
    driver->Execute("run 0.5");
    return driver;
  }
  static double Number(Driver& driver, std::string_view name) {
    return driver.Execute(fmt::format("get {}", name))["value"].get<double>();
  }
  // Taps the button whose path ends with `suffix`; false when there is none on screen.
  static bool TapEnding(Driver& driver, std::string_view suffix) {
    const auto button = Ending(driver.Execute("screen")["buttons"], suffix);
    if (!button) {
      ADD_FAILURE() << "nothing to tap at " << suffix;
      return false;
    }
    Tap(driver, *button);
    return true;
  }
};

TEST_F(ClaimsWithoutCountersTest, TheShopPaysTheCoinsItTookDiamondsForAndTheFreeDiamonds) {
  auto owner = Start();
  Driver& driver = *owner;
  driver.Execute("set Diamonds 620");
  const double coins = Number(driver, "DCoins");
  ASSERT_TRUE(TapEnding(driver, "Bottom/ShopButton"));
  driver.Execute("run 1");
  ASSERT_TRUE(TapEnding(driver, "Pack8/Card/BuySlot/Buy"));
  driver.Execute("run 1");
  EXPECT_EQ(Number(driver, "Diamonds"), 120);
  EXPECT_GT(Number(driver, "DCoins"), coins);
  const double left = Number(driver, "freeDiamonAdsNum");
  ASSERT_TRUE(TapEnding(driver, "FreeDiamonds/Card/WatchSlot/Watch"));
  driver.Execute("run 1");
  EXPECT_EQ(Number(driver, "Diamonds"), 150);
  EXPECT_EQ(Number(driver, "freeDiamonAdsNum"), left - 1);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(ClaimsWithoutCountersTest, AQuestIsPaidBeforeTheNextOneTakesItsPlace) {
  auto owner = Start();
  Driver& driver = *owner;
  ASSERT_TRUE(TapEnding(driver, "QuestHud/Strip/QuestButton"));
  driver.Execute("run 1");
  const double diamonds = Number(driver, "Diamonds");
  driver.Execute("set TotalSaledWorth 150");
  ASSERT_TRUE(TapEnding(driver, "QuestPanel/Window/Body/Claim/Button"));
  driver.Execute("run 3");
  EXPECT_EQ(Number(driver, "Diamonds"), diamonds + 20);
}

TEST_F(ClaimsWithoutCountersTest, TheOfflineEarningsArePaidBeforeTheirCounterEmpties) {
  auto owner = Start();
  Driver& driver = *owner;
  const double rate = Number(driver, "ExpectedEarnCoinSpeed");
  ASSERT_GT(rate, 0);
  driver.Execute("away 7200");
  driver.Execute("run 3");
  // The daily gift comes first; its diamonds come without their fly-in too.
  const double diamonds = Number(driver, "Diamonds");
  ASSERT_TRUE(TapEnding(driver, "SubGetRewardPanel/Window/Body/Receive/Button"));
  driver.Execute("run 1");
  EXPECT_EQ(Number(driver, "Diamonds"), diamonds + 30);
  driver.Execute("run 1");
  const double before = Number(driver, "DCoins");
  ASSERT_TRUE(TapEnding(driver, "OfflineProfit2Panel/Window/Body/Claim/Button"));
  driver.Execute("run 1");
  EXPECT_NEAR(Number(driver, "DCoins") - before, 30 * rate, 0.5);
}

}  // namespace
}  // namespace tarnbury
