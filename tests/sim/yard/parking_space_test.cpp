/*
 * Builds a small lot of two areas and drives its parking space managers through unlock values and
 * skill levels, through counters of cars and people, and through stored car ids. BuildLot starts
 * the game, assembles the lot while it is switched off, then switches it on and runs two frames. A
 * stored car or a restore hook therefore has to be in place before BuildLot. Later changes go
 * through properties or manager calls, with frames stepped where spaces or floors need time to
 * follow. The space total and the visit mask are static, so both areas feed the same numbers.
 */
#include "sim/yard/parking_space.h"

#include <gtest/gtest.h>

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

// The upgrade component makes its spaces from this name, so it must match the one MakeArea enters
// under each key.
TARNBURY_TEMPLATE("YardTests/Space", [](Builder& b) -> Object& {
  return testing::BuildTestSpace(b, {2, 0, 0});
});

// Two areas of the game's tables, registered in the order other than their types' (sedans first), under
// one registry; the lot is stepped a frame at a time.
class Yard : public testing::ShellDataTest {
 protected:
  // Rounds up to whole frames so that no less than the time asked for passes: 0.41 s is 12.3
  // frames and runs 13.
  void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }
  // A failed assertion ends only this helper, and the test carries on with the old level.
  // ASSERT_TRUE needs the void return type.
  static void Level(const std::string& skill, double level) {
    ASSERT_TRUE(DoubleObservableProperty::SetValue(skill, level)) << skill;
  }
  // Looked up afresh on each call, so the answer follows the level just set. The loops that raise
  // a level until the area is large enough rely on this.
  int Spaces(int area) const {
    return static_cast<int>(gameData->GetGameDataValue(fmt::format("ParkingSpacePriceArea{}", area), -1));
  }

  // The area is switched off before its components are added, so none of them runs half
  // configured. It is returned still switched off, and BuildLot turns on only the lot above it.
  ParkingSpaceManager& MakeArea(Object& lot, int area) {
    Object& root = lot.AddChild(fmt::format("Area{}", area));
    root.SetActive(false);
    Object& spaces = root.AddChild("Spaces");
    // These have to be added before any space is made, because they stand ahead of the spaces in
    // child order.
    for (int i = 0; i < kLeading; ++i) spaces.AddChild("Lead");
    root.AddChild("Next");
    auto& manager = root.Add<ParkingSpaceManager>();
    manager.Init(area);
    manager.unlockObserveKey = fmt::format("UnlockMoneyRequiredArea{}", area);
    for (int k = 0; k < kMaxListedSpaces; ++k) {
      Object& slot = root.AddChild(fmt::format("Slot{}", k));
      // Slots run towards negative x one pitch apart, and z keeps the areas apart: area 1 lies at
      // 10 and area 2 at 20.
      slot.transform().SetPosition({-kSlotPitch * k, 0, 10.0f * area});
      manager.parkingSpacePos.emplace_back(slot);
    }
    // The index is the number of renovations, 0 to 3. floor0 holds the plain floors and floor1 the
    // upgraded ones.
    for (int r = 0; r < 4; ++r) {
      manager.floor0[static_cast<std::size_t>(r)] = root.AddChild(fmt::format("Floor0_{}", r));
      manager.floor1[static_cast<std::size_t>(r)] = root.AddChild(fmt::format("Floor1_{}", r));
    }
    auto& upgrade = root.Add<ZorUpgradeObject>();
    upgrade.parent = spaces;
    upgrade.skillLevelObservableName = fmt::format("ParkingSpacePriceArea{}", area);
    // Keys start at 1 and run one past the listing limit, so with ten listed spaces the last key
    // is 11.
    for (int key = 1; key <= kMaxListedSpaces + 1; ++key) upgrade.upgradeObjects.Add(key, "YardTests/Space");
    return manager;
  }
  void BuildLot() {
    StartGame();
    Object& lot = engine.CreateObject("Lot");
    lot.SetActive(false);
    trucks = &MakeArea(lot, 1);
    sedans = &MakeArea(lot, 2);
    registry = &lot.Add<ParkingSpaceManagers>();
    // This list and the next run in parallel: a type must stand at the same index as its area. The
    // order also decides the visit bits and the slots of the query answers.
    registry->tempParkingSpaces = {Ref<ParkingSpaceManager>(*sedans), Ref<ParkingSpaceManager>(*trucks)};
    registry->parkingType = {CarType::Sedans, CarType::Trucks};
    // Both lists and both areas must be complete by now, because this is what sets the components
    // going. The two frames after it give the open area time to make its spaces.
    lot.SetActive(true);
    Frames(2);
  }
  // A car left on a space by an earlier run; called before the lot is built.
  void StoreCar(const std::string& key, int id) {
    // The key must be the name the space gives its own id property: the type, then the index from
    // zero. The restart makes the value come back as saved data.
    MakeProperty<IntPersistentProperty>(key, 0, true)->SetValue(id);
    Restart();
  }
  // A snapshot of borrowed pointers. Spaces listed later are not in it, so a test that grows an
  // area has to ask again.
  std::vector<ParkingSpace*> Listed(const ParkingSpaceManager& area) const {
    std::vector<ParkingSpace*> list;
    for (const auto& ref : area.parkingSpaces) list.push_back(ref.get());
    return list;
  }

  ParkingSpaceManager* trucks = nullptr;
  ParkingSpaceManager* sedans = nullptr;
  ParkingSpaceManagers* registry = nullptr;
};

TEST_F(Yard, AnOpenAreaMakesItsSpacesInTheirSlotsWhileALockedOneStaysAway) {
  BuildLot();
  const int spaces = Spaces(1);
  ASSERT_GT(spaces, 0);
  EXPECT_TRUE(trucks->object().activeSelf());
  EXPECT_FALSE(sedans->object().activeSelf());
  EXPECT_EQ(trucks->parkingSpaceCount(), spaces);
  EXPECT_EQ(trucks->maxParkingSpaceCount(), spaces);
  // The locked area adds nothing to the shared total, so it equals the trucks' own count.
  EXPECT_EQ(ParkingSpaceManager::TotalParkingSpaceCount, spaces);
  const auto list = Listed(*trucks);
  ASSERT_EQ(static_cast<int>(list.size()), spaces);
  for (int k = 0; k < spaces; ++k) {
    EXPECT_EQ(list[k]->index, k);
    EXPECT_EQ(list[k]->carType, CarType::Trucks);
    EXPECT_EQ(list[k]->carId->Name(), fmt::format("parkingSpaceCarIdTrucks{}", k));
    EXPECT_FLOAT_EQ(list[k]->transform().position().x, -kSlotPitch * k);
    // The two points are In0 and In1 from the template's way in; its way out is not among them.
    EXPECT_EQ(list[k]->m_WayPoints.size(), 2u);
    EXPECT_TRUE(list[k]->visitPoint);
  }
  // The registry gave the bits in its own order: sedans first.
  EXPECT_EQ(sedans->visitFlag, 1);
  EXPECT_EQ(trucks->visitFlag, 2);
  EXPECT_EQ(registry->GetParkingSpaceManager(CarType::Trucks), trucks);
  EXPECT_EQ(registry->GetParkingSpaceManager(CarType::Suv), nullptr);
  // Nothing parked: the plain floor of no renovation, no flag.
  EXPECT_TRUE(trucks->floor0[0]->activeSelf());
  EXPECT_FALSE(trucks->floor1[0]->activeSelf());
}

TEST_F(Yard, CountersDriveTheVisitMaskAndTheQueriesInRegistrationOrder) {
  BuildLot();
  const int spaces = Spaces(1);
  ASSERT_GE(spaces, 2);
  EXPECT_EQ(ParkingSpaceManager::VisitFlags, 0);
  // One car without a visitor puts the trucks' bit, 2, into the shared mask. One visitor for that
  // one car takes it out again, and it returns when the visitor leaves.
  trucks->CarIn();
  EXPECT_EQ(ParkingSpaceManager::VisitFlags, 2);
  EXPECT_TRUE(ParkingSpaceManager::hasParkingSpaceCanVisit());
  trucks->PersonIn();
  EXPECT_EQ(ParkingSpaceManager::VisitFlags, 0);
  EXPECT_EQ(trucks->weight(), spaces * 10);
  // The buyer is not a second visitor: a single PersonOut below brings both counts back to zero.
  trucks->BuyerIn();
  EXPECT_EQ(trucks->BuyerCount(), 1);
  trucks->PersonOut();
  EXPECT_EQ(trucks->visiterCount(), 0);
  EXPECT_EQ(trucks->BuyerCount(), 0);
  EXPECT_EQ(ParkingSpaceManager::VisitFlags, 2);
  EXPECT_EQ(trucks->weight(), spaces * 10);
  EXPECT_EQ(ParkingSpaceManager::TotalNotAvailableCount, 1);

  // Slot 0 is the sedans (locked: no capacity), slot 1 the trucks.
  const auto& promised = registry->QueryParkingSpaceNum();
  EXPECT_EQ(promised[0], 0);
  // The one parked car takes a space away, so an area of five would answer 4.
  EXPECT_EQ(promised[1], spaces - 1);
  const auto& free = registry->QueryParkingSpaceNumNoCountRound();
  // One buffer for every answer: the first result now reads the second.
  EXPECT_EQ(&promised, &free);
  EXPECT_EQ(free[1], spaces - 1);
  // No space holds a car, so an empty active one exists.
  EXPECT_EQ(registry->QueryParkingSpaceNumNoRoad()[1], 1);
  EXPECT_EQ(registry->QueryParkingSpaceNumNoRoad()[0], 0);
  trucks->CarOut();
  EXPECT_EQ(ParkingSpaceManager::VisitFlags, 0);
}

TEST_F(Yard, SpaceChoicesFollowWhatStandsAndWhoReservedIt) {
  BuildLot();
  ASSERT_GE(Spaces(1), 3);
  const auto list = Listed(*trucks);
  EXPECT_EQ(trucks->ChooseCarSpace(), list[0]);
  EXPECT_EQ(trucks->ChooseHasCarSpaceAll(), nullptr);
  // hasCar alone means the space is taken, and isEndPoint that its car has arrived. Space 0 is
  // therefore closed to new cars but not yet offered to visitors, while space 1 is offered.
  list[0]->hasCar = true;
  list[1]->hasCar = true;
  list[1]->isEndPoint = true;
  list[2]->object().SetActive(false);
  // An inactive space takes no car.
  EXPECT_EQ(trucks->ChooseCarSpace(), list.size() > 3 ? list[3] : nullptr);
  EXPECT_EQ(trucks->ChooseHasCarSpace(), list[1]);
  EXPECT_EQ(trucks->ChooseHasCarSpaceAll(), list[1]);
  EXPECT_EQ(trucks->ChooseCanVisitCarSpace(3), std::vector<ParkingSpace*>{list[1]});
  EXPECT_TRUE(registry->HasCarParkingSpace(CarType::Trucks));
  // A locked area offers nothing whatever its spaces hold.
  Level("UnlockMoneyRequiredArea1", 0);
  EXPECT_EQ(trucks->ChooseCarSpace(), nullptr);
  EXPECT_EQ(trucks->ChooseHasCarSpaceAll(), nullptr);
  EXPECT_EQ(trucks->maxParkingSpaceCount(), 0);
}

TEST_F(Yard, GrowingToElevenSpacesListsTenAndHidesTheMarker) {
  BuildLot();
  int level = static_cast<int>(gameData->GetGameDataCurrentLevel("ParkingSpacePriceArea1"));
  // Bounds the loop below. If the table never reached the limit, the loop would still end and the
  // assertion after it would report the shortfall.
  const int maximum = static_cast<int>(gameData->GetGameDataMaxLevel("ParkingSpacePriceArea1"));
  while (Spaces(1) < kMaxListedSpaces && level < maximum) Level("ParkingSpacePriceArea1", ++level);
  ASSERT_EQ(Spaces(1), kMaxListedSpaces);
  Frames(2);
  EXPECT_EQ(trucks->parkingSpaceCount(), kMaxListedSpaces);
  EXPECT_EQ(ParkingSpaceManager::TotalParkingSpaceCount, kMaxListedSpaces);
  EXPECT_FALSE(trucks->object().Find("Next")->activeSelf());
  // The last space's key and slot.
  EXPECT_EQ(Listed(*trucks).back()->carId->Name(), "parkingSpaceCarIdTrucks9");
}

TEST_F(Yard, ARenovationKeepsThreeSpacesAndGrowingAgainShowsTheOldOnesWithoutMakingMore) {
  BuildLot();
  int level = static_cast<int>(gameData->GetGameDataCurrentLevel("ParkingSpacePriceArea1"));
  const int start = level;
  while (Spaces(1) < 6) Level("ParkingSpacePriceArea1", ++level);
  const int grown = Spaces(1);
  Frames(1);
  ASSERT_EQ(trucks->parkingSpaceCount(), grown);
  // This count includes the leading children as well as the spaces. Only its staying the same
  // matters, since that shows that hidden spaces are used again.
  const std::size_t made = trucks->object().Find("Spaces")->children().size();

  // The renovation: three spaces kept, the level set back.
  trucks->ResetNum();
  EXPECT_EQ(trucks->parkingSpaceCount(), 3);
  EXPECT_EQ(ParkingSpaceManager::TotalParkingSpaceCount, 3);
  Level("ParkingSpacePriceArea1", start);
  Frames(1);
  // The smaller of the two wins: a starting level worth two spaces shows 2, one worth five still
  // shows the 3 that were kept.
  EXPECT_EQ(trucks->parkingSpaceCount(), std::min(3, Spaces(1)));

  // Buying spaces again shows the spaces already made, and the counts follow the value.
  level = start;
  while (Spaces(1) < grown) Level("ParkingSpacePriceArea1", ++level);
  Frames(1);
  EXPECT_EQ(trucks->object().Find("Spaces")->children().size(), made);
  EXPECT_EQ(trucks->parkingSpaceCount(), grown);
  EXPECT_EQ(ParkingSpaceManager::TotalParkingSpaceCount, grown);
  for (ParkingSpace* space : Listed(*trucks)) EXPECT_TRUE(space->object().activeInHierarchy());
}

// The model of a stored car can be missing from a run (content not yet at hand).
TEST_F(Yard, AStoredCarWithoutItsModelLeavesTheSpaceEmptyAndKeepsTheId) {
  StoreCar("parkingSpaceCarIdTrucks0", 1002);
  int asked = 0;
  // Takes the place of the code that turns a stored id into a car. The empty reference it returns
  // stands for a missing model, which must not be mistaken for a parked car.
  YardHooks::restoreCar = [&](ParkingSpace&, int id) {
    EXPECT_EQ(id, 1002);
    ++asked;
    return Ref<Car>{};
  };
  BuildLot();
  // One call in all, so spaces without a stored id do not ask.
  ASSERT_EQ(asked, 1);
  ParkingSpace* first = Listed(*trucks).front();
  EXPECT_FALSE(first->hasCar);
  // With the id kept, a later run that has the model can still bring the car back.
  EXPECT_EQ(first->carId->Value(), 1002);
  EXPECT_EQ(trucks->carCount(), 0);
}

TEST_F(Yard, AStoredCarComesBackInPlaceAsItsSpacesCarAndLeavesFromThere) {
  StoreCar("parkingSpaceCarIdTrucks1", 1001);
  BuildLot();
  ParkingSpace* second = Listed(*trucks)[1];
  ASSERT_TRUE(second->currentCar);
  // Bound to the car itself, because the space's own reference is empty once the car has left.
  Car& car = *second->currentCar;
  EXPECT_EQ(car.carId, 1001);
  EXPECT_EQ(car.carType, CarType::Trucks);
  EXPECT_EQ(car.carStationStatus, CarStationStatus::Carport);
  EXPECT_EQ(car.parkingSpace, second);
  EXPECT_FLOAT_EQ(car.carSpeed, 30);
  EXPECT_TRUE(second->hasCar);
  EXPECT_TRUE(second->isEndPoint);
  // The test never calls CarIn: bringing the car back does the counting, and so sets the visit bit
  // too.
  EXPECT_EQ(trucks->carCount(), 1);
  EXPECT_EQ(ParkingSpaceManager::TotalNotAvailableCount, 1);
  EXPECT_EQ(ParkingSpaceManager::VisitFlags, trucks->visitFlag);
  EXPECT_EQ(trucks->ChooseHasCarSpaceAll(), second);

  // Selling it empties the space, and driving it out counts it out of the area.
  car.UnlinkFromParkingSpace();
  CarYard::current->CarOut(*second);
  EXPECT_FALSE(second->hasCar);
  EXPECT_FALSE(second->isEndPoint);
  EXPECT_FALSE(second->currentCar);
  // Zero means no car, so nothing is brought back here on the next run.
  EXPECT_EQ(second->carId->Value(), 0);
  EXPECT_EQ(trucks->carCount(), 0);
  EXPECT_EQ(ParkingSpaceManager::VisitFlags, 0);
}

TEST_F(Yard, TheUpgradedFloorShowsFromItsUpgradeTotalWithItsBurstOnce) {
  BuildLot();
  ASSERT_TRUE(trucks->floor0[0]->activeSelf());
  // The four skills' levels, less one, reach the threshold.
  double total = -1;
  for (const char* skill :
       {"StaffValueArea1", "StaffSpeedArea1", "StaffCountArea1", "ParkingSpacePriceArea1"})
    total += gameData->GetGameDataCurrentLevel(skill);
  // Raises one skill by what the total lacks. With four levels of 1 the total is 3; for a
  // threshold of 20 this skill goes up by 17 to 18, and 18 + 1 + 1 + 1 - 1 is 20.
  Level("StaffValueArea1", gameData->GetGameDataCurrentLevel("StaffValueArea1") +
                               (trucks->changeFloorCarLevel - std::max(0.0, total)));
  // The burst waits for no panel to be open, which is at once here, and then marks itself shown.
  EXPECT_FALSE(trucks->alreadyShowFloorEffect->Value());
  Frames(2);
  EXPECT_TRUE(trucks->alreadyShowFloorEffect->Value());
  EXPECT_TRUE(trucks->floor1[0]->activeSelf());
  EXPECT_FALSE(trucks->floor0[0]->activeSelf());
  // A renovation picks the floor of its count.
  Level("ResetNumArea1", 1);
  trucks->ShowFloor(trucks->alreadyShowFloorEffect);
  // The floor is picked by the table's value, not by the level, so the checks apply only where
  // that value is at least one.
  if (gameData->GetGameDataValue("ResetNumArea1", -1) >= 1) {
    EXPECT_TRUE(trucks->floor1[1]->activeSelf());
    EXPECT_FALSE(trucks->floor1[0]->activeSelf());
  }
}

TEST_F(Yard, UnlockingAnAreaShowsItAfterItsDelay) {
  BuildLot();
  Level("UnlockMoneyRequiredArea2", 1);
  // Looks 0.2 s before the delay ends and again 0.2 s after it, so a delay that is too short fails
  // as well as one that is too long.
  Seconds(ParkingSpaceManagers::kAreaUnlockDelay - 0.2);
  EXPECT_FALSE(sedans->object().activeSelf());
  Seconds(0.4);
  EXPECT_TRUE(sedans->object().activeSelf());
  Frames(2);
  EXPECT_EQ(sedans->parkingSpaceCount(), Spaces(2));
  EXPECT_EQ(sedans->maxParkingSpaceCount(), Spaces(2));
  EXPECT_EQ(ParkingSpaceManager::TotalParkingSpaceCount, Spaces(1) + Spaces(2));
  EXPECT_EQ(Listed(*sedans).front()->carId->Name(), "parkingSpaceCarIdSedans0");

  // The first area comes back sooner.
  trucks->object().SetActive(false);
  Level("UnlockMoneyRequiredArea1", 2);
  Seconds(ParkingSpaceManagers::kFirstAreaUnlockDelay + 0.1);
  EXPECT_TRUE(trucks->object().activeSelf());
}

TEST_F(Yard, NewCustomersGoOnlyToVisitableAreasWhileThereAreAny) {
  BuildLot();
  Level("UnlockMoneyRequiredArea2", 1);
  Seconds(ParkingSpaceManagers::kAreaUnlockDelay + 0.2);
  ASSERT_TRUE(sedans->object().activeSelf());
  std::set<ParkingSpaceManager*> picked;
  // With no car parked no area can be visited, so the draw falls back on all the open ones. It is
  // random, and forty draws make missing either area very unlikely.
  for (int i = 0; i < 40; ++i) picked.insert(registry->GetParkingSpaceManagerByWeight());
  EXPECT_EQ(picked, (std::set<ParkingSpaceManager*>{trucks, sedans}));
  // One car makes the sedans the only visitable area, so from here on the draw has a single
  // possible answer.
  sedans->CarIn();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(registry->GetParkingSpaceManagerByWeight(), sedans);
}

TEST_F(Yard, TheBoardShowsParkedCarsOverTheOpenAreasSpaces) {
  BuildLot();
  Object& sign = engine.CreateObject("Board");
  sign.SetActive(false);
  auto& board = sign.Add<ParkingSpaceBoard>();
  // The two key lists are matched by index: the spaces behind a data key count only when the
  // unlock key at the same place is open.
  board.dataKeys = {"ParkingSpacePriceArea1", "ParkingSpacePriceArea2"};
  board.unlockKeys = {"UnlockMoneyRequiredArea1", "UnlockMoneyRequiredArea2"};
  sign.SetActive(true);
  Frames(1);
  trucks->CarIn();
  EXPECT_EQ(board.Text(), fmt::format("1/{}", Spaces(1)));
  // No frame runs before the next check: the sedans' spaces count as soon as the value is set,
  // although the area itself appears only after its delay. With three spaces each the text goes
  // from 1/3 to 1/6.
  Level("UnlockMoneyRequiredArea2", 1);
  EXPECT_EQ(board.Text(), fmt::format("1/{}", Spaces(1) + Spaces(2)));
}

}  // namespace
}  // namespace tarnbury
