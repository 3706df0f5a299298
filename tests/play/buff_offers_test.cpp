// Buff offers played by taps: the bubbles that come up while the lot is held up are tapped and claimed,
// the plane fills the empty spaces, the bus brings customers, and the lot keeps running without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "devtools/driver/driver.h"
#include "play/progress_save.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kPopups = "Canvas/UIAdapter/SafeArea/BuffPopups(Clone)/Container/";
constexpr std::string_view kDialog = "Canvas/UIAdapter/SafeArea/BuffADConfirmPanel/Window/";

class BuffOffersTest : public TempFolderTest {
 protected:
  BuffOffersTest() : TempFolderTest("tarnbury-buff-offers") {}
};

TEST_F(BuffOffersTest, OffersComeUpAreClaimedAndDeliverWithoutAFault) {
  Driver driver({.dataDir = folder, .seed = 11, .scene = "Splash", .skipTutorials = true});
  PassSpecialCarGuides();
  // A wide first area: the plane has many spaces to fill, and the customers fall behind the cars.
  driver.Execute("run 3");
  ASSERT_EQ(driver.Execute("set ParkingSpacePriceArea1 8")["ok"], true);
  std::set<std::string> claimed;
  // The express checkout and the ninjas share a group: whichever is live is offered.
  const auto express = [&] {
    return claimed.contains("Express Checkout") || claimed.contains("Ninja Sellers");
  };
  const auto done = [&] {
    return claimed.contains("Car Drop") && claimed.contains("Busload of Buyers") && express();
  };
  for (int second = 0; second < 900 && !done(); second += 2) {
    driver.Execute("run 2");
    const json screen = driver.Execute("screen");
    const auto bubble = Starting(screen["buttons"], kPopups);
    if (!bubble) continue;
    Tap(driver, *bubble);
    driver.Execute("run 1");
    const json dialog = driver.Execute("screen");
    ASSERT_EQ(dialog["panels"].back(), "BuffADConfirmPanel");
    const auto title = Starting(dialog["texts"], std::string(kDialog) + "Title/Text");
    const auto claim = Starting(dialog["buttons"], std::string(kDialog) + "Body/WatchVideoBtn");
    ASSERT_TRUE(title && claim);
    claimed.insert((*title)["text"].get<std::string>());
    Tap(driver, *claim);
    // The delivery is under way before the next offer is looked for.
    driver.Execute("run 4");
    EXPECT_EQ(driver.Execute("stats")["faults"], 0) << (*title)["text"];
  }
  EXPECT_TRUE(claimed.contains("Car Drop"));
  EXPECT_TRUE(claimed.contains("Busload of Buyers"));
  EXPECT_TRUE(express());
  driver.Execute("run 30");
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury

namespace tarnbury {
namespace {

constexpr std::string_view kCoinsText = "Canvas/UIAdapter/SafeArea/MainPage/Top/Coins/Value";
constexpr std::string_view kGoldDialog = "Canvas/UIAdapter/SafeArea/GoldCarConfirmPanel/Window/Body/";

TEST_F(BuffOffersTest, TheGoldCarStopsByAndPaysItsOfferWhenClaimed) {
  Driver driver({.dataDir = folder, .seed = 5, .scene = "Splash", .skipTutorials = true});
  PassSpecialCarGuides();
  std::optional<json> car;
  for (int second = 0; second < 180 && !car; second += 2) {
    driver.Execute("run 2");
    const json screen = driver.Execute("screen");
    for (const json& target : screen["targets"])
      if (target["layer"] == "GoldCar" && target["visible"].get<bool>()) car = target;
  }
  ASSERT_TRUE(car) << "no gold car within three minutes";
  Tap(driver, *car);
  driver.Execute("run 1");
  const json dialog = driver.Execute("screen");
  ASSERT_EQ(dialog["panels"].back(), "GoldCarConfirmPanel");
  // The counter shortens thousands as "1.5K".
  const auto coins = [&](const json& screen) {
    const auto text = Starting(screen["texts"], kCoinsText);
    if (!text) return -1.0;
    const std::string shown = (*text)["text"].get<std::string>();
    return std::stod(shown) * (shown.ends_with("K") ? 1000 : 1);
  };
  const double before = coins(dialog);
  const auto yes = Starting(dialog["buttons"], std::string(kGoldDialog) + "YesButton");
  ASSERT_TRUE(yes);
  Tap(driver, *yes);
  driver.Execute("run 3");
  const json after = driver.Execute("screen");
  EXPECT_TRUE(after["panels"].empty());
  // The car has gone in a puff of smoke, and the coins have flown in.
  for (const json& target : after["targets"]) EXPECT_NE(target["layer"], "GoldCar");
  // Five minutes of the income the main page shows, 364 a minute on a new lot.
  EXPECT_GE(coins(after), before + 1700);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury

namespace tarnbury {
namespace {

TEST_F(BuffOffersTest, TheUfoLiftsParkedCarsAndPaysForThem) {
  Driver driver({.dataDir = folder, .seed = 11, .scene = "Splash", .skipTutorials = true});
  PassSpecialCarGuides();
  driver.Execute("run 3");
  ASSERT_EQ(driver.Execute("set ParkingSpacePriceArea1 8")["ok"], true);
  // The plane fills the spaces first.
  bool dropped = false;
  for (int second = 0; second < 60 && !dropped; second += 2) {
    driver.Execute("run 2");
    const json screen = driver.Execute("screen");
    const auto bubble = Starting(screen["buttons"], kPopups);
    if (!bubble) continue;
    Tap(driver, *bubble);
    driver.Execute("run 1");
    const json dialog = driver.Execute("screen");
    const auto claim = Starting(dialog["buttons"], std::string(kDialog) + "Body/WatchVideoBtn");
    ASSERT_TRUE(claim);
    Tap(driver, *claim);
    dropped = true;
  }
  ASSERT_TRUE(dropped);
  driver.Execute("run 6");
  const json before = driver.Execute("screen");
  std::optional<json> ufo;
  for (const json& target : before["targets"])
    if (target["layer"] == "UFO" && target["visible"].get<bool>()) ufo = target;
  ASSERT_TRUE(ufo) << "the UFO hovers from the start of the run";
  Tap(driver, *ufo);
  driver.Execute("run 1");
  const json offer = driver.Execute("screen");
  ASSERT_EQ(offer["panels"].back(), "UFOConfirmPanel");
  const auto yes =
      Starting(offer["buttons"], "Canvas/UIAdapter/SafeArea/UFOConfirmPanel/Window/Body/YesButton");
  ASSERT_TRUE(yes);
  const double coins = driver.Execute("get DCoins")["value"].get<double>();
  Tap(driver, *yes);
  driver.Execute("run 20");
  // Every lift pays the car's sale price at once.
  EXPECT_GT(driver.Execute("get DCoins")["value"].get<double>(), coins);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
