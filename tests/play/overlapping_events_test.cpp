// The lot's events all at once, played by taps: every offer bubble is claimed as it comes (the bus, the
// cargo plane, the express buffs), the gold car pays, a special car is bargained for and bought, the UFO
// lifts cars, the wharf's sheet is opened and an upgrade bought on it, and the truck yard is renovated while
// the special car drives to its space. Through it all every area's books agree with what stands in it, and
// nothing raises a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "devtools/driver/driver.h"
#include "play/lot_books.h"
#include "play/progress_save.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"
#include "sim/cars/car.h"
#include "sim/visitors/gold_car.h"
#include "sim/visitors/tap_to_bargain.h"
#include "sim/visitors/ufo.h"
#include "sim/yard/parking_space.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kSafeArea = "Canvas/UIAdapter/SafeArea/";
constexpr std::string_view kPopups = "Canvas/UIAdapter/SafeArea/BuffPopups(Clone)/Container/";

class OverlappingEventsTest : public TempFolderTest {
 protected:
  OverlappingEventsTest() : TempFolderTest("tarnbury-overlap") {}

  static std::optional<json> Button(const json& screen, std::string_view suffix) {
    for (const json& button : screen["buttons"])
      if (button["path"].get<std::string>().ends_with(suffix)) return button;
    return std::nullopt;
  }
  static std::optional<json> Target(const json& screen, std::string_view layer) {
    for (const json& target : screen["targets"])
      if (target["layer"] == layer && target["visible"].get<bool>()) return target;
    return std::nullopt;
  }
  static void Tap(Driver& driver, const json& at) {
    driver.Execute(fmt::format("tap {} {}", at["x"].get<int>(), at["y"].get<int>()));
  }
  // A parked car that no customer holds: one the saucer can lift.
  static bool FreeParkedCar() {
    for (ParkingSpaceManager* area : ParkingSpaceManagers::instance()->areas())
      for (const Ref<ParkingSpace>& space : area->parkingSpaces)
        if (space && space->isEndPoint && !space->buyer) return true;
    return false;
  }
  static std::string Panel(std::string_view name, std::string_view rest) {
    return std::string(kSafeArea) + std::string(name) + "/" + std::string(rest);
  }
};

TEST_F(OverlappingEventsTest, EveryVisitorAndARenovationAtOnceLeaveEveryAreasBooksTrue) {
  const DriverOptions options{.dataDir = folder, .seed = 21, .scene = "Splash", .skipTutorials = true};
  Driver driver(options);
  PassSpecialCarGuides();
  driver.Execute("run 3");
  // A player who has met the cards: their tutorial would hold the lot's taps as the second area opens.
  GuideStateManager::instance()->guideHaveGetFreeCard().SetValue(true);
  // A wide truck yard whose customers fall behind its cars, so that offers come up, ready for its
  // renovation; a second area open; coins for the wharf and the special car.
  for (const char* setting : {"ParkingSpacePriceArea1 8", "StaffValueArea1 100", "StaffSpeedArea1 100",
                              "StaffCountArea1 10", "UnlockMoneyRequiredArea2 1", "DCoins 1e12"})
    ASSERT_EQ(driver.Execute(std::string("set ") + setting)["ok"], true) << setting;

  std::set<std::string> done;
  std::vector<std::string> faults;
  GoldCarController& visitors = *GoldCarController::instance();
  Ref<Car> bought;
  const auto check = [&](std::string_view after) {
    for (const std::string& error : BookErrors(driver))
      if (faults.size() < 8) faults.push_back(fmt::format("after {}: {}", after, error));
    if (driver.Execute("stats")["faults"] != 0 && faults.size() < 8)
      faults.push_back(fmt::format("after {}: a fault", after));
  };
  const auto want = [&](std::string_view what) { return !done.contains(std::string(what)); };
  constexpr const char* kEvents[] = {"buff",        "GoldCarConfirmPanel", "UFOConfirmPanel",
                                     "special car", "renovation",          "wharf"};
  const auto allDone = [&] { return std::ranges::all_of(kEvents, [&](const char* e) { return !want(e); }); };

  for (int step = 0; step < 1500 && !allDone(); ++step) {
    driver.Execute("run 1");
    const json screen = driver.Execute("screen");
    const json& panels = screen["panels"];
    const std::string top = panels.empty() ? std::string{} : panels.back().get<std::string>();
    if (top == "BuffADConfirmPanel") {
      const auto claim = Button(screen, "Body/WatchVideoBtn");
      const auto title = Starting(screen["texts"], Panel(top, "Window/Title/Text"));
      if (claim) Tap(driver, *claim);
      if (title) done.insert("buff " + (*title)["text"].get<std::string>());
      done.insert("buff");
      check("a buff's claim");
    } else if (top == "GoldCarConfirmPanel" || top == "UFOConfirmPanel") {
      if (const auto yes = Button(screen, "Window/Body/YesButton")) Tap(driver, *yes);
      done.insert(top);
      check(top);
    } else if (top == "TapToBargainPanel") {
      // Quick taps down to a good price, then the purchase once the buy button shows.
      if (const auto tap = Button(screen, "Body/Tap/Button"))
        for (int i = 0; i < 12; ++i) Tap(driver, *tap);
      if (const auto buy = Button(screen, "Body/Buy/Button")) {
        Object* car = visitors.specialCar.TryGet();
        Tap(driver, *buy);
        if (car) bought = *car->Get<Car>();
        done.insert("special car");
        check("the special car's purchase");
        // At once the truck yard is renovated, while the car it bought is still on its way in.
        driver.Execute("look Lot/LotEvents/GoldCarController/GoldCar");
        std::optional<json> renovate;
        for (int tries = 0; tries < 4 && !renovate; ++tries) {
          driver.Execute("run 0.3");
          const json view = driver.Execute("screen");
          for (const json& target : view["targets"])
            if (target["path"] == "Lot/Areas/Area1/Ground" && target["visible"].get<bool>())
              Tap(driver, target);
          driver.Execute("run 0.5");
          renovate = Button(driver.Execute("screen"), "RebuildItemLabel/Buy/Button");
        }
        ASSERT_TRUE(renovate) << driver.Execute("screen")["panels"].dump();
        Tap(driver, *renovate);
        driver.Execute("run 0.5");
        const auto free = Button(driver.Execute("screen"), "RebuildPanel/Window/Body/Free/Button");
        ASSERT_TRUE(free);
        const Car* driving = bought.TryGet();
        EXPECT_TRUE(driving && !(driving->parkingSpace && driving->parkingSpace->isEndPoint))
            << "the special car was parked before the renovation";
        Tap(driver, *free);
        done.insert("renovation");
        check("the renovation");
      } else {
        check("the special car's game");
      }
    } else if (top == "WharfPanel") {
      if (const auto upgrade = Button(screen, "Rows/WharfValue/UpgradeSlot/UpgradeButton"))
        Tap(driver, *upgrade);
      driver.Execute("run 0.5");
      if (const auto close = Button(driver.Execute("screen"), "WharfPanel/Window/Close")) Tap(driver, *close);
      done.insert("wharf");
      check("the wharf's sheet");
    } else if (!top.empty()) {
      // Anything else that opened (a new car's announcement): its close button, when it has one.
      std::optional<json> close;
      for (const json& button : screen["buttons"])
        if (button["path"].get<std::string>().find(top) != std::string::npos &&
            button["path"].get<std::string>().ends_with("Close"))
          close = button;
      if (close) Tap(driver, *close);
    } else if (const auto special = Target(screen, "SpecialCar"); special && want("special car")) {
      Tap(driver, *special);
    } else if (const auto gold = Target(screen, "GoldCar"); gold && want("GoldCarConfirmPanel")) {
      Tap(driver, *gold);
    } else if (const auto ufo = Target(screen, "UFO"); ufo && want("UFOConfirmPanel") && FreeParkedCar()) {
      Tap(driver, *ufo);
    } else if (const auto bubble = Starting(screen["buttons"], kPopups)) {
      Tap(driver, *bubble);
    } else if (want("wharf") && done.contains("renovation")) {
      driver.Execute("look Lot/Wharf/Style0/Quay/1");
      driver.Execute("run 0.5");
      if (const auto quay = Target(driver.Execute("screen"), "Wharf")) Tap(driver, *quay);
    } else if (step % 10 == 0) {
      // Back to whichever visitor waits: the special car's marker, the gold car or the saucer.
      if (visitors.specialCar && want("special car")) {
        driver.Execute("look Lot/LotEvents/GoldCarController/SpecialMarker");
      } else if (visitors.goldCarShown() && want("GoldCarConfirmPanel")) {
        driver.Execute("look Lot/LotEvents/GoldCarController/GoldCar");
      } else {
        driver.Execute("look Lot/LotEvents/UFO");
      }
    }
    // The saucer's lifts are short: each second of its run is looked at.
    const auto saucers = Everything<Ufo>(driver);
    if (std::ranges::any_of(saucers, [](const Ufo* ufo) { return ufo->working(); })) {
      if (std::ranges::any_of(saucers, [](const Ufo* ufo) { return ufo->liftingArea() != 0; }))
        done.insert("UFO lift");
      check("a lift of the UFO");
    } else if (step % 5 == 0) {
      check("the lot's own work");
    }
  }
  for (const char* event : kEvents)
    EXPECT_TRUE(done.contains(event))
        << event << " never came; seen: " << fmt::format("{}", fmt::join(done, ", "));
  // A visitor comes again after the renovation took the special car away on its way in.
  EXPECT_TRUE(visitors.cantcreateNewSpecialCar || visitors.specialCar);
  driver.Execute("run 60");
  check("a minute more");
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace tarnbury
