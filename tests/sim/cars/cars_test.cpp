// Cars on the yard: their prices, the choice of arriving area and model, and one car's whole visit from the
// entrance road through the hired buyer to its space, its sale and its return to the pool.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "boosts/express_buffs.h"
#include "boosts/hire_boost_cells.h"
#include "engine/motion/path_follower.h"
#include "engine/motion/paths.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/shell_data_fixture.h"
#include "shell/message_channel.h"
#include "sim/cars/car.h"
#include "sim/cars/car_links.h"
#include "sim/cars/car_spawners.h"
#include "sim/cars/locked_car_stream.h"
#include "sim/cars/scene_upgrade_button_manager.h"
#include "sim/cars/toll_station.h"
#include "tutorial/guide_state_manager.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

namespace {

// Stands in for the parking areas: one space per area, each with a short drive in and out. A car holds its
// space only as a handle, so the fake's own slots serve.
struct Slot {
  Car* currentCar = nullptr;
  bool hasCar = false;
  bool isEndPoint = false;
  int carId = 0;
};
Slot& Of(ParkingSpace& space) { return *reinterpret_cast<Slot*>(&space); }

class OneSpaceYard final : public CarYard {
 public:
  std::map<CarType, Slot> spaces;
  std::map<CarType, int> parked;
  std::set<CarType> open{CarType::Trucks};

  bool HasParkingSpace(CarType type) const override {
    const auto found = spaces.find(type);
    return open.contains(type) && (found == spaces.end() || !found->second.hasCar);
  }
  std::vector<int> QueryParkingSpaceNum() const override {
    std::vector<int> rest;
    for (int i = 0; i < kCarTypeCount; ++i) rest.push_back(HasParkingSpace(static_cast<CarType>(i)) ? 1 : 0);
    return rest;
  }
  std::vector<int> QueryParkingSpaceNumNoRoad() const override { return QueryParkingSpaceNum(); }
  ParkingSpace* AssignSpace(Car& car) override {
    if (!HasParkingSpace(car.carType)) return nullptr;
    Slot& space = spaces[car.carType];
    space.currentCar = &car;
    space.hasCar = true;
    space.carId = car.carId;
    return reinterpret_cast<ParkingSpace*>(&space);
  }
  std::shared_ptr<const Path> InPath(ParkingSpace&) override {
    return std::make_shared<const Path>(std::vector<Vec3>{{0, 0, 40}, {0, 0, 42}});
  }
  std::shared_ptr<const Path> OutPath(ParkingSpace&) override {
    return std::make_shared<const Path>(std::vector<Vec3>{{0, 0, 42}, {-4, 0, 44}});
  }
  void CarInPlace(ParkingSpace& space) override {
    Of(space).isEndPoint = true;
    ++parked[Of(space).currentCar->carType];
  }
  void Unlink(ParkingSpace& space) override { Of(space) = Slot{}; }
  void CarOut(ParkingSpace&) override { --parked[CarType::Trucks]; }
};

class CarsTest : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    catalog = CarPrefabManager::instance();
    ASSERT_NE(catalog, nullptr);
    CarYard::current = &yard;
    // Prices as without the double income.
    saved = CarIndicators::Get();
    CarIndicators::Get().incomeMultiplier = [] { return 1.f; };
  }
  void TearDown() override {
    CarIndicators::Get() = saved;
    CarYard::current = nullptr;
    Car::ExpressBuyoutTime = -1;
    ShellDataTest::TearDown();
  }
  Car& LooseCar(int id, CarType type, int degree) {
    Car& car = engine.CreateObject("Car").Add<Car>();
    car.carId = id;
    car.carType = type;
    car.degree = degree;
    return car;
  }
  void LayRoads() {
    Paths& paths = engine.Service<Paths>();
    paths.Add("EntrancePath", Path({{0, 0, 0}, {0, 0, 10}}));
    paths.Add("LeveaPath", Path({{0, 0, 10}, {20, 0, 10}}));
    paths.Add("ApproachTrucks", Path({{0, 0, 10}, {0, 0, 40}}));
    for (int r = 0; r < 3; ++r)
      paths.Add("SellPathTrucks" + std::to_string(r), Path({{-4, 0, 44}, {-30, 0, 44}}));
    Object& routes = engine.CreateObject("CarPathManager");
    routes.SetActive(false);
    CarPathManager& manager = routes.Add<CarPathManager>();
    manager.entrncepathManagerTemp = {"ApproachTrucks"};
    manager.cartypeTemp = {CarType::Trucks};
    routes.SetActive(true);
  }
  // A pool of ten trucks of the model 1001, under the name the arrivals give its pool.
  CarSpawner& TruckPool() {
    Object& poolObject = engine.CreateObject("CarSpawner_Car1_1001");
    CarSpawner& pool = poolObject.Add<CarSpawner>();
    Object& model = engine.CreateObject("Truck");
    model.SetActive(false);
    model.Add<Car>();
    pool.prefab = &model;
    pool.maxSize = 10;
    pool.carId = 1001;
    pool.carType = CarType::Trucks;
    return pool;
  }

  // A car of the pool on its way in, listed as the arrivals list one, started on the entrance road.
  static Car* SendCar(CarSpawner& pool, CarSpawners& arrivals) {
    Car* car = pool.Create();
    if (!car) return nullptr;
    car->carSpawner = &pool;
    arrivals.allCars.emplace_back(car);
    arrivals.entranceCars.emplace_back(car);
    arrivals.noParkSpaceCars.emplace_back(car);
    car->InitCar();
    return car;
  }

  OneSpaceYard yard;
  CarPrefabManager* catalog = nullptr;
  CarIndicators saved;
};

TEST_F(CarsTest, BuyPriceFollowsConditionAndSalePriceTheResets) {
  Car& truck = LooseCar(1001, CarType::Trucks, 50);
  const double p = catalog->GetCarPrice(1001);
  EXPECT_DOUBLE_EQ(truck.GetPrice(), p / 2);
  EXPECT_DOUBLE_EQ(truck.GetSellPrice(), p);

  Car& suv = LooseCar(3001, CarType::Suv, 79);
  const double q = catalog->GetCarPrice(3001);
  gameData->ResetGameDataLevelUp("ResetNumArea3", 1);
  ASSERT_EQ(gameData->GetGameDataValue("ResetNumArea3", -1), 1);
  EXPECT_NEAR(suv.GetSellPrice(), q * 2 * 1.02, q * 1e-6);
  // A reset elsewhere raises every area's sale price a little, and only its own area's by half.
  EXPECT_NEAR(truck.GetSellPrice(), p * 1.02, p * 1e-6);
}

TEST_F(CarsTest, AVipCarKeepsOneModelForItsWholeTransaction) {
  engine.CreateObject("CarSpawners").Add<CarSpawners>();
  Car& vip = LooseCar(1201, CarType::Trucks, 60);
  ASSERT_TRUE(catalog->isVipCar(1201));
  const double first = vip.GetPrice();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(vip.GetPrice(), first);
  EXPECT_NEAR(vip.GetSellPrice() * 0.6, first, first * 1e-6);
  // The next transaction draws again: both of the two dearest models come up.
  std::set<double> prices;
  for (int i = 0; i < 40; ++i) {
    vip.ResetVipModel();
    prices.insert(vip.GetPrice());
  }
  EXPECT_EQ(prices.size(), 2u);
}

TEST_F(CarsTest, ArrivingCarsComeToAreasWithRoomOrAmongTheOpenOnes) {
  CarSpawners& arrivals = engine.CreateObject("CarSpawners").Add<CarSpawners>();
  for (int i = 0; i < 30; ++i) EXPECT_EQ(arrivals.GetRandomCarType({0, 1, 0, 0, 0, 0}), 2);
  gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea1", 1);
  gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea2", 1);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) seen.insert(arrivals.GetRandomCarType({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(CarsTest, TheTwoLastModelsOfAnAreaWaitTheirTurn) {
  CarSpawners& arrivals = engine.CreateObject("CarSpawners").Add<CarSpawners>();
  const std::string ids = gameData->GetGameDataValueString("TypeArea1", 0);
  ASSERT_GE(std::count(ids.begin(), ids.end(), '|'), 2) << ids;
  std::vector<std::string> picks;
  for (int i = 0; i < 40; ++i) {
    const std::string key = arrivals.GetRandomTypeWithCarId(1, 0);
    ASSERT_EQ(key.rfind("Car1_", 0), 0u) << key;
    picks.push_back(key);
    if (i >= 1) {
      EXPECT_NE(picks[i], picks[i - 1]);
    }
    if (i >= 2) {
      EXPECT_NE(picks[i], picks[i - 2]);
    }
  }
  // Only the two latest count as recent.
  arrivals.recentIds[1] = {"1001", "1002", "1003"};
  arrivals.CheckRecent(1);
  EXPECT_EQ(arrivals.GetNotRecentPossibility(1, {"1001", "1002", "1003"}), std::vector<std::string>{"1001"});
}

TEST_F(CarsTest, AHiredBuyerBuysParksAndTheSaleSendsTheCarBackToItsPool) {
  LayRoads();
  gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea1", 1);
  DoubleObservableProperty::SetValue("Hire", 1);
  ASSERT_TRUE(manager->isUnLockHire);
  wallet->GainCoins(1e9);
  Car::ExpressBuyoutTime = 0.5f;

  CarSpawner& pool = TruckPool();
  CarSpawners& arrivals = engine.CreateObject("CarSpawners").Add<CarSpawners>();
  arrivals.carSpawnerByCarId[1]["Car1_1001"] = &pool;
  // This test sends its own car; the arrival timer finds the entrance full.
  arrivals.maxCarCountInGenerateArea = 0;

  Car* car = SendCar(pool, arrivals);
  ASSERT_NE(car, nullptr);
  arrivals.currentCarCountInGenerateArea = 1;
  const double coins = Coins();

  Frames(30);  // 30 units per second: at the buy point after a third of a second.
  EXPECT_TRUE(car->isWaitBuy);
  Frames(60);
  EXPECT_EQ(car->carStationStatus, CarStationStatus::Carport);
  EXPECT_EQ(arrivals.currentCarCountInGenerateArea, 0);
  EXPECT_TRUE(arrivals.entranceCars.empty());
  const double price = car->GetPrice();
  EXPECT_NEAR(Coins(), coins - price, 1e-6);
  Frames(120);
  EXPECT_TRUE(yard.spaces[CarType::Trucks].isEndPoint);
  EXPECT_EQ(yard.parked[CarType::Trucks], 1);
  EXPECT_TRUE(arrivals.noParkSpaceCars.empty());

  const double sale = car->GetSellPrice();
  car->Back();
  EXPECT_NEAR(Coins(), coins - price + sale, 1e-6);
  EXPECT_FALSE(yard.spaces[CarType::Trucks].hasCar);
  EXPECT_EQ(yard.parked[CarType::Trucks], 0);
  Frames(150);
  EXPECT_FALSE(car->object().activeSelf());
  EXPECT_TRUE(arrivals.allCars.empty());
  EXPECT_EQ(car->carStationStatus, CarStationStatus::Entrance);
  // The pool hands the same object out again.
  EXPECT_EQ(pool.Create(), car);
}

// Every fast buy-out ends the countdowns under way within 0.1 s of its claim, and never makes one that was
// about to end last longer.
TEST_F(CarsTest, AFastBuyOutFinishesAWaitingPurchaseWithinATenthOfASecond) {
  enum class Claim { BunnyGirl, FastBuyCell, BuyOutBuff };
  struct Case {
    Claim claim;
    // The countdown's length, and how far into it the claim comes.
    float countdown;
    int framesIn;
  };
  const Case cases[] = {{Claim::BunnyGirl, 3, 1},      {Claim::FastBuyCell, 3, 1},
                        {Claim::BuyOutBuff, 3, 1},     {Claim::BunnyGirl, 0.2f, 4},
                        {Claim::FastBuyCell, 0.2f, 4}, {Claim::BuyOutBuff, 0.2f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "claim " << static_cast<int>(c.claim) << ", countdown " << c.countdown);
    LayRoads();
    gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea1", 1);
    DoubleObservableProperty::SetValue("Hire", 1);
    wallet->GainCoins(1e9);
    Car::ExpressBuyoutTime = c.countdown;
    CarSpawner& pool = TruckPool();
    CarSpawners& arrivals = engine.CreateObject("CarSpawners").Add<CarSpawners>();
    arrivals.maxCarCountInGenerateArea = 0;
    Car* car = SendCar(pool, arrivals);
    ASSERT_NE(car, nullptr);
    int frames = 0;
    while (!car->isWaitBuy && frames++ < 60) Frames(1);
    ASSERT_TRUE(car->isWaitBuy);
    Frames(c.framesIn);
    ASSERT_EQ(car->carStationStatus, CarStationStatus::Entrance) << "bought before the claim";
    // Frames the countdown still had, rounded up, plus the one in which it fires.
    const int framesLeft = static_cast<int>(std::ceil((c.countdown - c.framesIn / 30.0) * 30 - 1e-6)) + 1;

    Object& claimer = engine.CreateObject("Claim");
    switch (c.claim) {
      case Claim::BunnyGirl:
        claimer.Add<BlondeSalesmanCell>().WatchVideoComplete();
        break;
      case Claim::FastBuyCell:
        claimer.Add<BunyGirlmanCell>().WatchVideoComplete();
        break;
      case Claim::BuyOutBuff: {
        ExpressBuyoutBuff& buff = claimer.Add<ExpressBuyoutBuff>();
        buff.Init();
        buff.OnBuffStart();
        break;
      }
    }
    // Gone before it starts, so that no tutorial state comes up to take the buyer away from the next case.
    DestroyImmediate(claimer);
    int waited = 0;
    while (car->carStationStatus == CarStationStatus::Entrance && waited < 60) {
      Frames(1);
      ++waited;
    }
    EXPECT_LE(waited, std::min(framesLeft, 4)) << "frames from the claim to the purchase";
    EXPECT_EQ(car->carStationStatus, CarStationStatus::Carport);

    Object* model = pool.prefab.TryGet();
    for (Object* top : {&arrivals.object(), &pool.object()}) DestroyImmediate(*top);
    if (model) DestroyImmediate(*model);
    yard.spaces.clear();
    Car::ExpressBuyoutTime = -1;
    if (manager->isRunningbunnyGirlAds) manager->isRunningbunnyGirlAds->SetValue(false);
    if (manager->isRunningCheckOutAds) manager->isRunningCheckOutAds->SetValue(false);
  }
}

// A tap on the waiting car takes it from the hired buyer; a press held too long does not.
TEST_F(CarsTest, ATapOnTheWaitingCarStopsTheHiredBuyer) {
  struct Case {
    float heldSeconds;
    bool takenOver;
  };
  for (const Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.heldSeconds);
    LayRoads();
    gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea1", 1);
    DoubleObservableProperty::SetValue("Hire", 1);
    wallet->GainCoins(1e9);
    Car::ExpressBuyoutTime = 1;
    CarSpawners& arrivals = engine.CreateObject("CarSpawners").Add<CarSpawners>();
    arrivals.maxCarCountInGenerateArea = 0;
    Object& model = engine.CreateObject("Truck");
    model.SetActive(false);
    model.Add<BoxCollider>().SetSize({4, 2, 9});
    model.Add<Car>();
    CarSpawner& pool = engine.CreateObject("Pool").Add<CarSpawner>();
    pool.prefab = &model;
    pool.carId = 1001;
    Car* car = pool.Create();
    car->carSpawner = &pool;
    arrivals.allCars.emplace_back(car);
    arrivals.entranceCars.emplace_back(car);
    car->InitCar();
    Object& rig = engine.CreateObject("Rig");
    rig.transform().SetPosition({0, 0, 10});
    Camera& camera = AddLotCamera(rig, 20);
    SceneUpgradeButtonManager& router = engine.CreateObject("Router").Add<SceneUpgradeButtonManager>();
    Frames(15);
    ASSERT_TRUE(car->isWaitBuy);
    ASSERT_EQ(car->object().layer(), NameToLayer("EntranceCar"));

    const Vec3 onScreen = camera.WorldToScreenPoint(car->transform().position() + Vec3{0, 1, 0});
    router.m_AccTime = c.heldSeconds;
    router.Release({onScreen.x, onScreen.y});
    Frames(45);
    EXPECT_EQ(car->carStationStatus == CarStationStatus::Entrance, c.takenOver);
    for (Object* top : {&rig, &router.object(), &arrivals.object(), &pool.object(), &model})
      DestroyImmediate(*top);
    yard.spaces.clear();
  }
}

TEST_F(CarsTest, TheTollStationShowsTheHighestOpenAreaAndKeepsTheCoins) {
  gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea1", 1);
  gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea2", 1);
  gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea3", 1);
  wallet->GainCoins(500);
  const double coins = Coins();
  Object& booth = engine.CreateObject("TollStation");
  booth.SetActive(false);
  TollStation& station = booth.Add<TollStation>();
  for (int i = 0; i < 6; ++i) station.models.emplace_back(&booth.AddChild("Model" + std::to_string(i)));
  for (int i = 0; i < 5; ++i) {
    Object& effect = booth.AddChild("Effect" + std::to_string(i));
    effect.SetActive(false);
    station.modelEffects.emplace_back(&effect);
  }
  station.redPoint = &booth.AddChild("RedPoint");
  booth.SetActive(true);
  Frames(1);
  const auto shown = [&station] {
    std::vector<int> on;
    for (int i = 0; i < 6; ++i) {
      if (station.models[static_cast<std::size_t>(i)]->activeSelf()) on.push_back(i);
    }
    return on;
  };
  EXPECT_EQ(shown(), std::vector<int>{2});
  EXPECT_EQ(Coins(), coins);
  DoubleObservableProperty::SetValue("UnlockMoneyRequiredArea4", 1);
  EXPECT_EQ(shown(), std::vector<int>{3});
  EXPECT_TRUE(station.modelEffects[2]->activeSelf());

  NotifyEventManager& events = *NotifyEventManager::instance();
  const auto report = [&events](const char* category, bool affordable) {
    events.Dispatcher(EventData(NotifyEventType::RedPoint, {{"SkillCategory", category}}, affordable));
  };
  report("unlock", true);
  report("Build", false);
  EXPECT_TRUE(station.redPoint->activeSelf());
  report("unlock", false);
  EXPECT_FALSE(station.redPoint->activeSelf());
}

TEST_F(CarsTest, BeforeTheBuyerIsHiredOneCarComesAndAFullLotRefusesIt) {
  LayRoads();
  yard.open.clear();
  gameData->ResetGameDataLevelUp("UnlockMoneyRequiredArea1", 1);
  ASSERT_FALSE(manager->isUnLockHire);
  CarSpawners& arrivals = engine.CreateObject("CarSpawners").Add<CarSpawners>();
  Frames(40);
  ASSERT_EQ(arrivals.allCars.size(), 1u)
      << gameData->GetGameDataCurrentLevel("Hire") << " " << arrivals.IsUnlocked();
  Car* car = arrivals.allCars.front().get();
  EXPECT_EQ(car->carType, CarType::Trucks);
  EXPECT_EQ(arrivals.currentCarCountInGenerateArea, 1);
  Frames(15);
  EXPECT_TRUE(car->isWaitBuy);
  EXPECT_TRUE(car->isNotClick);
  EXPECT_EQ(car->carStationStatus, CarStationStatus::Entrance);
  Frames(32);
  EXPECT_EQ(car->carStationStatus, CarStationStatus::Carport);
  EXPECT_EQ(arrivals.currentCarCountInGenerateArea, 0);
  Frames(90);
  EXPECT_FALSE(car->object().activeSelf());
  EXPECT_TRUE(arrivals.allCars.empty());
  EXPECT_TRUE(yard.spaces.empty());
  // No second car this start.
  Frames(300);
  EXPECT_TRUE(arrivals.allCars.empty());
}

// The stream of locked models along the far lane: it runs only between its messages, draws from the pools
// the start message hands over, and every car it sends goes back to its pool at the end of the road or when
// the stream is ended at once.
TEST_F(CarsTest, TheLockedCarStreamSendsCarsFromTheGivenPoolsAndGivesThemBack) {
  engine.Service<Paths>().Add(RandomLockedCarRunOnTheRoad::kPathName, Path({{60, 0, -8}, {-60, 0, -8}}));
  CarSpawner& pool = TruckPool();
  auto& stream = engine.CreateObject("LockedCars").Add<RandomLockedCarRunOnTheRoad>();
  stream.timeMin = 10;
  stream.timeMax = 11;
  stream.speedMin = 60;
  stream.speedMax = 61;
  Frames(1);

  Frames(30);
  EXPECT_TRUE(stream.cars().empty()) << "nothing runs before the start message";
  RandomLockedCarRunOnTheRoad::CarPools pools;
  pools[1]["Car1_1001"] = &pool;
  Message::Broadcast(RandomLockedCarRunOnTheRoad::kStartRightNow, pools, true);
  ASSERT_EQ(stream.cars().size(), 1u) << "the right-now start sends one at once";
  Car* first = stream.cars().front().get();
  EXPECT_EQ(first->transform().position(), (Vec3{60, 0, -8}));
  EXPECT_FLOAT_EQ(first->follower()->speed, 60);
  Frames(9);
  EXPECT_EQ(stream.cars().size(), 1u);
  Frames(1);
  EXPECT_EQ(stream.cars().size(), 2u) << "then one every ten frames";
  // 120 units at 60 a second: the first is back in its pool after two seconds.
  Frames(52);
  EXPECT_FALSE(first->object().activeSelf());
  EXPECT_EQ(std::count_if(stream.cars().begin(), stream.cars().end(),
                          [&](const Ref<Car>& car) { return car.get() == first; }),
            0);

  Message::Broadcast(RandomLockedCarRunOnTheRoad::kEndRightNow, {}, true);
  EXPECT_TRUE(stream.cars().empty());
  int out = 0;
  for (Object* child : pool.object().children()) out += child->activeSelf() ? 1 : 0;
  EXPECT_EQ(out, 0) << "ending at once sends every car on the road home";
  Frames(60);
  EXPECT_TRUE(stream.cars().empty()) << "and the stream has stopped";

  // A start without pools runs but sends nothing.
  Message::Broadcast(RandomLockedCarRunOnTheRoad::kStart, std::any{}, true);
  EXPECT_TRUE(stream.running());
  stream.SendCar();
  EXPECT_TRUE(stream.cars().empty());
}

}  // namespace
}  // namespace tarnbury
