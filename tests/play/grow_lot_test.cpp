// Growing the lot by taps alone, as a player past the tutorials with a full till: the areas and the side
// businesses open in order from the toll station's sheet with the camera flying over, the buyer is hired
// and the pacing skills bought, and a purchase survives a quit at any frame whole or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "areas/expand_panel.h"
#include "areas/store_lock_sign.h"
#include "core/properties/typed_properties.h"
#include "devtools/driver/driver.h"
#include "engine/base/log.h"
#include "engine/platform/input_event.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "play/progress_save.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"
#include "shell/notify_event_manager.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr double kPlenty = 1e15;
constexpr std::string_view kSafeArea = "Canvas/UIAdapter/SafeArea/";

class GrowLotTest : public TempFolderTest {
 protected:
  GrowLotTest() : TempFolderTest("tarnbury-grow-lot") {}

  std::unique_ptr<Driver> Start(double coins) {
    auto driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 3, .scene = "Splash", .skipTutorials = true});
    driver->Execute("run 5");
    // A player who has met the cards already: their tutorial would hold the lot's taps as area 2 opens.
    if (GuideStateManager* guide = GuideStateManager::instance())
      guide->guideHaveGetFreeCard().SetValue(true);
    PassSpecialCarGuides();
    if (coins >= 0) driver->Execute(fmt::format("set DCoins {}", coins));
    driver->Execute("run 0.5");
    return driver;
  }
  static double Get(Driver& driver, std::string_view name) {
    return driver.Execute(fmt::format("get {}", name))["value"].get<double>();
  }
  // The tappable controls whose path ends with `suffix`.
  static std::vector<json> Buttons(Driver& driver, std::string_view suffix) {
    std::vector<json> found;
    const json screen = driver.Execute("screen");
    for (const json& button : screen["buttons"])
      if (button["path"].get<std::string>().ends_with(suffix)) found.push_back(button);
    return found;
  }
  static std::optional<json> Target(Driver& driver, std::string_view path) {
    const json screen = driver.Execute("screen");
    for (const json& target : screen["targets"])
      if (target["path"] == path) return target;
    return std::nullopt;
  }
  // Takes the camera back from a flight, brings `path` into view and taps it.
  static void TapLot(Driver& driver, std::string_view path) {
    // A prompt that opened by itself meanwhile (the rating request after area 3) is closed first.
    for (const json& button : Buttons(driver, "RateGamePanel/Window/Close")) {
      Tap(driver, button);
      driver.Execute("run 0.5");
    }
    driver.Execute("drag 270 600 280 610 0.3");
    driver.Execute("run 1");
    driver.Execute(fmt::format("look {}", path));
    driver.Execute("run 0.5");
    const auto target = Target(driver, fmt::format("{}/Tap", path));
    ASSERT_TRUE(target && (*target)["visible"].get<bool>()) << path;
    Tap(driver, *target);
    driver.Execute("run 1");
  }
  static bool InScene(Driver& driver, std::string_view path) {
    Object* found = driver.session().engine().FindByPath(path);
    return found && found->activeInHierarchy();
  }
  static bool Active(Driver& driver, std::string_view path) {
    Object* found = driver.session().engine().FindByPath(fmt::format("{}{}", kSafeArea, path));
    return found && found->activeInHierarchy();
  }
  static double FromCentre(const json& target) {
    return std::hypot(target["x"].get<double>() - 270, target["y"].get<double>() - 480);
  }
};

TEST_F(GrowLotTest, AreasAndBusinessesOpenInOrderWithTheCameraFlyingThere) {
  auto driver = Start(kPlenty);
  for (int area = 2; area <= 6; ++area) {
    SCOPED_TRACE(fmt::format("area {}", area));
    TapLot(*driver, "Lot/Props/TollStation");
    // Only the next area in line takes a tap; those after it wait for it.
    std::vector<json> open;
    for (const json& button : Buttons(*driver, "BuySlot/BuyButton"))
      if (button["enabled"].get<bool>()) open.push_back(button);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_NE(
        open[0]["path"].get<std::string>().find(fmt::format("Upgrade0/Viewport/Content/Cell {}/", area - 2)),
        std::string::npos);
    const std::string ground = fmt::format("Lot/Areas/Area{}/Ground", area);
    const double before = Get(*driver, "DCoins");
    Tap(*driver, open[0]);
    EXPECT_EQ(Get(*driver, fmt::format("UnlockMoneyRequiredArea{}", area)), 1);
    EXPECT_LT(Get(*driver, "DCoins"), before);
    driver->Execute("run 0.5");
    EXPECT_EQ(driver->Execute("screen")["panels"].size(), 0u) << "the sheet closes after a purchase";
    const double far = FromCentre(*Target(*driver, ground));
    const std::string burst = fmt::format("Lot/Props/TollStation/Effect{}", area);
    EXPECT_TRUE(InScene(*driver, burst)) << "the toll station's new look is greeted";
    driver->Execute("run 9");
    EXPECT_LT(FromCentre(*Target(*driver, ground)), far * 0.6) << "the camera flies to the area";
    EXPECT_FALSE(InScene(*driver, burst)) << "the burst puts itself away when it is over";
  }

  for (int store = 1; store <= 5; ++store) {
    SCOPED_TRACE(fmt::format("store {}", store));
    TapLot(*driver, "Lot/Props/TollStation");
    if (const auto tab = Buttons(*driver, "BusinessTab/Button");
        !tab.empty() && tab[0]["enabled"].get<bool>()) {
      Tap(*driver, tab[0]);
      driver->Execute("run 0.5");
    }
    const auto buy =
        Buttons(*driver, fmt::format("Upgrade1/Viewport/Content/Cell {}/BuySlot/BuyButton", store - 1));
    ASSERT_EQ(buy.size(), 1u);
    ASSERT_TRUE(buy[0]["enabled"].get<bool>());
    Tap(*driver, buy[0]);
    EXPECT_EQ(Get(*driver, fmt::format("BuildStore{}", store)), 1);
    driver->Execute("run 6");
  }

  // A built business climbs its diamond levels to the top, and then offers no further boost.
  TapLot(*driver, "Lot/Props/TollStation");
  Tap(*driver, Buttons(*driver, "BusinessTab/Button").at(0));
  driver->Execute("set Diamonds 1000");
  driver->Execute("run 0.5");
  const std::string boost = "Upgrade1/Viewport/Content/Cell 4/DiamondSlot/DiamondButton";
  // The list hands its row the same record again, as it does when a row is reused: one tap is still one
  // level.
  auto* list = driver->session()
                   .engine()
                   .FindByPath(fmt::format("{}ExpandPanel/Window/Body/Upgrade1", kSafeArea))
                   ->Get<ExpandUpgrade>();
  ASSERT_TRUE(list);
  list->GetCellView(4);
  list->GetCellView(4);
  for (int level = 1; level <= 4; ++level) {
    const auto button = Buttons(*driver, boost);
    ASSERT_EQ(button.size(), 1u) << "level " << level;
    Tap(*driver, button[0]);
    driver->Execute("run 0.2");
    EXPECT_EQ(Get(*driver, "BuildStore5Diamond"), level);
  }
  EXPECT_EQ(Get(*driver, "Diamonds"), 1000 - 25 - 50 - 100 - 200);
  EXPECT_TRUE(Buttons(*driver, boost).empty());
  EXPECT_TRUE(Active(*driver, "ExpandPanel/Window/Body/Upgrade1/Viewport/Content/Cell 4/Done"));
  EXPECT_EQ(driver->Execute("stats")["faults"], 0);
}

TEST_F(GrowLotTest, TheBuyerIsHiredAndThePacingSkillsBoughtByTaps) {
  auto driver = Start(kPlenty);
  TapLot(*driver, "Lot/Props/BuyerBooth");
  ASSERT_EQ(driver->Execute("screen")["panels"][0], "AcquisitionPanel");
  EXPECT_TRUE(Buttons(*driver, "Buyer/UpgradeSlot/UpgradeButton").empty()) << "no upgrade before the hire";
  {
    LogCapture log;
    Tap(*driver, Buttons(*driver, "Buyer/HireSlot/HireButton").at(0));
    // A key-only event: a trigger to the event service, an empty value to the app-events service.
    EXPECT_EQ(log.Count(LogLevel::Info, "[Analytics] BuyerUpgrade Hire=trigger"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "[AppEvents] BuyerUpgrade Hire="), 1);
  }
  EXPECT_EQ(Get(*driver, "Hire"), 1);
  driver->Execute("run 0.5");
  for (const char* row : {"Buyer", "CostControl"}) {
    const auto button = Buttons(*driver, fmt::format("{}/UpgradeSlot/UpgradeButton", row));
    ASSERT_EQ(button.size(), 1u) << row;
    Tap(*driver, button[0]);
    driver->Execute("run 0.5");
  }
  EXPECT_EQ(Get(*driver, "RecycleTime"), 1);
  EXPECT_EQ(Get(*driver, "CostControl"), 1);
  // A held press buys again and again.
  const auto hold = Buttons(*driver, "CostControl/UpgradeSlot/UpgradeButton").at(0);
  driver->Execute(fmt::format("hold {} {} 4", hold["x"].get<int>(), hold["y"].get<int>()));
  EXPECT_GT(Get(*driver, "CostControl"), 2);
  Tap(*driver, Buttons(*driver, "AcquisitionPanel/Window/Close").at(0));
  driver->Execute("run 0.5");

  // The tablet stands once its tutorial has been passed.
  driver->Execute("set unlockAdTablet true");
  driver->Execute("run 0.5");
  TapLot(*driver, "Lot/Props/AdvertTablet");
  ASSERT_EQ(driver->Execute("screen")["panels"][0], "AdvertisingPanel");
  for (const char* row : {"CarCome", "CustomerCome"}) {
    Tap(*driver, Buttons(*driver, fmt::format("{}/UpgradeSlot/UpgradeButton", row)).at(0));
    driver->Execute("run 0.5");
    EXPECT_EQ(Get(*driver, row), 1) << row;
  }
  EXPECT_EQ(driver->Execute("stats")["faults"], 0);
}

// The red dot of the expansion tab follows the coins, and the arrow of a rate row shows only while that
// rate is among the two slowest and the row is affordable.
TEST_F(GrowLotTest, RedDotsAndArrowsFollowTheCoinsAndRates) {
  auto driver = Start(0);
  const std::string dot = "ManagmentPanel/Window/Body/ExpandTab/RedPoint";
  driver->Execute("open ManagmentPanel");
  driver->Execute("run 0.5");
  EXPECT_FALSE(Active(*driver, dot));
  driver->Execute(fmt::format("set DCoins {}", kPlenty));
  driver->Execute("run 0.2");
  EXPECT_TRUE(Active(*driver, dot));
  driver->Execute("set DCoins 0");
  driver->Execute("run 0.2");
  EXPECT_FALSE(Active(*driver, dot));

  // Cars arrive slowest at the start, so the car row points while it can be paid for.
  const std::string arrow = "ManagmentPanel/Window/Body/RecycleUpgrade/CarCome/Arrow/Picture";
  EXPECT_FALSE(Active(*driver, arrow));
  driver->Execute(fmt::format("set DCoins {}", kPlenty));
  driver->Execute("run 0.2");
  EXPECT_TRUE(Active(*driver, arrow));
  // Bought up far enough, cars outpace the rest and the arrow goes.
  driver->Execute("set CarCome 80");
  driver->Execute("run 0.2");
  EXPECT_FALSE(Active(*driver, arrow));

  // The reports button shows a dot when the best area changes, until the reports are opened from it.
  const auto close = Buttons(*driver, "ManagmentPanel/Window/Close");
  ASSERT_EQ(close.size(), 1u);
  Tap(*driver, close[0]);
  driver->Execute("run 1");
  const std::string reportsDot = "MainPage/Right/ReportsButton/RedDot";
  EXPECT_FALSE(Active(*driver, reportsDot));
  driver->Execute("set BestUnlockedExpectedEarnSpeedArea 2");
  EXPECT_TRUE(Active(*driver, reportsDot));
  const auto reports = Buttons(*driver, "MainPage/Right/ReportsButton");
  ASSERT_EQ(reports.size(), 1u) << driver->Execute("screen")["panels"].dump();
  Tap(*driver, reports[0]);
  driver->Execute("run 0.5");
  EXPECT_EQ(driver->Execute("screen")["panels"].back(), "ReportsPanel");
  EXPECT_FALSE(Active(*driver, reportsDot));
}

// Every panel of the lot's growth takes its listeners on the coins and the red points with it when it closes.
TEST_F(GrowLotTest, PanelsLeaveNoListenersBehind) {
  auto driver = Start(1e6);
  const auto coins = DoubleObservableProperty::GetGlobal("DCoins");
  ASSERT_TRUE(coins);
  const int coinListeners = coins->observerCount();
  const int redPoints = NotifyEventManager::instance()->ListenerCount(NotifyEventType::RedPoint);
  for (const char* panel : {"ExpandPanel", "ManagmentPanel", "AcquisitionPanel", "AdvertisingPanel",
                            "ReportsPanel", "RewardGainMultiplierPanel"}) {
    SCOPED_TRACE(panel);
    driver->Execute(fmt::format("open {}", panel));
    driver->Execute("run 0.5");
    ASSERT_EQ(driver->Execute("screen")["panels"].back(), panel);
    const auto close = Buttons(*driver, fmt::format("{}/Window/Close", panel));
    ASSERT_EQ(close.size(), 1u);
    Tap(*driver, close[0]);
    // A second tap while the closing animation runs changes nothing.
    Tap(*driver, close[0]);
    driver->Execute("run 1");
    EXPECT_TRUE(driver->Execute("screen")["panels"].empty());
    EXPECT_EQ(coins->observerCount(), coinListeners);
    EXPECT_EQ(NotifyEventManager::instance()->ListenerCount(NotifyEventType::RedPoint), redPoints);
  }
}

// The sign over the next business site: hidden before the last tutorial, green once the coins cover the
// store, shown only for the next store in line, and gone once that store stands.
TEST_F(GrowLotTest, OnlyTheNextStoreToBuildHasASign) {
  auto driver = Start(0);
  const auto shown = [&](int store) {
    Object* sign =
        driver->session().engine().FindByPath(fmt::format("{}MainPage/StoreSigns/Sign{}", kSafeArea, store));
    return sign && sign->Get<Image>()->enabled();
  };
  const auto green = [&](int store) {
    Object* sign =
        driver->session().engine().FindByPath(fmt::format("{}MainPage/StoreSigns/Sign{}", kSafeArea, store));
    return sign && sign->Get<GcScript>()->affordable();
  };
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(2));
  EXPECT_FALSE(green(1));
  driver->Execute("set DCoins 5000");  // the car wash's price, to the coin
  EXPECT_TRUE(green(1));
  driver->Execute("set BuildStore1 1");
  EXPECT_FALSE(shown(1)) << "a built store has no sign";
  EXPECT_TRUE(shown(2));
  EXPECT_FALSE(shown(3));
  driver->Execute("set BuildStore2 1");
  EXPECT_TRUE(shown(3));
}

// Once a calendar day the double-income dialog pays an hour of the expected income, and only once.
TEST_F(GrowLotTest, TheDailyBonusPaysOnce) {
  auto driver = Start(0);
  Tap(*driver, Buttons(*driver, "MainPage/Right/RewardGainMulButton").at(0));
  driver->Execute("run 0.5");
  ASSERT_EQ(driver->Execute("screen")["panels"].back(), "RewardGainMultiplierPanel");
  const double hour = 60 * Get(*driver, "ExpectedEarnCoinSpeed");
  ASSERT_GT(hour, 0);
  const auto bonus = Buttons(*driver, "BonusSlot/BonusButton").at(0);
  Tap(*driver, bonus);
  driver->Execute("run 4");
  const double paid = Get(*driver, "DCoins");
  EXPECT_GE(paid, hour);
  Tap(*driver, bonus);
  driver->Execute("run 4");
  EXPECT_LT(Get(*driver, "DCoins") - paid, hour / 2) << "the second tap of the day pays nothing";
}

// Paying and raising the level are one frame's writes: a quit at any frame of a purchase leaves it made and
// paid, or neither.
TEST_F(GrowLotTest, AQuitAtAnyFrameOfAPurchaseKeepsItWholeOrAbsent) {
  for (const int frames : {0, 1, 2, 5, 9, 40}) {
    SCOPED_TRACE(fmt::format("{} frames after the release", frames));
    std::filesystem::remove_all(folder);
    double cost = 0;
    {
      auto driver = Start(1e6);
      TapLot(*driver, "Lot/Props/TollStation");
      const auto buy = Buttons(*driver, "Cell 0/BuySlot/BuyButton");
      ASSERT_EQ(buy.size(), 1u);
      const Vec2 at{buy[0]["x"].get<float>(), 960 - buy[0]["y"].get<float>()};
      const double before = Get(*driver, "DCoins");
      driver->Inject(TouchEvent{0, PointerAction::Down, at});
      driver->RunFrames(1);
      driver->Inject(TouchEvent{0, PointerAction::Up, at});
      driver->RunFrames(frames);
      cost = before - Get(*driver, "DCoins");
      driver->Quit();
    }
    auto driver = Start(-1);
    const double level = Get(*driver, "UnlockMoneyRequiredArea2");
    const double coins = Get(*driver, "DCoins");
    if (level >= 1) {
      EXPECT_LE(coins, 1e6 - 15000 + 1e3) << "made and paid";
    } else {
      EXPECT_GE(coins, 1e6 - 1e3) << "neither made nor paid";
    }
    EXPECT_EQ(level >= 1, cost > 0) << "what the save holds is what the running game did";
    if (frames >= 1) {
      EXPECT_EQ(level, 1);
    }
  }
}

}  // namespace
}  // namespace tarnbury
