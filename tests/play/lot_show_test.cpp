// What the lot shows around its buy point, played through taps: the album of the area on screen, the
// construction site's offer on the businesses' page, the bunny girl standing in for the booth while her
// boost runs, the sparkle over a waiting car and the flames of a car on the road.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "areas/expand_panel.h"
#include "areas/zone_panel.h"
#include "devtools/driver/driver.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "meta/collection_panel.h"
#include "play/progress_save.h"
#include "play/temp_folder.h"
#include "sim/cars/car.h"
#include "sim/cars/car_flames.h"
#include "sim/cars/car_spawners.h"
#include "sim/scene/yard_scenery.h"
#include "ui/widgets/digit.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Each test starts its own game in a temporary folder, sets up the state it needs through driver
// commands, and then checks what the scene shows. The screen command supplies the list of controls
// and lot targets, from which a test picks one by the end of its path and taps its coordinates.
// Hidden parts never turn up that way, so they are looked up in the scene itself and judged by
// their active flags. Game time passes through the run commands, so the waits between steps are
// part of what is tested.
class LotShowTest : public TempFolderTest {
 protected:
  LotShowTest() : TempFolderTest("tarnbury-lot-show") {}

  std::unique_ptr<Driver> Start() {
    auto driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 5, .scene = "Splash", .skipTutorials = true});
    // Runs before any game time passes, so the five seconds below play out with those guides
    // already dealt with.
    PassSpecialCarGuides();
    driver->Execute("run 5");
    return driver;
  }
  static bool HasPanel(Driver& driver, std::string_view name) {
    const json screen = driver.Execute("screen");
    for (const json& panel : screen["panels"])
      if (panel.get<std::string>() == name) return true;
    return false;
  }
  // The tappable control or lot target whose path ends with `suffix`, where a tap reaches it now.
  static std::optional<json> Find(Driver& driver, std::string_view list, std::string_view suffix) {
    // The matches point into this local answer, so the item found is returned as a copy.
    const json screen = driver.Execute("screen");
    for (const json& item : screen[std::string(list)]) {
      const std::string path = item["path"];
      // An item that carries no visible flag counts as reachable; only one that says false is
      // passed over. The first match wins, so the suffix must be long enough to single out one
      // item.
      if (path.ends_with(suffix) && (!item.contains("visible") || item["visible"].get<bool>())) return item;
    }
    return std::nullopt;
  }
  static void TapAt(Driver& driver, const json& at) {
    // A failed assertion here leaves only this helper, not the calling test, which goes on to its
    // own checks.
    ASSERT_EQ(driver.Execute(fmt::format("tap {} {}", at["x"].get<int>(), at["y"].get<int>()))["ok"], true);
    driver.Execute("run 0.5");
  }
  // A child, shown or not, of an object that a scene path finds.
  static Object* Under(std::string_view path, std::string_view child) {
    Object* parent = Engine::Current().FindByPath(path);
    return parent ? parent->Find(child) : nullptr;
  }
};

TEST_F(LotShowTest, TheAlbumButtonOfAnAreaPageOpensTheAlbumOnThatArea) {
  auto driver = Start();
  driver->Execute("set UnlockMoneyRequiredArea2 1");
  driver->Execute("set UnlockMoneyRequiredArea3 1");
  ASSERT_EQ(driver->Execute("open ZonePanel")["ok"], true);
  driver->Execute("run 0.5");
  ZonePanel* zones = Engine::Current().FindByType<ZonePanel>();
  ASSERT_NE(zones, nullptr);
  // Two areas in a row show that the album follows the page and does not keep its last area. Going
  // from 3 to 2 also rules out an album that opens on the highest area unlocked.
  for (const int area : {3, 2}) {
    SCOPED_TRACE(area);
    // Pages count from zero while areas count from one: area 3 is page 2, yet its button sits
    // under Center3.
    zones->SwitchTo(area - 1);
    driver->Execute("run 0.5");
    const auto album = Find(*driver, "buttons", fmt::format("Center{}/Hero/Stage/Album/Button", area));
    ASSERT_TRUE(album) << "no album button on the page of area " << area;
    TapAt(*driver, *album);
    const CollectionPanel* shown = Engine::Current().FindByType<CollectionPanel>();
    ASSERT_NE(shown, nullptr) << "the album did not open";
    EXPECT_EQ(shown->currentCarType, area);
    Panel::Close("CollectionPanel");
    // Closing takes game time. The album has to be gone before the next round, or the old one
    // could pass for the newly opened one.
    driver->Execute("run 1.5");
    ASSERT_FALSE(HasPanel(*driver, "CollectionPanel"));
  }
}

TEST_F(LotShowTest, ATapOnABusinessSiteOffersItOnTheBusinessesPage) {
  auto driver = Start();
  driver->Execute("set DCoins 1e9");
  // The site is a target in the lot, so the camera has to bring it into view before a tap can
  // reach it.
  ASSERT_EQ(driver->Execute("look Lot/LotBusiness/Business/ServiceRoad/Business1/GC")["ok"], true);
  driver->Execute("run 1");
  const auto site = Find(*driver, "targets", "Business1/GC");
  ASSERT_TRUE(site) << "the car wash's site is not in view";
  TapAt(*driver, *site);
  ASSERT_TRUE(HasPanel(*driver, "ExpandPanel"));
  const ExpandPanel* expand = Engine::Current().FindByType<ExpandPanel>();
  ASSERT_NE(expand, nullptr);
  // Page index 1 is the businesses' page; the two row checks below confirm that the rows switched
  // along with the index.
  EXPECT_EQ(expand->m_PageIndex, 1);
  EXPECT_TRUE(expand->upgrade1->activeSelf()) << "the businesses' rows are not shown";
  EXPECT_FALSE(expand->upgrade0->activeSelf()) << "the areas' rows are shown";
}

TEST_F(LotShowTest, TheBunnyGirlStandsInForTheBoothWhileHerBoostRuns) {
  auto driver = Start();
  Object* model = Under("Lot/Props/BuyerBooth", "Model");
  Object* girl = Under("Lot/Props/BuyerBooth", "BunnyGirl");
  Object* effect = Under("Lot/Props/BuyerBooth", "BunnyGirlEffect");
  ASSERT_TRUE(model && girl && effect);
  EXPECT_TRUE(model->activeSelf());
  EXPECT_FALSE(girl->activeSelf());

  ASSERT_EQ(driver->Execute("open AcquisitionPanel")["ok"], true);
  driver->Execute("run 1");
  const auto claim = Find(*driver, "buttons", "BunnyGirl/WatchSlot/WatchButton");
  ASSERT_TRUE(claim) << "the bunny girl cannot be claimed";
  TapAt(*driver, *claim);
  EXPECT_FALSE(model->activeSelf()) << "the booth still stands";
  EXPECT_TRUE(girl->activeSelf()) << "nobody stands in the booth's place";
  // The flag checked above is the girl's own; this one also needs every parent to be active.
  EXPECT_TRUE(girl->activeInHierarchy());
  // Her sparkles come half a second after the claim and go two seconds later.
  EXPECT_TRUE(effect->activeSelf());
  // The tap already ran half a second, so this brings the time since the claim to 3 seconds, past
  // the 2.5 at which the sparkles end.
  driver->Execute("run 2.5");
  EXPECT_FALSE(effect->activeSelf());

  // The boost runs for two minutes; then the booth is back.
  driver->Execute("run 125");
  EXPECT_TRUE(model->activeSelf());
  EXPECT_FALSE(girl->activeSelf());
}

TEST_F(LotShowTest, TheIncomeFigureLightsUpWhenAnUpgradeChangesIt) {
  auto driver = Start();
  constexpr std::string_view kIncome = "Canvas/UIAdapter/SafeArea/MainPage/Top/Income";
  Object* glow = Under(kIncome, "Highlight");
  Object* figure = Under(kIncome, "Value");
  ASSERT_TRUE(glow && figure);
  EXPECT_FALSE(glow->activeSelf());
  // The level is read first so that the new value surely differs: from 4, say, it sets 5.
  const double level = driver->Execute("get CarCome")["value"];
  driver->Execute(fmt::format("set CarCome {}", level + 1));
  // No run command comes between the change and this check, because the glow is short and is gone
  // after the two seconds run below.
  EXPECT_TRUE(glow->activeSelf()) << "no glow behind the figure";
  const double rate = driver->Execute("get ExpectedEarnCoinSpeed")["value"];
  // The rate is read after the upgrade, so the figure must already show the new income. Searching
  // for the formatted number allows other text around it.
  EXPECT_NE(figure->Get<Text>()->text().find(Digit::Format(rate, 3)), std::string::npos);
  driver->Execute("run 2");
  EXPECT_FALSE(glow->activeSelf()) << "the glow stays on";
}

// One look more than areas: the look of the number of areas open.
TEST_F(LotShowTest, TheQuayRailingFlagsTheAreasOpenSoFar) {
  auto driver = Start();
  Object* railing = Under("Lot/Sites", "QuayRailing");
  ASSERT_NE(railing, nullptr);
  // Six areas and one look more make seven, so the child's index equals the number of open areas.
  ASSERT_EQ(railing->childCount(), 7);
  const auto shown = [railing] {
    std::vector<int> looks;
    for (int i = 0; i < railing->childCount(); ++i)
      if (railing->child(i)->activeSelf()) looks.push_back(i);
    return looks;
  };
  // Comparing the whole list catches a look left on beside the right one as well as a missing one.
  EXPECT_EQ(shown(), std::vector<int>{1});
  driver->Execute("set UnlockMoneyRequiredArea2 1");
  EXPECT_EQ(shown(), std::vector<int>{2});
}

TEST_F(LotShowTest, AWaitingCarHasTheSparkleAndADrivingCarItsFlames) {
  auto driver = Start();
  // Without a buyer the arriving car waits at the buy point for a tap.
  driver->Execute("set Hire 0");
  CarSpawners* arrivals = CarSpawners::instance();
  ASSERT_NE(arrivals, nullptr);
  bool sawFlames = false;
  Car* waiting = nullptr;
  // Samples once a second for at most a minute and stops at the first waiting car, so no time
  // passes between that sample and the checks after the loop.
  for (int second = 0; second < 60 && !waiting; ++second) {
    driver->Execute("run 1");
    for (const Ref<Car>& ref : arrivals->allCars) {
      Car* car = ref.TryGet();
      if (!car) continue;
      const CarFlames* flames = car->object().GetInChildren<CarFlames>(true);
      ASSERT_NE(flames, nullptr) << "a car without flames";
      // One sighting is enough: a driving car seen without flames in some sample does not fail the
      // test.
      if (CarFlames::Driving(*car)) sawFlames |= flames->burning();
      if (car->isWaitBuy) waiting = car;
    }
  }
  EXPECT_TRUE(sawFlames) << "no driving car burned its flames";
  ASSERT_NE(waiting, nullptr) << "no car came to wait";
  Object* marker = Under("Lot/Props", "BuyPointParticle");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeSelf()) << "no sparkle over the waiting car";
  EXPECT_FALSE(waiting->object().GetInChildren<CarFlames>(true)->burning()) << "a standing car burns";
}

}  // namespace
}  // namespace tarnbury
