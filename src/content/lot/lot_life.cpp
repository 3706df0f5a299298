/*
 * Turns an already built lot into a running one: it adds the car, toll and people components to
 * the scene, then fills the tables of callbacks through which other code reaches the shops, moods,
 * panels and cars. WireLot drives it all and finishes by adding LotLife, whose Start copies the
 * mood timings and sends in the salesmen's leader. The callbacks look up their managers at each
 * call instead of keeping pointers, so they can be filled before those managers exist.
 */
#include "content/lot/lot_life.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/lot/lot_plan.h"
#include "content/lot/lot_scene.h"
#include "content/lot/lot_show.h"
#include "content/models/people/people_setup.h"
#include "engine/motion/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "shell/data/shell_links.h"
#include "sim/business/shop_manager.h"
#include "sim/cars/car.h"
#include "sim/cars/car_links.h"
#include "sim/cars/car_spawners.h"
#include "sim/cars/scene_upgrade_button_manager.h"
#include "sim/cars/toll_station.h"
#include "sim/people/people_hooks.h"
#include "sim/people/person.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"
#include "sim/scene/yard_scenery.h"
#include "tutorial/guide_links.h"
#include "ui/indicators/countdown_circle.h"
#include "ui/indicators/emoticon_controller.h"
#include "ui/panels/panel.h"
#include "util/timing/zor_timing.h"

namespace tarnbury::lot {
namespace {

// The leader joins the salesmen a little after the lot opens, so that he is seen walking in.
constexpr float kLeaderDelaySeconds = 2;
constexpr Vec3 kCollectSize{1, 4, 1};

Object* FindRoot(Scene& scene, std::string_view name) {
  for (Object* root : scene.roots())
    if (root->name() == name) return root;
  return nullptr;
}

void AddCars(Object& lotRoot) {
  Object& cars = lotRoot.AddChild("Cars");
  cars.transform().SetPosition(kCarSpawnPoint);
  Object& flames = AddCarFlames(cars);
  cars.AddChild("CarSpawners").Add<CarSpawners>().carFir = flames;

  Object& routes = cars.AddChild("CarPathManager");
  // Kept inactive while the lists below are filled, so that the manager does not come to life with
  // them half empty.
  routes.SetActive(false);
  auto& manager = routes.Add<CarPathManager>();
  for (int area = 0; area < kAreaCount; ++area) {
    // The two lists run in step: entry i of each belongs to area i. The cast relies on CarType's
    // values following the order of the areas.
    manager.entrncepathManagerTemp.push_back(ApproachPathName(area));
    manager.cartypeTemp.push_back(static_cast<CarType>(area));
  }
  routes.SetActive(true);

  if (Object* booth = lotRoot.Find("Props/BuyerBooth")) {
    auto& hire = booth->Add<Hire>();
    if (Animator* animator = booth->Get<Animator>()) hire.hireAnimator = *animator;
  }
  lotRoot.AddChild("SceneUpgradeButtonManager").Add<SceneUpgradeButtonManager>();

  if (Object* toll = lotRoot.Find("Props/TollStation")) {
    auto& station = toll->Add<TollStation>();
    // Looks are named from 1 but stored from 0, so with all of them present Level1 becomes
    // models[0].
    for (int level = 1; level <= kAreaCount; ++level)
      if (Object* look = toll->Find("Level" + std::to_string(level))) station.models.emplace_back(*look);
    // Effect j greets the look of area j + 2.
    for (int level = 2; level <= kAreaCount; ++level)
      if (Object* burst = toll->Find("Effect" + std::to_string(level)))
        station.modelEffects.emplace_back(*burst);
    if (Object* mark = toll->Find("RedPoint")) station.redPoint = *mark;
  }
}

void AddLotPeople(Scene& scene, Builder& builder) {
  people::PeoplePlaces places;
  places.spawnPoint = kPersonSpawnPoint;
  places.leavePoint = kLeavePoint;
  for (int area = 0; area < kAreaCount; ++area) {
    // Each list gets one entry per area, in area order, so that one index reads the same area in
    // all of them.
    places.patrolPoints.push_back(PatrolPoints(area));
    const Segment street = SalesmanStreet(area);
    places.streetStarts.push_back(street.start);
    places.streetEnds.push_back(street.end);
    const Box2 showroom = Showroom(area);
    places.showroomMins.push_back(showroom.min);
    places.showroomMaxes.push_back(showroom.max);
  }
  people::AddPeople(scene, builder, places);

  Object& collect = scene.CreateObject("PersonCollect");
  collect.transform().SetPosition(kPersonCollect.center());
  auto& box = collect.Add<BoxCollider>();
  const Vec3 size = kPersonCollect.size();
  // The plan's rectangle gives the footprint, but never under 1 by 1: a depth of 0.4 becomes 1.
  // The height is a fixed 4, and the centre is raised by 2 so that the box stands on the object's
  // position.
  box.SetSize({std::max(size.x, kCollectSize.x), kCollectSize.y, std::max(size.z, kCollectSize.z)});
  box.SetCenter({0, kCollectSize.y / 2, 0});
  box.SetTrigger(true);
  collect.Add<PersonCollect>();
}

// The first shop with room for a newcomer, among the lot's shops.
ShopManager* FreeShop(const Ref<Object>& lotRoot) {
  Object* root = lotRoot.get();
  if (!root) return nullptr;
  for (ShopManager* shop : root->GetAllInChildren<ShopManager>())
    if (shop->canVisit()) return shop;
  return nullptr;
}

// Hooks whose manager is absent do nothing, or answer 0 for the emoticon rate, so people can run
// without the indicators.
void FillPeopleHooks(Object& lotRoot) {
  PeopleHooks::showEmoticon = [](Object* follow, int group, int id, float seconds) {
    EmoticonContorller* moods = EmoticonContorller::instance();
    if (!moods) return;
    if (id < 0)
      moods->ShowRandomEmoticonFromGroup(follow, group, seconds);
    else
      moods->ShowEmoticon(follow, group, id, seconds);
  };
  PeopleHooks::waitEmoticonRate = [] {
    EmoticonContorller* moods = EmoticonContorller::instance();
    return moods ? moods->calcutedWaitCustomerRandomEmoticonRate() : 0.f;
  };
  PeopleHooks::countdownCircle = [](float seconds, Object* target, Vec3 offset, Object* owner) {
    // Only an owner that is a salesman lends the circle its `countdownCircle` field; for any other
    // owner, or none, null is passed.
    Salesman* salesman = owner ? owner->Get<Salesman>() : nullptr;
    CountdownCircle::Create(seconds, target, offset, CountdownCircleType::Saleman,
                            salesman ? &salesman->countdownCircle : nullptr);
  };
  PeopleHooks::smoke = [](Vec3 position) {
    if (SpawnSomkeEffectPool* pool = SpawnSomkeEffectPool::instance()) pool->CreateAt(position);
  };
  // The hooks may outlive the lot, so they hold a Ref, which FreeShop checks before use, not a
  // plain reference.
  Ref<Object> root(lotRoot);
  PeopleHooks::shopCanVisit = [root] { return FreeShop(root) != nullptr; };
  // Searches afresh instead of relying on what shopCanVisit found; with no shop free, nothing is
  // set.
  PeopleHooks::shopSetPerson = [root](Person& person) {
    if (ShopManager* shop = FreeShop(root)) shop->SetPerson(person.object());
  };
  PeopleHooks::panelOpen = [] { return Panel::top() != nullptr; };
}

// Reads the indicators' durations and starts the leader once every manager of the scene has woken.
class LotLife : public Component {
 protected:
  void Start() override;
};

// The timings are copied once, so later changes to the controller's values do not reach the hooks.
// The leader is allowed at once but started by the delayed call, which looks the generator up
// again because it may be gone by then.
void LotLife::Start() {
  if (EmoticonContorller* moods = EmoticonContorller::instance()) {
    PeopleHooks::leaveMoodSeconds = moods->leaveCustomerEmoticonDuration;
    PeopleHooks::waitMoodSeconds = moods->waitCustomerRandomEmoticonDuration;
    PeopleHooks::chatMoodSeconds = moods->chatSalesmanRandomEmoticonDuration;
    PeopleHooks::saleMoodSeconds = moods->saleSalesmanEmotionDuration;
    PeopleHooks::moodCheckInterval = moods->waitCustomerEmoticonCheckInterval;
    PeopleHooks::moodAnimSeconds = moods->showAnimDuration + moods->closeAnimDuration;
    PeopleHooks::chatMoodRate = moods->chatSalesmanRandomEmoticonRate;
  }
  if (SalesmanGenerator* salesmen = SalesmanGenerator::instance()) {
    salesmen->showSalesmanLeader = true;
    ZorTiming::CallDelayed(kLeaderDelaySeconds, [] {
      if (SalesmanGenerator* generator = SalesmanGenerator::instance()) generator->startLeader();
    });
  }
}

void FillGameHooks() {
  // Counts only cars that hold a space: parked cars selling at 100 and 250 with a third, unparked,
  // at 400 give 350.
  Links().parkedCarsWorth = [] {
    double worth = 0;
    if (CarSpawners* spawners = CarSpawners::instance())
      for (const Ref<Car>& car : spawners->allCars)
        if (Car* c = car.get(); c && c->parkingSpace) worth += c->GetSellPrice();
    return worth;
  };
  // The later steps' rows (the bargain of special cars, zones, expansion pages, the gold car) stay empty;
  // the car service sets `collectBusiness` itself.
  guideLinks().freeFirstAreaSpaceIfFull = [] {
    CarSpawners* spawners = CarSpawners::instance();
    // While a Trucks space is still free there is nothing to do, so no car is moved.
    if (!spawners || !CarYard::current || CarYard::current->HasParkingSpace(CarType::Trucks)) return;
    for (const Ref<Car>& car : spawners->allCars) {
      Car* c = car.get();
      if (c && c->parkingSpace && c->carType == CarType::Trucks) {
        // One freed space is enough, so the search ends at the first parked Trucks car.
        c->UnlinkFromParkingSpace();
        return;
      }
    }
  };
}

}  // namespace

// The lot's root and its props must already be in the scene, since the parts are found by name.
// Without the root only the layers get named, and neither hooks nor components are set up.
void WireLot(Scene& scene, Builder& builder) {
  NameLayers();
  Object* lotRoot = FindRoot(scene, kLotRoot);
  if (!lotRoot) return;
  AddCars(*lotRoot);
  AddLotPeople(scene, builder);
  FillPeopleHooks(*lotRoot);
  FillGameHooks();
  lotRoot->Add<LotLife>();
}

}  // namespace tarnbury::lot
