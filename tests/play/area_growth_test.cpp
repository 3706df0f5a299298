// Growing an area through its sheet, as a player does it with taps alone: every upgrade bought by a tap and
// by a hold, the new car announced and photographed, three renovations with the lot trading on, and a
// purchase interrupted by quitting at every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "areas/rebuild_panel.h"
#include "core/properties/observable_property.h"
#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "play/progress_save.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"
#include "shell/data/game_data.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"
#include "sim/yard/parking_space_managers.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Serves two kinds of lookup: the tail of a path when a button is sought on screen, and, behind
// "Canvas/UIAdapter/SafeArea/", the full path that FindByPath takes.
constexpr std::string_view kPage = "ZonePanel/Sheet/Card/Body/Center1/";
// The order is that of the sheet's rows: index 3 is the skill behind UpgradeItemLabel3.
// RowButton(row) and kUpgrades[row] are used as a pair, so reordering one side alone would check
// the wrong skill.
constexpr std::string_view kUpgrades[] = {"StaffValueArea1", "StaffSpeedArea1", "StaffCountArea1",
                                          "ParkingSpacePriceArea1"};

// Plays the lot through driver commands: a helper reads the screen afresh, finds an item by its
// path, taps its coordinates and lets time run. Game state is then read back from the "skill" and
// "get" answers or from the managers. The save lives in the test's folder, so a second Start in
// the same test carries on from what the first left there.
class AreaGrowthTest : public TempFolderTest {
 protected:
  AreaGrowthTest() : TempFolderTest("tarnbury-area-growth") {}
  void SetUp() override {
    ::setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    std::filesystem::create_directories(folder / "cache");
  }

  // The fixed seed keeps runs alike. Drawing is off unless asked for; the photo test turns it on
  // because it needs real pixels.
  std::unique_ptr<Driver> Start(bool render = false) {
    auto driver = std::make_unique<Driver>(DriverOptions{
        .dataDir = folder, .seed = 3, .scene = "Splash", .skipTutorials = true, .render = render});
    PassSpecialCarGuides();
    return driver;
  }

  static json Screen(Driver& driver) { return driver.Execute("screen"); }
  static bool HasPanel(Driver& driver, std::string_view name) {
    const json screen = Screen(driver);
    for (const json& panel : screen["panels"])
      if (panel.get<std::string>() == name) return true;
    return false;
  }
  // The button whose path ends with `suffix`, as a tap would reach it now.
  static std::optional<json> Button(Driver& driver, std::string_view suffix) {
    // The answer is held in a local because the loop walks a reference into it. Looping over
    // Screen(driver)["buttons"] directly would leave that reference pointing into a destroyed
    // temporary.
    const json screen = Screen(driver);
    for (const json& button : screen["buttons"]) {
      const std::string path = button["path"];
      // The length test comes first: for a path shorter than the suffix the subtraction would wrap
      // to a huge position and compare would throw. The first match in screen order wins.
      if (path.size() >= suffix.size() &&
          path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return button;
    }
    // An absent button is an answer and no failure here, since several tests check that a button
    // is not offered.
    return std::nullopt;
  }
  static std::string Where(const json& at) {
    return fmt::format("{} {}", at["x"].get<int>(), at["y"].get<int>());
  }
  // The ASSERTs leave this helper and not the test that called it, so a test goes on after a
  // missed tap with the failure recorded. The half second afterwards lets the tap take effect
  // before the next screen is read.
  static void Tap(Driver& driver, std::string_view suffix) {
    const auto button = Button(driver, suffix);
    ASSERT_TRUE(button) << "no button " << suffix;
    ASSERT_EQ(driver.Execute("tap " + Where(*button))["ok"], true);
    driver.Execute("run 0.5");
  }
  static void Hold(Driver& driver, std::string_view suffix, double seconds) {
    const auto button = Button(driver, suffix);
    ASSERT_TRUE(button) << "no button " << suffix;
    ASSERT_EQ(driver.Execute(fmt::format("hold {} {}", Where(*button), seconds))["ok"], true);
    driver.Execute("run 0.5");
  }
  static double Get(Driver& driver, std::string_view name) {
    return driver.Execute("get " + std::string(name))["value"].get<double>();
  }
  static std::string RowButton(int row) {
    return std::string(kPage) + "UpgradeItemLabel" + std::to_string(row) + "/Buy/Button";
  }
  static std::string RenovateButton() { return std::string(kPage) + "RebuildItemLabel/Buy/Button"; }

  // Taps the first area's ground, which opens its sheet.
  static void OpenArea(Driver& driver) {
    // The ground is a world target and not a button, so it is looked up in another list and by its
    // whole path. The return after the first match is what keeps FAIL for the case of no match.
    const json screen = Screen(driver);
    for (const json& target : screen["targets"]) {
      if (target["path"].get<std::string>() != "Lot/Areas/Area1/Ground") continue;
      driver.Execute("tap " + Where(target));
      driver.Execute("run 1");
      return;
    }
    FAIL() << "the first area's ground cannot be tapped";
  }
  // A new-car announcement that stands in the way is put away, its close button showing after two seconds.
  static void DismissAnnouncement(Driver& driver) {
    // With no announcement up this costs no time, so callers use it after any purchase that might
    // have brought one.
    if (!HasPanel(driver, "UnlockCarPanel")) return;
    driver.Execute("run 2.5");
    Tap(driver, "UnlockCarPanel/Window/Close");
    driver.Execute("run 1");
  }
  // The truck area is the one that the "Area1" skills and paths speak of, which lets tests compare
  // a skill's value with this manager's counts.
  static ParkingSpaceManager& FirstArea() {
    return *ParkingSpaceManagers::instance()->GetParkingSpaceManager(CarType::Trucks);
  }
  // Empty references and salesmen whose object is inactive are left out, so the count is of those
  // actually out on the lot.
  static int SalesmenOnDuty(int line) {
    int count = 0;
    for (const Ref<Salesman>& salesman : SalesmanGenerator::instance()->salesmen()[line])
      if (salesman && salesman->object().activeInHierarchy()) ++count;
    return count;
  }
  // Buys every level up to the maximum with holds, putting announcements away as they come.
  static void HoldToMaximum(Driver& driver, int row) {
    const std::string skill(kUpgrades[row]);
    // An announcement can cut a hold short, so the level is read again on each try. Twelve tries
    // bound the loop; running out of them is not reported here and shows in the caller's next
    // check instead.
    for (int tries = 0; tries < 12; ++tries) {
      const json state = driver.Execute("skill " + skill);
      if (state["level"].get<double>() >= state["max"].get<double>()) return;
      DismissAnnouncement(driver);
      const double left = state["max"].get<double>() - state["level"].get<double>();
      // A hold first fires at 1.5 seconds and then each 0.3, so ten levels left give 4.5 seconds.
      // The cap of 40 applies from 129 levels left; the next try buys the rest.
      Hold(driver, RowButton(row), std::min(40.0, 1.5 + 0.3 * left));
    }
  }
};

TEST_F(AreaGrowthTest, EveryUpgradeIsBoughtByATapAndByAHoldAndTheLotFollows) {
  auto driver = Start();
  driver->Execute("run 5");
  // Enough that cost does not stand in the way, yet small enough for a double to hold whole coins
  // exactly, which the balance check below relies on.
  driver->Execute("set DCoins 1e12");
  OpenArea(*driver);
  ASSERT_TRUE(HasPanel(*driver, "ZonePanel"));
  const int spacesBefore = FirstArea().parkingSpaceCount();
  const int staffBefore = SalesmenOnDuty(0);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(kUpgrades[row]);
    // Read before the tap, because "cost" is the price of the next level and changes once that
    // level is bought.
    const json before = driver->Execute("skill " + std::string(kUpgrades[row]));
    const double coins = Get(*driver, "DCoins");
    Tap(*driver, RowButton(row));
    const json tapped = driver->Execute("skill " + std::string(kUpgrades[row]));
    EXPECT_EQ(tapped["level"], before["level"].get<double>() + 1);
    EXPECT_DOUBLE_EQ(Get(*driver, "DCoins"), coins - before["cost"].get<double>());
    DismissAnnouncement(*driver);
    // A hold of 2.2 seconds fires at 1.5, 1.8 and 2.1 seconds, and the release clicks once more.
    Hold(*driver, RowButton(row), 2.2);
    const json held = driver->Execute("skill " + std::string(kUpgrades[row]));
    // Three firings and the release make four levels, fewer if the maximum comes first. A skill
    // that starts at 0 is at 1 after the tap and at 5 after the hold.
    EXPECT_EQ(held["level"], std::min(tapped["level"].get<double>() + 4, held["max"].get<double>()));
    DismissAnnouncement(*driver);
  }
  // Staff changes wait for the sheet to close.
  Tap(*driver, "ZonePanel/Sheet/Card/Band/Close/Face");
  driver->Execute("run 5");
  // The number of spaces follows the skill's value, not its level.
  EXPECT_EQ(FirstArea().parkingSpaceCount(),
            static_cast<int>(driver->Execute("skill ParkingSpacePriceArea1")["value"]));
  EXPECT_GT(FirstArea().parkingSpaceCount(), spacesBefore);
  EXPECT_GT(SalesmenOnDuty(0), staffBefore) << Screen(*driver)["panels"].dump();
  EXPECT_EQ(driver->Execute("stats")["faults"], 0);
}

// The row reads as affordable from an equal balance on, which buys the level, and grey only below it.
TEST_F(AreaGrowthTest, CoinsEqualToTheCostShowTheNormalRowAndBuyTheLevel) {
  auto driver = Start();
  driver->Execute("run 5");
  OpenArea(*driver);
  // Taken at level 0, so it is the price of the first level, the one bought further down.
  const double cost = driver->Execute("skill StaffValueArea1")["cost"];
  const Image* face = driver->session()
                          .engine()
                          .FindByPath("Canvas/UIAdapter/SafeArea/" + RowButton(0) + "/Face")
                          ->Get<Image>();
  // Formatting with {} writes a double so that it reads back unchanged, so a balance meant to
  // equal the cost does equal it. The short run gives the row time to repaint.
  auto faceAt = [&](double coins) {
    driver->Execute(fmt::format("set DCoins {}", coins));
    driver->Execute("run 0.2");
    return face->color();
  };
  const Color normal = faceAt(1e9);
  const Color grey = faceAt(cost - 1);
  EXPECT_NE(normal, grey);
  // This call has to come last of the three: it leaves exactly the cost in the wallet, which is
  // why the purchase below ends at 0 coins and the row turns grey again.
  EXPECT_EQ(faceAt(cost), normal);
  // The bought level bursts into sparks over the button.
  const Object* sparks = driver->session().engine().FindByPath(
      "Canvas/UIAdapter/SafeArea/" + std::string(kPage) + "UpgradeItemLabel0/Touch");
  ASSERT_NE(sparks, nullptr);
  // Checked before the tap so that children found afterwards can only have come from the purchase.
  EXPECT_EQ(sparks->childCount(), 0);
  Tap(*driver, RowButton(0));
  EXPECT_GT(sparks->childCount(), 0);
  EXPECT_EQ(driver->Execute("skill StaffValueArea1")["level"], 1);
  EXPECT_EQ(Get(*driver, "DCoins"), 0);
  EXPECT_EQ(face->color(), grey);
  // The level reads as the number alone.
  const Text* level =
      driver->session()
          .engine()
          .FindByPath("Canvas/UIAdapter/SafeArea/" + std::string(kPage) + "UpgradeItemLabel0/Level/Text")
          ->Get<Text>();
  EXPECT_EQ(level->text(), "1");
}

TEST_F(AreaGrowthTest, ANewCarIsAnnouncedAndItsPhotoIsSaved) {
  auto driver = Start(true);
  driver->Execute("run 5");
  driver->Execute("set DCoins 1e12");
  OpenArea(*driver);
  // The next stage needs area level 10.
  Hold(*driver, RowButton(3), 4);
  // Firings at 1.5 and 1.8 seconds and the release give up to three levels. The four-second hold
  // before it fires nine times, from 1.5 to 3.9, and clicks once on release, for up to ten.
  Hold(*driver, RowButton(0), 2);
  ASSERT_TRUE(HasPanel(*driver, "UnlockCarPanel"));
  EXPECT_EQ(driver->Execute("skill StageLevelArea1")["level"], 1);
  Tap(*driver, "UnlockCarPanel/Window/Body/Photo/Button");
  driver->Execute("run 1");
  ASSERT_TRUE(HasPanel(*driver, "ScreenshotPanel"));
  EXPECT_FALSE(HasPanel(*driver, "UnlockCarPanel"));
  Tap(*driver, "ScreenshotPanel/ShotArea/Snap/Button");
  EXPECT_FALSE(Button(*driver, "ScreenshotPanel/ShotArea/Snap/Button")) << "a second shot is not offered";
  Tap(*driver, "ScreenshotPanel/ShareArea/Share/Button");
  // The cache part of the path is the XDG_CACHE_HOME that SetUp pointed into the test's folder.
  const std::filesystem::path shared = folder / "cache" / "tarnbury" / "shared.png";
  ASSERT_TRUE(std::filesystem::exists(shared));
  const std::optional<Bitmap> picture = Bitmap::Load(shared);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 540);
  EXPECT_EQ(picture->height, 960);
  // Counts the saved pictures, so a share that also stored a second copy there would fail the
  // check. A pictures folder that was not created fails too, since the iterator throws.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "pictures"))
    kept += entry.path().extension() == ".png";
  EXPECT_EQ(kept, 1);
  Tap(*driver, "ScreenshotPanel/Back/Button");
  EXPECT_FALSE(HasPanel(*driver, "ScreenshotPanel"));
  EXPECT_EQ(driver->Execute("stats")["faults"], 0);
}

TEST_F(AreaGrowthTest, AnAreaIsRenovatedThreeTimesAndTradesOn) {
  auto driver = Start();
  driver->Execute("run 5");
  // Three rounds of maximum upgrades need far more than the other tests. At this size a double
  // cannot register small sums, so no balance is compared until a smaller one is set for the
  // trading part.
  driver->Execute("set DCoins 1e30");
  for (int renovation = 1; renovation <= 3; ++renovation) {
    SCOPED_TRACE(renovation);
    OpenArea(*driver);
    ASSERT_TRUE(HasPanel(*driver, "ZonePanel"));
    for (int row = 0; row < 4; ++row) HoldToMaximum(*driver, row);
    DismissAnnouncement(*driver);
    // Presence is asserted first because the next line calls value() on a second lookup, which
    // would throw without a button. A row can also be shown yet disabled, hence the separate check
    // of "enabled".
    ASSERT_TRUE(Button(*driver, RenovateButton())) << "area level " << driver->Execute("get TotalLevelArea1");
    ASSERT_EQ(Button(*driver, RenovateButton()).value()["enabled"], true);
    Tap(*driver, RenovateButton());
    ASSERT_TRUE(HasPanel(*driver, "RebuildPanel"));
    Tap(*driver, "RebuildPanel/Window/Body/Free/Button");
    driver->Execute("run 1.5");
    EXPECT_FALSE(HasPanel(*driver, "RebuildPanel"));
    // The next round depends on this: OpenArea taps the ground, which the sheet must no longer
    // cover.
    EXPECT_FALSE(HasPanel(*driver, "ZonePanel"));
    EXPECT_EQ(driver->Execute("skill ResetNumArea1")["level"], renovation);
    ParkingSpaceManager& area = FirstArea();
    EXPECT_EQ(area.parkingSpaceCount(), 3);
    EXPECT_EQ(area.carCount(), 0);
    // The yard's total is a counter kept apart from the areas' own counts. Adding those up anew
    // shows whether the renovation took the removed spaces off it.
    int total = 0;
    for (ParkingSpaceManager* each : ParkingSpaceManagers::instance()->areas())
      total += each->parkingSpaceCount();
    EXPECT_EQ(ParkingSpaceManager::TotalParkingSpaceCount, total);
    EXPECT_EQ(driver->Execute("skill StaffCountArea1")["level"], 1);
    EXPECT_EQ(driver->Execute("skill StageLevelArea1")["level"], 0);
  }
  // After the last renovation the row offers none.
  OpenArea(*driver);
  EXPECT_FALSE(Button(*driver, RenovateButton()));
  driver->Execute("run 0.5");
  Tap(*driver, "ZonePanel/Sheet/Card/Band/Close/Face");
  driver->Execute("run 1");

  // Trading goes on: a car is bought at the entrance, parks in the renovated area and is sold. A small
  // balance, so that a sale shows in it.
  driver->Execute("set DCoins 100000");
  // The car's price is paid after this reading, so the sale has to lift the balance back above
  // 99999.5. The half coin lets a return to the starting balance count.
  const double start = Get(*driver, "DCoins") - 0.5;
  bool parked = false;
  // Gives up after 240 seconds of waiting; the 21 seconds spent on a purchase come on top of that.
  for (int second = 0; second < 240 && !parked; second += 2) {
    driver->Execute("run 2");
    const json screen = Screen(*driver);
    for (const json& target : screen["targets"]) {
      if (target["layer"].get<std::string>() != "EntranceCar" || !target["visible"].get<bool>()) continue;
      driver->Execute("tap " + Where(target));
      driver->Execute("run 1");
      // A tap that brings up no purchase panel buys nothing, and the next round looks for a car
      // again.
      if (auto buy = Button(*driver, "BuyCarPanel/Window/Body/Buy/Button")) {
        driver->Execute("tap " + Where(*buy));
        driver->Execute("run 20");
      }
      // One car a round: after the tap and the time run, the positions in this screen answer are
      // out of date.
      break;
    }
    parked = FirstArea().carCount() > 0;
  }
  ASSERT_TRUE(parked);
  bool sold = false;
  for (int second = 0; second < 300 && !sold; second += 5) {
    driver->Execute("run 5");
    // An empty area alone does not prove a sale, so the money has to have come in as well.
    sold = FirstArea().carCount() == 0 && Get(*driver, "DCoins") > start;
  }
  EXPECT_TRUE(sold);
  EXPECT_EQ(driver->Execute("stats")["faults"], 0);
}

TEST_F(AreaGrowthTest, QuittingAtAnyFrameOfAHeldPurchaseKeepsItMadeAndPaidOrNeither) {
  constexpr double kCoins = 1e9;
  // Around the press, the hold's first firings and the release.
  for (const int frames : {0, 44, 45, 46, 54, 63, 73}) {
    SCOPED_TRACE(frames);
    // Each frame count starts from a fresh save, otherwise levels bought in the pass before would
    // be counted again.
    std::filesystem::remove_all(folder);
    {
      // The inner block ends this driver before the next one opens the same folder, as a real
      // restart would.
      auto driver = Start();
      driver->Execute("run 5");
      OpenArea(*driver);
      const auto button = Button(*driver, RowButton(0));
      ASSERT_TRUE(button);
      driver->Execute(fmt::format("set DCoins {}", kCoins));
      // The driver counts from the top left, the input from the bottom left.
      const Vec2 at{(*button)["x"].get<float>(), 960 - (*button)["y"].get<float>()};
      // Only the press is sent, so the quit arrives with the finger still down. At thirty frames a
      // second the firings at 1.5, 1.8 and 2.1 seconds fall on frames 45, 54 and 63.
      driver->Inject(TouchEvent{0, PointerAction::Down, at});
      driver->RunFrames(frames);
      driver->Execute("quit");
    }
    auto driver = Start();
    driver->Execute("run 5");
    const json skill = driver->Execute("skill StaffValueArea1");
    // Asserted because indexing a const json with a missing key is undefined.
    ASSERT_TRUE(skill.contains("level")) << skill.dump();
    const int level = static_cast<int>(skill["level"].get<double>());
    double paid = 0;
    // Index k is the price of going from level k to k + 1, so level 3 has cost the entries 0, 1
    // and 2. At level 0 nothing is added and the balance must be whole.
    for (int k = 0; k < level; ++k) paid += GameData::instance()->GetGameDataCostValue("StaffValueArea1", k);
    EXPECT_DOUBLE_EQ(Get(*driver, "DCoins"), kCoins - paid) << "level " << level;
    // By frame 46 the first firing must have been kept. Frame 45 is the edge itself, so either
    // outcome is accepted there as long as level and payment agree.
    if (frames >= 46) {
      EXPECT_GT(level, 0);
    }
  }
}

// What a renovation of the first area leaves: three empty spaces, no buyer counted, and the yard's total
// true; then the lot trades on with the three spaces alone.
void CheckTheRenovatedYard(Driver& driver);

// Renovates the first area through its sheet and checks the yard.
void RenovateAndCheckTheYard(Driver& driver) {
  driver.Execute("run 0.5");
  const json screen = driver.Execute("screen");
  // A missing ground is not reported here; the sheet then stays closed and the assertion on the
  // renovation row fails.
  for (const json& target : screen["targets"]) {
    if (target["path"].get<std::string>() != "Lot/Areas/Area1/Ground") continue;
    driver.Execute(fmt::format("tap {} {}", target["x"].get<int>(), target["y"].get<int>()));
  }
  driver.Execute("run 1");
  // Stands in for the fixture's Tap, which is protected and out of reach of a free function. It
  // returns a bool so that the ASSERT around it ends this function at the first missing button.
  const auto tap = [&driver](std::string_view suffix) {
    const json now = driver.Execute("screen");
    for (const json& button : now["buttons"]) {
      if (!button["path"].get<std::string>().ends_with(suffix)) continue;
      driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
      driver.Execute("run 0.5");
      return true;
    }
    return false;
  };
  ASSERT_TRUE(tap("RebuildItemLabel/Buy/Button")) << driver.Execute("screen")["panels"].dump();
  ASSERT_TRUE(tap("RebuildPanel/Window/Body/Free/Button"));
  CheckTheRenovatedYard(driver);
}

void CheckTheRenovatedYard(Driver& driver) {
  ParkingSpaceManager& area = *ParkingSpaceManagers::instance()->GetParkingSpaceManager(CarType::Trucks);
  EXPECT_EQ(area.parkingSpaceCount(), 3);
  EXPECT_EQ(area.carCount(), 0);
  EXPECT_EQ(area.BuyerCount(), 0);
  EXPECT_EQ(area.visiterCount(), 0);
  // A space can be taken in three ways: by a car on its way, by one that has arrived, or by a
  // buyer. One left over from before the renovation would block the space.
  for (const Ref<ParkingSpace>& space : area.parkingSpaces) {
    ASSERT_TRUE(space);
    EXPECT_FALSE(space->hasCar || space->isEndPoint || space->hasBuyer()) << "space " << space->index;
  }
  int total = 0;
  for (ParkingSpaceManager* each : ParkingSpaceManagers::instance()->areas())
    total += each->parkingSpaceCount();
  EXPECT_EQ(ParkingSpaceManager::TotalParkingSpaceCount, total);
  // Watches for two minutes because leftovers act late: a customer sent home twice would push a
  // count below zero, and a car bound for a removed space would turn up past the third.
  for (int second = 0; second < 120; second += 2) {
    driver.Execute("run 2");
    ASSERT_LE(area.carCount(), 3);
    ASSERT_GE(area.BuyerCount(), 0);
    ASSERT_GE(area.visiterCount(), 0);
    for (const Ref<ParkingSpace>& space : area.parkingSpaces) {
      // Indexes run from 0, so the three remaining spaces are 0, 1 and 2.
      if (space && space->hasCar) {
        EXPECT_LT(space->index, 3);
      }
    }
  }
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

class RenovationTest : public AreaGrowthTest {
 protected:
  // An area ready for its renovation, its spaces bought as a player buys them, and a car bought.
  std::unique_ptr<Driver> ReadyArea() {
    auto driver = Start();
    driver->Execute("run 5");
    driver->Execute("set DCoins 1e9");
    // These three are set outright to save time. The spaces are left to the holds below, so that
    // they are added to the lot by real purchases.
    for (const char* setting : {"StaffValueArea1 100", "StaffSpeedArea1 100", "StaffCountArea1 10"})
      driver->Execute(std::string("set ") + setting);
    OpenArea(*driver);
    HoldToMaximum(*driver, 3);
    DismissAnnouncement(*driver);
    Tap(*driver, "ZonePanel/Sheet/Card/Band/Close/Face");
    driver->Execute("run 1");
    bool bought = false;
    for (int second = 0; second < 120 && !bought; ++second) {
      bought = BuyWaitingCar(*driver);
      // No time runs after a successful purchase, so the caller gets the car while it is still on
      // its way. The drive-in test depends on that.
      if (!bought) driver->Execute("run 1");
    }
    // An ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(bought);
    return driver;
  }
};

TEST_F(RenovationTest, ACarStillDrivingInIsTakenAwayWithTheParkedOnes) {
  auto driver = ReadyArea();
  ParkingSpaceManager& area = FirstArea();
  bool drivingIn = false;
  // Steps of a tenth of a second, for up to three seconds, so as not to miss the short time in
  // which a space is taken but its car has not arrived.
  for (int step = 0; step < 30 && !drivingIn; ++step) {
    driver->Execute("run 0.1");
    for (const Ref<ParkingSpace>& space : area.parkingSpaces)
      drivingIn |= space && space->hasCar && !space->isEndPoint;
  }
  ASSERT_TRUE(drivingIn);
  // The sheet takes longer to reach than the drive in; the renovation itself is what is under test.
  RebuildArea(1);
  // Called with no time run in between, so the counts must be right as soon as the renovation
  // returns.
  CheckTheRenovatedYard(*driver);
}

TEST_F(RenovationTest, OnlyTheCustomersCountedAtTheCarsAreSentWalking) {
  auto driver = ReadyArea();
  ParkingSpaceManager& area = FirstArea();
  // Waits up to 300 seconds for a customer to be counted at a car; without one the renovation
  // would have nobody to send away.
  for (int second = 0; second < 300 && area.visiterCount() == 0; ++second) driver->Execute("run 1");
  ASSERT_GT(area.visiterCount(), 0);
  RenovateAndCheckTheYard(*driver);
}

TEST_F(AreaGrowthTest, TheLastRenovationTakesNoDiamondsAndNoRowShowsAMinusOne) {
  auto driver = Start();
  driver->Execute("run 5");
  // Three is the last renovation, as the renovation test reaches it by play.
  driver->Execute("set ResetNumArea1 3");
  driver->Execute("set Diamonds 500");
  OpenArea(*driver);
  const json screen = Screen(*driver);
  for (const json& text : screen["texts"]) {
    // Searches for the characters anywhere in a text, so "-10" would fail as well.
    EXPECT_EQ(text["text"].get<std::string>().find("-1"), std::string::npos) << text;
  }
  EXPECT_FALSE(Button(*driver, RenovateButton()));
  // Opened by command because the sheet no longer offers the button that leads here.
  driver->Execute("open RebuildPanel");
  driver->Execute("run 1");
  // Tap fails if the button is missing, so this proves that it can be pressed and that pressing it
  // changes neither the diamonds nor the renovation count.
  Tap(*driver, "RebuildPanel/Window/Body/Diamonds/Button");
  EXPECT_EQ(Get(*driver, "Diamonds"), 500);
  EXPECT_EQ(driver->Execute("skill ResetNumArea1")["level"], 3);
}

}  // namespace
}  // namespace tarnbury
