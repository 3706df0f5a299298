// The special cars played by taps: the first one waits on the verge and Penny points it out; its tapping game
// is explained, played down to a price and bought; the car drives to a space of its area, stands there with
// its model and its sparkle after a restart, and is sold. A game closed unplayed charges nothing and sends
// the car off.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "devtools/driver/driver.h"
#include "engine/motion/path_follower.h"
#include "engine/scene/object.h"
#include "play/lot_books.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"
#include "sim/cars/car.h"
#include "sim/visitors/gold_car.h"
#include "sim/visitors/tap_to_bargain.h"
#include "sim/yard/parking_space.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kGame = "Canvas/UIAdapter/SafeArea/TapToBargainPanel/Window/";

class SpecialCarTest : public TempFolderTest {
 protected:
  SpecialCarTest() : TempFolderTest("tarnbury-special-car") {}

  DriverOptions Options() const {
    return {.dataDir = folder, .seed = 3, .scene = "Splash", .skipTutorials = true};
  }
  // The special car once it waits on the verge, tappable.
  static std::optional<json> WaitForSpecialCar(Driver& driver, bool passGuide) {
    for (int second = 0; second < 120; ++second) {
      driver.Execute("run 1");
      const json screen = driver.Execute("screen");
      if (passGuide && Dialog(screen)) continue;
      for (const json& target : screen["targets"])
        if (target["layer"] == "SpecialCar" && target["visible"].get<bool>()) return target;
    }
    return std::nullopt;
  }
  static TapToBargainPanel* Game(Driver& driver) {
    Object* found = nullptr;
    for (Object* root : driver.session().engine().activeScene().roots())
      if (root->name() == "Canvas") found = root->Find("UIAdapter/SafeArea/TapToBargainPanel");
    return found ? found->Get<TapToBargainPanel>() : nullptr;
  }
  static GuideStateManager& Flags() { return *GuideStateManager::instance(); }
  // A guide's dialog, which waits for a tap.
  static std::optional<json> Dialog(const json& screen) {
    for (const json& button : screen["buttons"])
      if (button["path"].get<std::string>().find("/Hints/") != std::string::npos) return button;
    return std::nullopt;
  }
  static void PassDialog(Driver& driver, std::string_view what) {
    std::optional<json> dialog;
    for (int i = 0; i < 10 && !dialog; ++i) {
      driver.Execute("run 0.5");
      dialog = Dialog(driver.Execute("screen"));
    }
    ASSERT_TRUE(dialog) << what << ": no dialog waits for a tap";
    // The first tap finishes the typing, the second passes the dialog.
    for (int i = 0; i < 3 && Dialog(driver.Execute("screen")); ++i) {
      Tap(driver, *dialog);
      driver.Execute("run 0.5");
    }
    EXPECT_FALSE(Dialog(driver.Execute("screen"))) << what;
  }
  // A player past both guides taps the special car on the verge and starts its game; the game, or none.
  static TapToBargainPanel* StartBargain(Driver& driver) {
    driver.Execute("run 1");
    Flags().guideHavePassSpecialCarClickGameMoveToSpecialCar().SetValue(true);
    Flags().guideHavePassSpecialCarClickGamePanelOpenedGuide().SetValue(true);
    const std::optional<json> car = WaitForSpecialCar(driver, true);
    if (!car) {
      ADD_FAILURE() << "no special car on the verge";
      return nullptr;
    }
    Tap(driver, *car);
    driver.Execute("run 1");
    TapToBargainPanel* game = Game(driver);
    if (!game) {
      ADD_FAILURE() << "the special car's game did not open";
      return nullptr;
    }
    const auto tap = Starting(driver.Execute("screen")["buttons"], std::string(kGame) + "Body/Tap/Button");
    if (!tap) {
      ADD_FAILURE() << "the game shows no start button";
      return nullptr;
    }
    Tap(driver, *tap);
    return game;
  }
};

TEST_F(SpecialCarTest, ABargainedCarIsParkedRestoredAfterARestartAndSold) {
  int space = -1;
  int model = 0;
  double paid = 0;
  {
    Driver driver(Options());
    // The first visit of a run is a special car's; the guide waits until it stands on the verge.
    std::optional<json> car;
    for (int second = 0; second < 60 && !car; ++second) {
      driver.Execute("run 1");
      if (Flags().guideSpecialCarClickGameMoveToSpecialCarStarted().Value()) car = json::object();
    }
    ASSERT_TRUE(car) << "no special car and no guide within a minute";
    EXPECT_TRUE(GoldCarController::instance()->specialOnParkingSpace);
    PassDialog(driver, "the parked car's guide");
    EXPECT_TRUE(Flags().guideHavePassSpecialCarClickGameMoveToSpecialCar().Value());
    car = WaitForSpecialCar(driver, false);
    ASSERT_TRUE(car);
    Tap(driver, *car);
    driver.Execute("run 1");
    ASSERT_EQ(driver.Execute("screen")["panels"].back(), "TapToBargainPanel");
    // The game's own guide opens over the panel.
    PassDialog(driver, "the game's guide");
    EXPECT_TRUE(Flags().guideHavePassSpecialCarClickGamePanelOpenedGuide().Value());

    TapToBargainPanel* game = Game(driver);
    ASSERT_TRUE(game);
    model = game->carId;
    const double full = game->m_OriginalPrice;
    EXPECT_GT(full, 0);
    const double share = game->m_MinPrice / full;
    EXPECT_GE(share, 0.1 - 1e-6);
    EXPECT_LE(share, 0.5 + 1e-6);
    const json screen = driver.Execute("screen");
    const auto tap = Starting(screen["buttons"], std::string(kGame) + "Body/Tap/Button");
    ASSERT_TRUE(tap);
    EXPECT_EQ((*tap)["text"], "Start");
    // The first tap starts the clock; quick taps then drive the price to its minimum before time is up.
    for (int i = 0; i < 30 && !game->over(); ++i) Tap(driver, *tap);
    ASSERT_TRUE(game->over());
    EXPECT_NEAR(game->m_FinalPrice, game->m_MinPrice, 1e-6 * full);
    EXPECT_FALSE(game->isFirstBargain()->Value());
    driver.Execute("run 1.2");
    const json over = driver.Execute("screen");
    const auto buy = Starting(over["buttons"], std::string(kGame) + "Body/Buy/Button");
    ASSERT_TRUE(buy) << "the buy button shows a second after the end";
    EXPECT_FALSE(Starting(over["buttons"], std::string(kGame) + "Body/Tap/Button"));
    const double coins = driver.Execute("get DCoins")["value"].get<double>();
    paid = game->m_FinalPrice;
    Tap(driver, *buy);
    // Paid in full whatever the balance, which a car this dear leaves below zero.
    EXPECT_NEAR(driver.Execute("get DCoins")["value"].get<double>(), coins - paid, 1e-6 * paid);
    driver.Execute("run 1");
    EXPECT_TRUE(driver.Execute("screen")["panels"].empty());

    // It drives to the first free space of its area and stands there.
    Car* parked = nullptr;
    for (int second = 0; second < 60 && !parked; ++second) {
      driver.Execute("run 1");
      for (Car* c : Everything<Car>(driver))
        if (c->isSpeCar && c->parkingSpace && c->parkingSpace->isEndPoint && !c->follower()->moving())
          parked = c;
    }
    ASSERT_TRUE(parked) << "the bought car never parked";
    EXPECT_EQ(parked->carId, model);
    space = parked->parkingSpace->index;
    EXPECT_EQ(parked->parkingSpace->carId->Value(), model);
    EXPECT_TRUE(GoldCarController::instance()->cantcreateNewSpecialCar);
    EXPECT_EQ(BookErrors(driver), std::vector<std::string>{});
    EXPECT_EQ(driver.Execute("stats")["faults"], 0);
    driver.Quit();
  }

  Driver driver(Options());
  driver.Execute("run 2");
  Car* restored = nullptr;
  for (Car* c : Everything<Car>(driver))
    if (c->parkingSpace && c->parkingSpace->index == space && c->carType == CarType::Trucks) restored = c;
  ASSERT_TRUE(restored) << "no car on space " << space << " after the restart";
  EXPECT_EQ(restored->carId, model);
  EXPECT_TRUE(restored->isSpeCar);
  EXPECT_TRUE(restored->parkingSpace->isEndPoint);
  EXPECT_EQ(BookErrors(driver), std::vector<std::string>{});

  // A customer comes, the salesman talks, and the special car is sold off the lot with a special sale's
  // label.
  const Ref<Car> watched(*restored);
  const double before = driver.Execute("get DCoins")["value"].get<double>();
  bool sold = false;
  for (int second = 0; second < 900 && !sold; second += 5) {
    driver.Execute("run 5");
    const Car* c = watched.TryGet();
    sold = !c || c->carStationStatus == CarStationStatus::Back || !c->object().activeInHierarchy();
  }
  ASSERT_TRUE(sold) << "the special car was not sold within a quarter of an hour";
  EXPECT_GT(driver.Execute("get DCoins")["value"].get<double>(), before + paid);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(SpecialCarTest, AGameLeftAloneEndsAtTheFullPriceAndClosingChargesNothing) {
  Driver driver(Options());
  TapToBargainPanel* game = StartBargain(driver);
  ASSERT_TRUE(game);
  // Untouched, the bar creeps from the middle to the full price in the five seconds the router gives.
  driver.Execute("run 4");
  EXPECT_FALSE(game->over());
  driver.Execute("run 1.5");
  ASSERT_TRUE(game->over());
  EXPECT_GT(game->m_FinalPrice, game->m_MinPrice + 0.95 * (game->m_OriginalPrice - game->m_MinPrice));
  const double coins = driver.Execute("get DCoins")["value"].get<double>();
  const auto close = Starting(driver.Execute("screen")["buttons"], std::string(kGame) + "Close");
  ASSERT_TRUE(close);
  Tap(driver, *close);
  driver.Execute("run 1");
  EXPECT_TRUE(driver.Execute("screen")["panels"].empty());
  EXPECT_EQ(driver.Execute("get DCoins")["value"].get<double>(), coins);
  // It drives off and is gone; the next visit may come.
  GoldCarController& visitors = *GoldCarController::instance();
  for (int second = 0; second < 30 && !visitors.cantcreateNewSpecialCar; ++second) driver.Execute("run 1");
  EXPECT_TRUE(visitors.cantcreateNewSpecialCar);
  EXPECT_FALSE(visitors.specialCar);
  const json after = driver.Execute("screen");
  for (const json& target : after["targets"]) EXPECT_NE(target["layer"], "SpecialCar");
  EXPECT_EQ(BookErrors(driver), std::vector<std::string>{});
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(SpecialCarTest, ACarBoughtAndQuitOnItsWayInStandsOnItsSpaceAtTheNextStart) {
  int model = 0;
  int space = -1;
  {
    Driver driver(Options());
    TapToBargainPanel* game = StartBargain(driver);
    ASSERT_TRUE(game);
    model = game->carId;
    driver.Execute("run 5.5");
    ASSERT_TRUE(game->over());
    driver.Execute("run 1.2");
    const auto buy = Starting(driver.Execute("screen")["buttons"], std::string(kGame) + "Body/Buy/Button");
    ASSERT_TRUE(buy);
    Tap(driver, *buy);
    driver.Execute("run 0.5");
    // Quit while it is still on the road: what was paid for is the space's from the purchase on.
    const Car* driving = nullptr;
    for (Car* c : Everything<Car>(driver))
      if (c->isSpeCar) driving = c;
    ASSERT_TRUE(driving && driving->parkingSpace);
    ASSERT_FALSE(driving->parkingSpace->isEndPoint) << "the car parked before the quit";
    space = driving->parkingSpace->index;
    driver.Quit();
  }
  Driver driver(Options());
  driver.Execute("run 2");
  const Car* restored = nullptr;
  for (Car* c : Everything<Car>(driver))
    if (c->parkingSpace && c->parkingSpace->index == space && c->carType == CarType::Trucks) restored = c;
  ASSERT_TRUE(restored) << "the bought car is lost";
  EXPECT_EQ(restored->carId, model);
  EXPECT_TRUE(restored->isSpeCar);
  EXPECT_EQ(BookErrors(driver), std::vector<std::string>{});
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
