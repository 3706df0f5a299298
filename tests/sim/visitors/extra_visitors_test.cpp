/*
 * Checks the sources of extra visitors: a plane that drops cars onto the free spaces, a customer
 * buff launched with no bus about, and the size of a bus load. The fixture builds one open trucks
 * area, but only the plane's test asks for it; the other two just start the game. In the plane's
 * test the yard hooks supply the cars and count them as they are parked, and the result is then
 * compared with the spaces that were free beforehand.
 */
#include "sim/visitors/extra_visitors.h"

#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/templates.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/cars/car.h"
#include "sim/yard/parking_space_managers.h"
#include "sim/yard/test_space.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr int kLeading = testing::kLeadingChildren;

TARNBURY_TEMPLATE("VisitorTests/Space", [](Builder& b) -> Object& {
  return testing::BuildTestSpace(b, {2, 0, 0});
});

// The trucks' area of the game's tables, open with its first spaces, under one registry.
class Visitors : public testing::ShellDataTest {
 protected:
  // Rounds up to whole frames. The small subtraction keeps an exact number of frames from gaining
  // one through rounding error: 10 seconds stay 300 frames even if the division lands just above
  // 300.
  void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }
  void BuildLot() {
    StartGame();
    Object& lot = engine.CreateObject("Lot");
    // The lot stays inactive until its parts are filled in and linked, so nothing in it starts on
    // a half-built area.
    lot.SetActive(false);
    Object& root = lot.AddChild("Area1");
    Object& spaces = root.AddChild("Spaces");
    for (int i = 0; i < kLeading; ++i) spaces.AddChild("Lead");
    root.AddChild("Next");
    auto& area = root.Add<ParkingSpaceManager>();
    area.Init(1);
    area.unlockObserveKey = "UnlockMoneyRequiredArea1";
    for (int k = 0; k < kMaxListedSpaces; ++k) {
      Object& slot = root.AddChild(fmt::format("Slot{}", k));
      // The row runs towards -X: slot 0 lies at x = 0, slot 2 at minus two pitches.
      slot.transform().SetPosition({-kSlotPitch * k, 0, 10});
      area.parkingSpacePos.emplace_back(slot);
    }
    for (int r = 0; r < 4; ++r) {
      area.floor0[static_cast<std::size_t>(r)] = root.AddChild(fmt::format("Floor0_{}", r));
      area.floor1[static_cast<std::size_t>(r)] = root.AddChild(fmt::format("Floor1_{}", r));
    }
    auto& upgrade = root.Add<ZorUpgradeObject>();
    upgrade.parent = spaces;
    upgrade.skillLevelObservableName = "ParkingSpacePriceArea1";
    // Keys count from 1 and go one past the number of listed spaces, all leading to the same
    // template.
    for (int key = 1; key <= kMaxListedSpaces + 1; ++key)
      upgrade.upgradeObjects.Add(key, "VisitorTests/Space");
    auto& registry = lot.Add<ParkingSpaceManagers>();
    registry.tempParkingSpaces = {Ref<ParkingSpaceManager>(area)};
    registry.parkingType = {CarType::Trucks};
    lot.SetActive(true);
    Seconds(2 * kFrame);
    trucks = &area;
  }
  // Lists the usable empty spaces in the manager's order, leaving out unset references, occupied
  // spaces and inactive ones. The result is a snapshot and does not shrink as cars arrive.
  std::vector<ParkingSpace*> Free() const {
    std::vector<ParkingSpace*> free;
    for (const auto& ref : trucks->parkingSpaces)
      if (ParkingSpace* s = ref.TryGet(); s && !s->hasCar && s->object().activeInHierarchy())
        free.push_back(s);
    return free;
  }

  // Null until BuildLot has run, so Free may only be called after it.
  ParkingSpaceManager* trucks = nullptr;
};

TEST_F(Visitors, ThePlaneFillsEveryFreeSpacePassingOverOneWhoseCarCannotBeMadeAndThenEnds) {
  BuildLot();
  const std::vector<ParkingSpace*> free = Free();
  // One space is going to fail, so three leave at least two cars to be dropped one after the
  // other.
  ASSERT_GE(free.size(), 3u);
  // The first free space's car has no model this run.
  YardHooks::restoreCar = [&](ParkingSpace& space, int id) -> Ref<Car> {
    // An empty reference tells the aircraft that no car could be made for this space.
    if (&space == free[0]) return {};
    Object& made = engine.CreateObject("Car");
    auto& car = made.Add<Car>();
    car.carId = id;
    car.parkingSpace = &space;
    return Ref<Car>(car);
  };
  int parked = 0;
  YardHooks::parkedCarRestored = [&] { ++parked; };
  Object& object = engine.CreateObject("Aircraft");
  auto& aircraft = object.Add<Aircraft>();
  // The area number is worked into the id: area 1 gives 1001, which every filled space must show
  // at the end.
  aircraft.pickCar = [](int area, int) { return 1000 + area; };
  int ended = 0;
  aircraft.CreateAircraft([&] { ++ended; });

  Seconds(Aircraft::kDropDelay + 0.1);
  // Just one car by now: the drops are spread over the flight, not made all at once.
  EXPECT_EQ(parked, 1);
  Seconds(10);
  EXPECT_EQ(ended, 1);
  // With three free spaces, for example, two cars are parked and the failed space stays empty.
  EXPECT_EQ(parked, static_cast<int>(free.size()) - 1);
  EXPECT_EQ(trucks->carCount(), parked);
  EXPECT_FALSE(free[0]->hasCar);
  for (std::size_t i = 1; i < free.size(); ++i) {
    EXPECT_TRUE(free[i]->hasCar);
    EXPECT_EQ(free[i]->carId->Value(), 1001);
  }
  // Back where it set out from once its flight is over.
  EXPECT_EQ(object.transform().position().z, aircraft.originPos.z);
}

// Adds nothing to its base. The missing bus comes from the scene, where none is created.
class NoBusBuff : public ExtraCustomerBuff {};

TEST_F(Visitors, WithoutABusTheExtraCustomersEndAtOnceAndCool) {
  StartGame();
  auto& buff = engine.CreateObject("ExtraCustomer").Add<NoBusBuff>();
  buff.Init();
  buff.Launch();
  // No frame runs after Launch, so the buff must have ended and begun cooling within that call.
  EXPECT_FALSE(buff.isRunning);
  EXPECT_TRUE(buff.isCooling);
}

TEST_F(Visitors, TheBusLoadGrowsWithUnlocksWithinItsRange) {
  StartGame();
  auto& spawner = engine.CreateObject("BusSpawner").Add<BusSpawner>();
  // Repeated so that the range is tested over many updates and not on a single lucky count.
  for (int i = 0; i < 50; ++i) {
    spawner.UpdateSpawnCount();
    EXPECT_GE(spawner.SpawnPersonCount(), 8);
    EXPECT_LE(spawner.SpawnPersonCount(), 11);
  }
  spawner.m_UnlockedPsCount = 3;
  spawner.UpdateSpawnCount();
  // 17 lies above the earlier maximum of 11, so a count left over from the old range cannot pass.
  EXPECT_GE(spawner.SpawnPersonCount(), 17);
}

}  // namespace
}  // namespace tarnbury
