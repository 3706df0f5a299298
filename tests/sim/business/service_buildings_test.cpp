#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/motion/path_follower.h"
#include "engine/motion/paths.h"
#include "engine/scene/object.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/business/car_service_manager.h"
#include "sim/business/shop_manager.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

// A service road with the three car-service buildings and the two shops, on short straight paths.
class ServiceBuildings : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    Paths& paths = engine.Service<Paths>();
    paths.Add("RoadIn", Path({{0, 0, 0}, {10, 0, 0}}));
    paths.Add("RoadOut", Path({{10, 0, 0}, {20, 0, 0}}));
    Object& road = engine.CreateObject("ServiceRoad");
    // Inactive while it is put together, so the manager starts only once its buildings, paths and
    // callbacks are in place.
    road.SetActive(false);
    for (int id = 1; id <= 3; ++id) {
      Object& building = engine.CreateObject("Service" + std::to_string(id));
      building.SetParent(&road);
      for (const char* child : {"GC", "Model", "Focus"}) engine.CreateObject(child).SetParent(&building);
      auto& service = building.Add<CarService>();
      service.observerKey = "BuildStore" + std::to_string(id);
      service.diamondLevelUpObserverKey = service.observerKey + "Diamond";
      service.entranceName = "In" + std::to_string(id);
      service.exitName = "Out" + std::to_string(id);
      // The way in starts where RoadIn ends, and the way out starts where the way in ends, so a
      // car passes from one to the next without a jump.
      paths.Add(service.entranceName, Path({{10, 0, 0}, {10, 0, 5}}));
      paths.Add(service.exitName, Path({{10, 0, 5}, {20, 0, 5}}));
    }
    manager = &road.Add<CarServiceManager>();
    manager->entranceName = "RoadIn";
    manager->exitName = "RoadOut";
    manager->takeCar = [this]() -> Object* {
      // A null result plays an empty pool, which lets a test stop new cars while those on the road
      // finish.
      if (!carsAvailable) return nullptr;
      Object& car = engine.CreateObject("Car");
      // The body is the child that gets hidden during a stay; the car object itself remains
      // active.
      engine.CreateObject("Body").SetParent(&car);
      car.Add<PathFollower>().speed = 20;
      cars.push_back(&car);
      return &car;
    };
    manager->returnCar = [this](Object& car) {
      ++returned;
      car.SetActive(false);
    };

    Object& shops = engine.CreateObject("Shops");
    shops.SetActive(false);
    for (int id = 4; id <= 5; ++id) {
      Object& building = engine.CreateObject("Shop" + std::to_string(id));
      building.SetParent(&shops);
      for (const char* child : {"GC", "Model", "Focus", "Point"})
        engine.CreateObject(child).SetParent(&building);
      auto& shop = building.Add<ShopSite>();
      shop.observerKey = "BuildStore" + std::to_string(id);
      shop.diamondLevelUpObserverKey = shop.observerKey + "Diamond";
    }
    shopManager = &shops.Add<ShopManager>();
    // Nobody walks here: the arrival callback is stored, and the test calls it when the customer
    // should arrive.
    shopManager->runTo = [this](Object&, Vec3, std::function<void()> arrived) {
      arrive = std::move(arrived);
    };
    shopManager->runToYard = [this](Object&) { ++toYard; };
  }
  void Open() {
    manager->object().SetActive(true);
    shopManager->object().SetActive(true);
    Frames(1);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  static void Buy(const std::string& skill) {
    ASSERT_TRUE(DoubleObservableProperty::SetValue(skill, 1)) << skill;
  }

  CarServiceManager* manager = nullptr;
  ShopManager* shopManager = nullptr;
  std::vector<Object*> cars;
  int returned = 0;
  bool carsAvailable = true;
  int toYard = 0;
  std::function<void()> arrive;
};

TEST_F(ServiceBuildings, WithNothingBoughtTheRoadStaysEmptyAndCustomersGoStraightOn) {
  Open();
  Seconds(60);
  EXPECT_FALSE(manager->timerRunning());
  EXPECT_TRUE(cars.empty());
  EXPECT_FALSE(shopManager->canVisit());
  // A key that belongs to no building, or to a building of the other manager, finds nothing.
  EXPECT_EQ(manager->GetFocusPointByObserverKey("BuildStore9"), nullptr);
  EXPECT_EQ(shopManager->GetFocusPointByObserverKey("BuildStore1"), nullptr);
  EXPECT_NE(manager->GetFocusPointByObserverKey("BuildStore2"), nullptr);
  EXPECT_NE(shopManager->GetFocusPointByObserverKey("BuildStore5"), nullptr);
}

TEST_F(ServiceBuildings, ABoughtBuildingStartsTheRoadAndHidesTheCarsItTakesIn) {
  Open();
  Object* model = manager->services()[0]->object().Find("Model");
  Object* site = manager->services()[0]->object().Find("GC");
  EXPECT_FALSE(model->activeSelf());
  Buy("BuildStore1");
  EXPECT_TRUE(model->activeSelf());
  EXPECT_FALSE(site->activeSelf());
  ASSERT_TRUE(manager->timerRunning());
  // Bought during play: 8 - 2 to 9 - 2 seconds.
  EXPECT_GE(manager->timerInterval(), 6);
  EXPECT_LE(manager->timerInterval(), 7);

  // Every car either drives past or turns in, is hidden for ten seconds and leaves; all go back to the pool.
  Seconds(80);
  // At 7 seconds apart, 80 seconds give 11 ticks, so asking for 8 leaves room.
  ASSERT_GE(cars.size(), 8u);
  const CarService& wash = *manager->services()[0];
  int hidden = 0;
  for (Object* car : cars) {
    // An active car with a hidden body is inside the building; returned cars are inactive and are
    // not counted.
    if (car->activeSelf() && !car->children().front()->activeSelf()) ++hidden;
  }
  EXPECT_EQ(hidden, wash.staying());
  carsAvailable = false;
  // A car that turns in drives 10 + 5 units, stays 10 seconds and drives 10 more. At speed 20 that
  // is 0.75 + 10 + 0.5 = 11.25 seconds, so 15 are enough to empty the road.
  Seconds(15);
  EXPECT_EQ(wash.staying(), 0);
  EXPECT_EQ(returned, static_cast<int>(cars.size()));
  for (Object* car : cars) EXPECT_TRUE(car->children().front()->activeSelf());
}

TEST_F(ServiceBuildings, AboutHalfTheCarsTurnInAtTheOnlyBuilding) {
  // Bought before opening, so the longer starting interval applies instead of the one for a
  // purchase during play.
  Buy("BuildStore1");
  Open();
  // At start with one building: 20 - 5 to 24 - 5 seconds.
  EXPECT_GE(manager->timerInterval(), 15);
  EXPECT_LE(manager->timerInterval(), 19);
  int turnedIn = 0;
  const int kCars = 200;
  // The timer's ticks find no car: only the cars sent here drive.
  carsAvailable = false;
  for (int i = 0; i < kCars; ++i) {
    carsAvailable = true;
    manager->SpawnCar();
    carsAvailable = false;
    // The way into the building takes 0.75 seconds, so by now a car that turned in is counted as
    // staying.
    Seconds(1);
    if (manager->services()[0]->staying() > 0) ++turnedIn;
    // This brings the total to 11.5 seconds, just past the 11.25 a stay needs, so the next car
    // finds the building empty.
    Seconds(10.5);
  }
  // For 200 even chances the spread is about 7, so the allowed 25 either side is some three and a
  // half times that and a chance failure is rare.
  EXPECT_NEAR(turnedIn, kCars / 2, kCars / 8);
  EXPECT_EQ(returned, kCars);
}

TEST_F(ServiceBuildings, AShopVisitHidesTheCustomerAndTheNextOneWaitsForTheInterval) {
  Buy("BuildStore4");
  Open();
  EXPECT_FALSE(shopManager->canVisit());
  // A visit becomes possible about 10 seconds after opening; the extra 0.2 keeps the check clear
  // of the boundary.
  Seconds(10.2);
  ASSERT_TRUE(shopManager->canVisit());
  Object& customer = engine.CreateObject("Customer");
  // Sending a customer closes the shop to the next one at once, before the arrival.
  shopManager->SetPerson(customer);
  EXPECT_FALSE(shopManager->canVisit());
  // Calling an empty std::function would throw, so the test stops here if no callback was handed
  // over.
  ASSERT_TRUE(arrive);
  arrive();
  EXPECT_FALSE(customer.activeSelf());
  // At 9.5 seconds the customer is still inside; one second later the stay is over, the customer
  // is sent to the yard and the next visit is open.
  Seconds(9.5);
  EXPECT_FALSE(shopManager->canVisit());
  EXPECT_EQ(toYard, 0);
  Seconds(1);
  EXPECT_TRUE(customer.activeSelf());
  EXPECT_EQ(toYard, 1);
  EXPECT_TRUE(shopManager->canVisit());
}

}  // namespace
}  // namespace tarnbury
