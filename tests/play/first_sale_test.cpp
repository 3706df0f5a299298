// The whole game from the splash screen, as a player past the tutorials plays it: a car comes to the buy
// point, a tap on it opens the offer, Buy parks it, a customer buys it from a salesman and the coins rise.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "devtools/driver/driver.h"
#include "play/progress_save.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kCoins = "Canvas/UIAdapter/SafeArea/MainPage/Top/Coins/Value";
constexpr std::string_view kBuyButton = "Canvas/UIAdapter/SafeArea/BuyCarPanel/Window/Body/Buy/Button";

class FirstSaleTest : public TempFolderTest {
 protected:
  FirstSaleTest() : TempFolderTest("tarnbury-first-sale") {}

  static long Coins(Driver& driver) {
    const auto text = ItemWith(driver.Execute("screen")["texts"], "path", kCoins);
    return text ? std::stol((*text)["text"].get<std::string>()) : -1;
  }
};

TEST_F(FirstSaleTest, AWaitingCarIsBoughtByATapParkedAndSoldForMoreCoins) {
  Driver driver({.dataDir = folder, .seed = 7, .scene = "Splash", .skipTutorials = true});
  PassSpecialCarGuides();
  ASSERT_EQ(driver.Execute("run 5")["ok"], true);
  const long start = Coins(driver);
  ASSERT_GT(start, 0);

  // Tap the arriving car until the offer opens.
  std::optional<json> buy;
  for (int second = 0; second < 120 && !buy; second += 2) {
    driver.Execute("run 2");
    const json screen = driver.Execute("screen");
    const auto car = ItemWith(screen["targets"], "layer", "EntranceCar");
    if (!car || !(*car)["visible"].get<bool>()) continue;
    Tap(driver, *car);
    // The offer slides in before its buttons take taps.
    driver.Execute("run 1");
    buy = ItemWith(driver.Execute("screen")["buttons"], "path", kBuyButton);
  }
  ASSERT_TRUE(buy) << "no car could be tapped into the offer within two minutes";
  Tap(driver, *buy);
  driver.Execute("run 1");
  const long afterPurchase = Coins(driver);
  EXPECT_LT(afterPurchase, start);
  EXPECT_FALSE(ItemWith(driver.Execute("screen")["buttons"], "path", kBuyButton));

  // The parked car finds a customer and a salesman, and its sale pays more than it cost.
  long coins = afterPurchase;
  for (int second = 0; second < 240 && coins <= start; second += 5) {
    driver.Execute("run 5");
    coins = Coins(driver);
  }
  EXPECT_GT(coins, start);
  EXPECT_GT(coins, afterPurchase);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
