// The whole lot at work, as a player far into the game has it: six open areas with every space and all their
// salesmen, the hired buyer and the side businesses. Cars come, are bought by taps and by the buyer, park,
// are visited, sold and driven off in every area; the parked cars outlast a restart; and hours of play leave
// the areas' books in step with what stands in them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devtools/driver/driver.h"
#include "engine/motion/animator.h"
#include "engine/motion/path_follower.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "play/lot_books.h"
#include "play/progress_save.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"
#include "sim/business/car_and_fix.h"
#include "sim/cars/car.h"
#include "sim/people/person.h"
#include "sim/yard/parking_space.h"
#include "sim/yard/parking_space_managers.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kBuyButton = "Canvas/UIAdapter/SafeArea/BuyCarPanel/Window/Body/Buy/Button";
constexpr int kSpacesPerArea = 10;
constexpr int kSalesmenPerArea = 10;

int AreaIndex(CarType type) { return static_cast<int>(type); }

// What has been seen to happen in each area, sampled as the game runs.
struct AreaLife {
  bool parked = false;
  bool visited = false;
  bool sold = false;
  bool drivenOff = false;
};

class LotWatcher {
 public:
  std::array<AreaLife, kAreaCount> areas{};
  int boughtByTap = 0;
  int boughtByBuyer = 0;
  std::set<const Car*> tapped;

  void Sample(Driver& driver) {
    std::set<const Car*> active;
    for (Car* car : Everything<Car>(driver)) {
      active.insert(car);
      const int area = AreaIndex(car->carType);
      Episode& episode = episodes_[car];
      if (car->carStationStatus == CarStationStatus::Entrance) {
        episode = {};
        continue;
      }
      ParkingSpace* space = car->parkingSpace;
      if (space && !episode.bought) {
        episode.bought = true;
        episode.area = area;
        (tapped.erase(car) ? boughtByTap : boughtByBuyer) += 1;
      }
      if (space && space->isEndPoint && space->currentCar.TryGet() == car && !car->follower()->moving()) {
        episode.parked = true;
        areas[area].parked = true;
        if (space->buyer) areas[area].visited = true;
      }
      if (car->carStationStatus == CarStationStatus::Back && episode.parked) episode.sold = true;
    }
    // A sold car that has gone back to its pool has been driven off the lot.
    for (auto it = episodes_.begin(); it != episodes_.end();) {
      if (!active.contains(it->first) || it->first->carStationStatus == CarStationStatus::Entrance) {
        if (it->second.sold) {
          areas[it->second.area].sold = true;
          areas[it->second.area].drivenOff = true;
        }
        it = episodes_.erase(it);
      } else {
        ++it;
      }
    }
  }

  bool everyAreaDone() const {
    return std::ranges::all_of(
        areas, [](const AreaLife& a) { return a.parked && a.visited && a.sold && a.drivenOff; });
  }

 private:
  struct Episode {
    bool bought = false;
    bool parked = false;
    bool sold = false;
    int area = 0;
  };
  std::map<const Car*, Episode> episodes_;
};

// Those who should be on the move and have not moved for a long while.
class StuckWatcher {
 public:
  static constexpr double kPatience = 60;

  std::vector<std::string> Sample(Driver& driver, double now) {
    std::vector<std::string> stuck;
    std::map<const void*, Seen> next;
    auto watch = [&](const void* key, const Object& object, bool shouldMove, std::string_view what) {
      const Vec3 at = object.transform().position();
      Seen seen{at, now};
      if (auto it = seen_.find(key);
          it != seen_.end() && shouldMove && glm::distance(it->second.at, at) < 0.05f) {
        seen.since = it->second.since;
        if (now - seen.since > kPatience)
          stuck.push_back(fmt::format("{} {} has stood for {:.0f} s", what, object.path(), now - seen.since));
      }
      if (shouldMove) next[key] = seen;
    };
    for (Car* car : Everything<Car>(driver)) {
      const bool parked = car->parkingSpace && car->parkingSpace->isEndPoint && !car->follower()->moving();
      // A car in the arrival queue waits for the one ahead; the buyer or the player moves the front one on.
      const bool queued = car->carStationStatus == CarStationStatus::Entrance;
      watch(car, car->object(), !parked && !queued, "car");
    }
    for (Person* person : Everything<Person>(driver)) {
      const PersonState s = person->state;
      const bool walking =
          s == PersonState::MoveToParkingSpace || s == PersonState::Leave || s == PersonState::MoveTo;
      watch(person, person->object(), walking, "customer");
    }
    seen_ = std::move(next);
    return stuck;
  }

 private:
  struct Seen {
    Vec3 at;
    double since;
  };
  std::map<const void*, Seen> seen_;
};

class LivingLotTest : public TempFolderTest {
 protected:
  LivingLotTest() : TempFolderTest("tarnbury-living-lot") {}

  DriverOptions Options() const {
    return {.dataDir = folder, .seed = 11, .scene = "Splash", .skipTutorials = true};
  }

  static void Set(Driver& driver, const std::string& name, double value) {
    ASSERT_EQ(driver.Execute(fmt::format("set {} {}", name, value))["ok"], true) << name;
  }

  void MakeProgressSave(bool fastest) const { tarnbury::MakeProgressSave(Options(), fastest); }

  static bool Tap(Driver& driver, const json& at) {
    return driver.Execute(fmt::format("tap {} {}", at["x"].get<int>(), at["y"].get<int>()))["ok"] == true;
  }
  // Taps the car at the buy point and buys it from the offer; the car that was bought, or none.
  static const Car* TapAndBuy(Driver& driver) {
    const json screen = driver.Execute("screen");
    const auto target = ItemWith(screen["targets"], "layer", "EntranceCar");
    if (!target || !(*target)["visible"].get<bool>()) return nullptr;
    const Car* waiting = nullptr;
    for (Car* car : Everything<Car>(driver))
      if (car->object().path() == (*target)["path"].get<std::string>() ||
          (*target)["path"].get<std::string>().starts_with(car->object().path() + "/"))
        waiting = car;
    if (!Tap(driver, *target)) return nullptr;
    driver.Execute("run 1");
    const auto buy = ItemWith(driver.Execute("screen")["buttons"], "path", kBuyButton);
    if (!buy || !Tap(driver, *buy)) return nullptr;
    driver.Execute("run 0.5");
    return waiting;
  }
};

Camera* LotCamera(Driver& driver) {
  for (Camera* camera : driver.session().engine().Service<Renderer>().cameras())
    if (!camera->target && camera->object().CompareTag("MainCamera")) return camera;
  return nullptr;
}

TEST_F(LivingLotTest, EveryAreaBuysParksAndSellsWhileTheBusinessesPay) {
  MakeProgressSave(/*fastest=*/false);
  Driver driver(Options());
  LotWatcher watcher;
  driver.Execute("run 3");
  for (ParkingSpaceManager* area : ParkingSpaceManagers::instance()->areas()) {
    EXPECT_TRUE(area->IsUnlocked()) << "area " << area->id;
    EXPECT_EQ(area->parkingSpaceCount(), kSpacesPerArea) << "area " << area->id;
  }

  // Before the buyer is hired one car comes a start, and a tap buys it.
  for (int second = 0; second < 60 && watcher.tapped.empty(); ++second) {
    driver.Execute("run 1");
    if (const Car* car = TapAndBuy(driver)) watcher.tapped.insert(car);
  }
  ASSERT_FALSE(watcher.tapped.empty()) << "the start's car could not be bought by a tap";

  Set(driver, "Hire", 1);
  std::vector<CarAndFix*> businesses = Everything<CarAndFix>(driver);
  ASSERT_EQ(businesses.size(), static_cast<std::size_t>(CarAndFix::kBusinessCount));
  std::map<const CarAndFix*, int> collectionsBefore;
  for (const CarAndFix* b : businesses) collectionsBefore[b] = b->collections();

  // Every other car at the buy point is taken from the buyer by a tap; the buyer gets the rest. His booth
  // plays its buying state while he counts down.
  Hire* booth = Hire::instance();
  ASSERT_TRUE(booth && booth->hireAnimator);
  bool boothBought = false;
  bool tapNext = false;
  for (int second = 0; second < 1800 && !(watcher.everyAreaDone() && watcher.boughtByBuyer >= 3); ++second) {
    driver.RunFrames(30);
    watcher.Sample(driver);
    boothBought = boothBought || booth->hireAnimator->IsInState("Buy");
    if (second % 4 == 0 && (tapNext = !tapNext)) {
      if (const Car* car = TapAndBuy(driver)) watcher.tapped.insert(car);
    }
  }
  for (int area = 0; area < kAreaCount; ++area) {
    const AreaLife& life = watcher.areas[area];
    EXPECT_TRUE(life.parked && life.visited && life.sold && life.drivenOff)
        << "area " << area + 1 << ": parked " << life.parked << ", visited " << life.visited << ", sold "
        << life.sold << ", driven off " << life.drivenOff;
  }
  EXPECT_GE(watcher.boughtByTap, 2);
  EXPECT_GE(watcher.boughtByBuyer, 3);
  EXPECT_TRUE(boothBought);

  // Every business has filled some of its gauge, and a tap on it pays that in.
  for (CarAndFix* business : businesses) {
    EXPECT_GT(business->PendingAmount(), 0) << "business " << business->id << " has not filled";
    const std::string path = business->object().path();
    ASSERT_EQ(driver.Execute("look " + path)["ok"], true) << path;
    driver.Execute("run 1");
    const auto target = ItemWith(driver.Execute("screen")["targets"], "path", path);
    ASSERT_TRUE(target && (*target)["visible"].get<bool>()) << path << " cannot be tapped";
    const double coins = driver.Execute("get DCoins")["value"];
    Tap(driver, *target);
    driver.Execute("run 0.5");
    // A bought business only pays: its plot's offer is gone with the purchase.
    EXPECT_EQ(driver.Execute("screen")["panels"], json::array()) << "a tap on business " << business->id;
    EXPECT_GT(business->collections(), collectionsBefore[business])
        << "business " << business->id << " never paid";
    EXPECT_GT(driver.Execute("get DCoins")["value"].get<double>(), coins) << "business " << business->id;
  }
  EXPECT_EQ(BookErrors(driver), std::vector<std::string>{});

  // A drag slides the view and the wheel zooms it.
  Camera* camera = LotCamera(driver);
  ASSERT_NE(camera, nullptr);
  const Vec3 mark{0, 0, 0};
  const Vec3 before = camera->WorldToScreenPoint(mark);
  driver.Execute("drag 270 600 200 400 0.5");
  driver.Execute("run 2");
  const Vec3 dragged = camera->WorldToScreenPoint(mark);
  EXPECT_GT(glm::distance(Vec2(before), Vec2(dragged)), 50.f);
  // Turning the wheel towards the lot zooms in past the nearest view, which springs back; turning it away
  // zooms out and stays.
  const float size = camera->projection.size;
  driver.Execute("wheel 3");
  EXPECT_LT(camera->projection.size, size);
  driver.Execute("run 2");
  EXPECT_NEAR(camera->projection.size, size, 0.5f);
  driver.Execute("wheel -3");
  driver.Execute("run 2");
  EXPECT_GT(camera->projection.size, size + 1);
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

// Where each parked car stands: area and space to the car's model and place.
struct Standing {
  int carId;
  Vec3 at;
};
std::map<std::pair<int, int>, Standing> ParkedCars() {
  std::map<std::pair<int, int>, Standing> parked;
  if (!ParkingSpaceManagers::instance()) return parked;
  for (ParkingSpaceManager* area : ParkingSpaceManagers::instance()->areas()) {
    for (const Ref<ParkingSpace>& ref : area->parkingSpaces) {
      const ParkingSpace* space = ref.TryGet();
      const Car* car = space ? space->currentCar.TryGet() : nullptr;
      if (car && space->isEndPoint && !car->follower()->moving())
        parked[{area->id, space->index}] = {car->carId, car->transform().position()};
    }
  }
  return parked;
}

TEST_F(LivingLotTest, ParkedCarsStandWhereTheyStoodAfterARestartAndSell) {
  MakeProgressSave(/*fastest=*/true);
  std::map<std::pair<int, int>, Standing> before;
  {
    Driver driver(Options());
    for (int second = 0; second < 600 && before.size() < 12; second += 5) {
      driver.Execute("run 5");
      before = ParkedCars();
    }
    ASSERT_GE(before.size(), 12u) << "the lot did not fill";
    driver.Quit();
  }
  std::set<int> areas;
  for (const auto& [where, car] : before) areas.insert(where.first);
  EXPECT_GE(areas.size(), 3u);

  Driver driver(Options());
  // The splash gives way to the lot, which stands the stored cars in their spaces as it opens.
  std::map<std::pair<int, int>, Standing> after;
  for (int frame = 0; frame < 150 && after.empty(); ++frame) {
    driver.RunFrames(1);
    after = ParkedCars();
  }
  std::vector<Car*> restored;
  for (const auto& [where, car] : before) {
    const auto found = after.find(where);
    ASSERT_NE(found, after.end()) << "area " << where.first << " space " << where.second << " is empty";
    EXPECT_EQ(found->second.carId, car.carId);
    EXPECT_LT(glm::distance(found->second.at, car.at), 0.1f)
        << "area " << where.first << " space " << where.second;
    ParkingSpace* space = ParkingSpaceManagers::instance()
                              ->GetParkingSpaceManager(CarTypeOfArea(where.first))
                              ->parkingSpaces[static_cast<std::size_t>(where.second)]
                              .TryGet();
    restored.push_back(space->currentCar.TryGet());
  }
  // The restored cars are the spaces' own: customers buy them and they drive off.
  std::set<const Car*> sold;
  for (int second = 0; second < 900 && sold.size() < 3; ++second) {
    driver.RunFrames(30);
    for (const Car* car : restored)
      if (car && car->carStationStatus == CarStationStatus::Back) sold.insert(car);
  }
  EXPECT_GE(sold.size(), 3u);
  EXPECT_EQ(BookErrors(driver), std::vector<std::string>{});
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

// Two game hours of the fullest lot: the books keep up, nobody stands stuck and the scene stops growing.
TEST_F(LivingLotTest, TwoHoursOnAFullLotKeepTheBooksAndTheSceneSteady) {
  MakeProgressSave(/*fastest=*/true);
  Driver driver(Options());
  StuckWatcher stuck;
  std::vector<long> objects;
  std::vector<std::string> problems;
  std::size_t mostParked = 0;
  constexpr int kSeconds = 2 * 3600, kSample = 10, kCount = 600;
  for (int second = kSample; second <= kSeconds; second += kSample) {
    driver.RunFrames(kSample * 30);
    for (const std::string& error : BookErrors(driver))
      problems.push_back(fmt::format("{} s: {}", second, error));
    for (const std::string& error : stuck.Sample(driver, second))
      problems.push_back(fmt::format("{} s: {}", second, error));
    mostParked = std::max(mostParked, ParkedCars().size());
    if (second % kCount == 0) objects.push_back(driver.Execute("stats")["objects"]);
    if (problems.size() > 20) break;
  }
  EXPECT_EQ(problems, std::vector<std::string>{});
  // Customers come as fast as cars do, so the lot is never quite full; it has to be busy.
  EXPECT_GE(mostParked, 20u);
  ASSERT_EQ(objects.size(), static_cast<std::size_t>(kSeconds / kCount));
  // Pools grow while the lot fills, then stop: the second hour adds next to nothing.
  const std::string counts = fmt::format("{}", fmt::join(objects, " "));
  const long firstHour = *std::max_element(objects.begin(), objects.begin() + 6);
  const long secondHour = *std::max_element(objects.begin() + 6, objects.end());
  EXPECT_LE(secondHour, firstHour + firstHour / 50) << counts;
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
  RecordProperty("objectsEveryTenMinutes", counts);
  RecordProperty("mostCarsParked", static_cast<int>(mostParked));
}

}  // namespace
}  // namespace tarnbury
