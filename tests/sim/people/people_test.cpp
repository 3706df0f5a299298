#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "engine/scene/templates.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/people/people_hooks.h"
#include "sim/people/person.h"
#include "sim/people/person_move.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"
#include "sim/yard/parking_space_managers.h"
#include "sim/yard/test_space.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr int kLeading = testing::kLeadingChildren;

TARNBURY_TEMPLATE("PeopleTests/Space", [](Builder& b) -> Object& {
  return testing::BuildTestSpace(b, {0, 0, 4});
});

// One open area of trucks with its spaces in a row, a customer spawner whose pool holds two looks, the
// patrol zone and leave point, and one salesman line whose street runs along the aisle.
class People : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    BuildLot();
  }
  void TearDown() override {
    PeopleHooks::Clear();
    PatrolPoints::ClearStatics();
    ShellDataTest::TearDown();
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }

  void BuildLot() {
    Object& lot = engine.CreateObject("Lot");
    lot.SetActive(false);
    Object& root = lot.AddChild("Area1");
    Object& spaces = root.AddChild("Spaces");
    for (int i = 0; i < kLeading; ++i) spaces.AddChild("Lead");
    root.AddChild("Next");
    area = &root.Add<ParkingSpaceManager>();
    area->Init(1);
    area->unlockObserveKey = "UnlockMoneyRequiredArea1";
    for (int k = 0; k < kMaxListedSpaces; ++k) {
      Object& slot = root.AddChild(fmt::format("Slot{}", k));
      slot.transform().SetPosition({-kSlotPitch * k, 0, 0});
      area->parkingSpacePos.emplace_back(slot);
    }
    for (int r = 0; r < 4; ++r) {
      area->floor0[static_cast<std::size_t>(r)] = root.AddChild(fmt::format("Floor0_{}", r));
      area->floor1[static_cast<std::size_t>(r)] = root.AddChild(fmt::format("Floor1_{}", r));
    }
    auto& upgrade = root.Add<ZorUpgradeObject>();
    upgrade.parent = spaces;
    upgrade.skillLevelObservableName = "ParkingSpacePriceArea1";
    for (int key = 1; key <= kMaxListedSpaces + 1; ++key)
      upgrade.upgradeObjects.Add(key, "PeopleTests/Space");
    auto& registry = lot.Add<ParkingSpaceManagers>();
    registry.tempParkingSpaces = {Ref<ParkingSpaceManager>(*area)};
    registry.parkingType = {CarType::Trucks};

    // Patrol zone in front of the row; its last point is the gate. The leave point lies off to +X.
    Object& patrolRoot = lot.AddChild("Patrol");
    patrolRoot.AddChild("LeavePoint").transform().SetPosition({30, 0, 10});
    Object& zone = patrolRoot.AddChild("Zone1");
    zone.AddChild("P0").transform().SetPosition({-10, 0, 10});
    zone.AddChild("P1").transform().SetPosition({-5, 0, 10});
    zone.AddChild("Gate").transform().SetPosition({5, 0, 10});
    auto& patrol = patrolRoot.Add<PatrolPoints>();
    patrol.patrolInfos = {{CarType::Trucks, Ref<Object>(zone), "UnlockMoneyRequiredArea1"}};

    Object& customerLook = lot.AddChild("Customer");
    customerLook.SetActive(false);
    customerLook.SetTag(Person::kTag);
    customerLook.Add<PersonMove>();
    customerLook.Add<PersonPatrol>();
    customerLook.Add<PersonAnimation>();
    customerLook.Add<Person>();

    Object& spawnerObject = lot.AddChild("Spawner");
    spawnerObject.transform().SetPosition({20, 0, 10});
    auto& pool = spawnerObject.Add<PersonPool>();
    pool.poolInfo = {{"LookA", Ref<Object>(customerLook), 2, false},
                     {"LookB", Ref<Object>(customerLook), 2, false}};
    spawner = &spawnerObject.Add<PersonSpawner>();
    spawner->maxPersonCount = 0;  // no regular arrivals unless a test asks
    spawner->startBurst = false;

    Object& controllerObject = lot.AddChild("Salesmen");
    controller = &controllerObject.Add<SalesmanController>();
    controller->streetStartPoints = {{10, 0, 6}};
    controller->streetEndPoints = {{-60, 0, 6}};
    controller->freeMoveAreaMinPoses = {{-60, 0, 14}};
    controller->freeMoveAreaMaxPoses = {{-40, 0, 18}};

    lot.SetActive(true);
    Frames(2);
  }

  // Puts a car in place on the k-th space, as its arrival would.
  void Park(int k) {
    ParkingSpace& space = *area->parkingSpaces.at(static_cast<std::size_t>(k));
    space.hasCar = true;
    space.isEndPoint = true;
    area->CarIn();
  }
  Person& Spawn() {
    Person* person = spawner->SpawnPerson(spawner->transform().position(), Quat{1, 0, 0, 0});
    EXPECT_NE(person, nullptr);
    return *person;
  }
  Salesman& Hire() {
    Object& o = engine.CreateObject("Salesman");
    auto& s = o.Add<Salesman>();
    s.SetId(0);
    o.transform().SetPosition({-50, 0, 16});
    return s;
  }
  void ExpectClean() {
    EXPECT_EQ(area->visiterCount(), 0);
    EXPECT_EQ(area->BuyerCount(), 0);
    for (const auto& space : area->parkingSpaces) EXPECT_FALSE(space->hasBuyer());
    EXPECT_TRUE(area->visiters.empty());
  }

  ParkingSpaceManager* area = nullptr;
  PersonSpawner* spawner = nullptr;
  SalesmanController* controller = nullptr;
};

TEST_F(People, ACustomerReservesACarWaitsAndIsServedToTheSale) {
  Park(0);
  Park(1);
  Person& first = Spawn();
  Person& second = Spawn();
  first.Run(*area);
  second.Run(*area);
  // Two customers of one frame reserve two different cars.
  EXPECT_EQ(area->parkingSpaces[0]->buyer.get(), &first);
  EXPECT_EQ(area->parkingSpaces[1]->buyer.get(), &second);
  EXPECT_EQ(area->visiterCount(), 2);
  EXPECT_EQ(ParkingSpaceManager::VisitFlags, 0);
  Seconds(12);
  EXPECT_EQ(first.state, PersonState::Wait);
  EXPECT_EQ(area->BuyerCount(), 2);
  Hire();
  Seconds(9);
  EXPECT_EQ(first.state == PersonState::Talk || second.state == PersonState::Talk, true);
  // Before the car-sold dialog a talk lasts seven seconds; the other customer's wait runs out meanwhile.
  Seconds(20);
  ExpectClean();
  EXPECT_EQ(spawner->CurPersonCount(), 0);
  EXPECT_TRUE(GuideStateManager::instance()->guideHaveSaleCar);
}

TEST_F(People, EveryWayOutGivesBackWhatTheVisitHeldOnce) {
  Park(0);
  // Turned to patrol before he arrives: a visitor back, no buyer taken.
  Person& walker = Spawn();
  walker.Run(*area);
  EXPECT_EQ(area->visiterCount(), 1);
  walker.Patrol();
  EXPECT_EQ(walker.state, PersonState::Patrol);
  EXPECT_EQ(area->visiterCount(), 0);
  EXPECT_EQ(area->BuyerCount(), 0);
  EXPECT_FALSE(area->parkingSpaces[0]->hasBuyer());
  // The next count change of the area calls the patroller back to the free car.
  area->PatrolCheck();
  EXPECT_EQ(walker.state, PersonState::MoveToParkingSpace);
  EXPECT_EQ(area->visiterCount(), 1);
  Seconds(12);
  ASSERT_EQ(walker.state, PersonState::Wait);
  EXPECT_EQ(area->BuyerCount(), 1);
  // Nobody serves him: after twenty seconds he leaves and gives back exactly what he held.
  Seconds(20.5);
  EXPECT_NE(walker.state, PersonState::Wait);
  ExpectClean();
  Seconds(15);
  EXPECT_EQ(spawner->CurPersonCount(), 0);
  // Given back twice, he is counted once.
  spawner->Recycle(walker.object());
  EXPECT_EQ(spawner->CurPersonCount(), 0);
}

TEST_F(People, ACustomerWhoseSalesmanIsWithdrawnWaitsAgain) {
  Park(0);
  Person& customer = Spawn();
  customer.Run(*area);
  Seconds(12);
  ASSERT_EQ(customer.state, PersonState::Wait);
  Salesman& salesman = Hire();
  Seconds(1);
  ASSERT_EQ(customer.state, PersonState::Talk);
  EXPECT_EQ(customer.salesmanId, 0);
  salesman.object().SetActive(false);
  EXPECT_EQ(customer.state, PersonState::Wait);
  EXPECT_EQ(customer.salesmanId, -1);
  EXPECT_TRUE(customer.waiting());
  Seconds(21);
  ExpectClean();
}

TEST_F(People, APatrolWithoutCarsEndsAtTheLeavePointAndASecondPatrolEndsToo) {
  Person& customer = Spawn();
  customer.patrolTime = 6;
  customer.Run(*area);
  EXPECT_EQ(customer.state, PersonState::Patrol);
  Seconds(6);
  EXPECT_EQ(area->patrolPersonCount(), 1);
  // A car comes: he is called to it; the sale of it is taken away and he patrols again.
  Park(0);
  EXPECT_EQ(customer.state, PersonState::MoveToParkingSpace);
  customer.Patrol();
  area->parkingSpaces[0]->isEndPoint = false;
  area->CarOut();
  Seconds(30);
  EXPECT_EQ(area->patrolPersonCount(), 0);
  EXPECT_EQ(spawner->CurPersonCount(), 0);
  ExpectClean();
}

TEST_F(People, RegularArrivalsStopAtTheCapAndTheIntervalSpreadsAroundTheSkill) {
  const double v = gameData->GetGameDataValue("CustomerCome", -1);
  spawner->InitSpawnDuration();
  EXPECT_FLOAT_EQ(spawner->spawnTimeRange().first, static_cast<float>(std::max(0.0, v * 0.8)));
  EXPECT_FLOAT_EQ(spawner->spawnTimeRange().second, static_cast<float>(v * 1.2));
  // The looks are drawn without repeating until both have been used.
  std::vector<Person*> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(&Spawn());
  auto look = [](Person* p) { return p->object().Get<SamplePool::PoolObject>()->PoolName; };
  EXPECT_NE(look(taken[0]), look(taken[1]));
  EXPECT_NE(look(taken[2]), look(taken[3]));
  for (Person* p : taken) p->DestoryPerson();
  EXPECT_EQ(spawner->CurPersonCount(), 0);
  spawner->maxPersonCount = 1;
  spawner->SpawnNewOne();
  EXPECT_EQ(spawner->CurPersonCount(), 1);
  EXPECT_TRUE(spawner->timerPaused());
  spawner->SpawnNewOne();
  EXPECT_EQ(spawner->CurPersonCount(), 1);
}

TEST_F(People, ABusyYardKeepsItsCountsTrueAndNobodyStuck) {
  for (int k = 0; k < static_cast<int>(area->parkingSpaces.size()); ++k) Park(k);
  spawner->maxPersonCount = 7;
  spawner->SetCurPersonCount(spawner->CurPersonCount());
  spawner->InitSpawnDuration();
  Hire();
  Salesman& second = Hire();
  second.SetId(1);
  std::map<const Person*, double> busySince;
  for (int frame = 1; frame <= 300 * 30; ++frame) {
    Frames(1);
    int visitors = 0, buyers = 0, out = 0;
    for (Person* p : spawner->object().GetAllInChildren<Person>()) {
      ++out;
      visitors += p->holdsVisitor();
      buyers += p->holdsBuyer();
      if (!busySince.count(p)) busySince[p] = engine.time().time;
    }
    // Customers back in the pool are inactive and start afresh when they come again.
    for (auto it = busySince.begin(); it != busySince.end();)
      it = it->first->object().activeInHierarchy() ? std::next(it) : busySince.erase(it);
    ASSERT_EQ(area->visiterCount(), visitors) << "at " << engine.time().time;
    ASSERT_EQ(area->BuyerCount(), buyers);
    ASSERT_EQ(spawner->CurPersonCount(), out);
    ASSERT_LE(out, spawner->maxPersonCount);
    // A visit ends within its walk, wait and talk, or its patrol and the walk out.
    for (const auto& [person, since] : busySince)
      ASSERT_LT(engine.time().time - since, 90) << "stuck in state " << static_cast<int>(person->state);
  }
  EXPECT_TRUE(GuideStateManager::instance()->guideHaveSaleCar);
}

TEST_F(People, TheTalkDistanceShortensTheEndOfAPath) {
  struct Case {
    std::vector<Vec3> path;
    std::vector<Vec3> expected;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {1.5f, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}},
      {{{0, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {3, 0, 0}}},
      {{{0, 0, 0}, {4, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}},
      // The last leg is shorter than the talk distance: it is dropped and the one before shortened.
      {{{0, 0, 0}, {4, 0, 0}, {4, 0, 1}}, {{0, 0, 0}, {3, 0, 0}}},
      {{{7, 0, 7}}, {{7, 0, 7}}},
  };
  for (const Case& c : cases) {
    const auto got = controller->GetTalkWaypoint(c.path, 0);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(glm::distance(got[i], c.expected[i]), 0, 1e-4f);
  }
  // From the showroom to a customer in the aisle he goes by the street.
  const auto path = controller->GetWaypoint({-50, 0, 16}, {0, 0, 4}, 0);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_NEAR(path[1].z, 6, 1e-4f);
  EXPECT_EQ(controller->GetAreaId({0, 0, 4}), 0);
}

}  // namespace
}  // namespace tarnbury

namespace tarnbury {
namespace {

// The generator on the game's tables: only the first area is open at the start.
class Staff : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    Object& root = engine.CreateObject("Staff");
    root.SetActive(false);
    generator = &root.Add<SalesmanGenerator>();
    generator->showSalesmanLeader = true;
    root.SetActive(true);
    Frames(2);
  }
  int Shown(int line) const {
    int shown = 0;
    for (const auto& s : generator->salesmen()[static_cast<std::size_t>(line)])
      shown += s->object().activeSelf();
    return shown;
  }
  int Staffed(int area) const {
    return static_cast<int>(gameData->GetGameDataValue(fmt::format("StaffCountArea{}", area), -1));
  }
  SalesmanGenerator* generator = nullptr;
};

TEST_F(Staff, AnOpenAreaShowsItsStaffAndLeaderAndTheNinjaShowEndsWithTheExtrasGone) {
  ASSERT_EQ(generator->salesmen().size(), 6u);
  ASSERT_EQ(generator->salesmen()[0].size(), 11u);
  EXPECT_EQ(generator->salesmen()[2][10]->salesmanId, 210);
  EXPECT_TRUE(generator->salesmen()[2][10]->isLeader());
  const int staff = Staffed(1);
  ASSERT_GT(staff, 0);
  EXPECT_EQ(Shown(0), staff + 1);
  EXPECT_EQ(Shown(1), 0);
  EXPECT_EQ(generator->salesmen()[0][0]->object().tag(), "Salesman");
  EXPECT_EQ(generator->salesmen()[0][9]->object().tag(), "Ninja");
  EXPECT_EQ(generator->GetIdleSalesmanCount(0), staff + 1);

  bool done = false;
  const int extra = generator->GetNeededNinjaCount();
  generator->ShowNinja(2, [&] { done = true; });
  EXPECT_EQ(Shown(0), std::max(staff, staff + extra) + 1);
  EXPECT_TRUE(generator->salesmen()[0][0]->IsNinja);
  Frames(90);
  EXPECT_TRUE(done);
  EXPECT_EQ(Shown(0), staff + 1);
  EXPECT_FALSE(generator->salesmen()[0][0]->IsNinja);
  EXPECT_TRUE(generator->showedNinja().empty());
}

}  // namespace
}  // namespace tarnbury
