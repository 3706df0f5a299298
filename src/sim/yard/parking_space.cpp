/*
 * Keeps the yard's parking areas: which spaces hold a car, how many spaces an area has, who may
 * visit, and which floor and flag it shows. A space restores its stored car in Start and reports
 * it to its area through CarIn, which updates the area's bits in the shared VisitFlags and may
 * call in a patroller. Upgrades reach an area through property listeners set in FakeStart, after
 * FakeAwake has prepared it to receive new spaces. The static totals are shared by the areas and
 * read by the board, so each change to an area's own count must be matched there.
 */
#include "sim/yard/parking_space.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/core_reset.h"
#include "engine/base/log.h"
#include "engine/motion/path_follower.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/widgets/text.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "shell/notify_event_manager.h"
#include "sim/cars/car.h"
#include "sim/cars/car_spawners.h"
#include "ui/panels/panel.h"

namespace tarnbury {
namespace {

// KeyName indexes this table by the value of CarType, so the order must follow that enum. The
// spellings are part of the stored keys, and changing one would cut the spaces off from their
// stored cars.
constexpr std::array<std::string_view, kAreaCount> kCarTypeNames{"Trucks", "Sedans",   "Suv",
                                                                 "Coupes", "SportCar", "SportCarNormal"};
// A restored car stands turned about in its space, with its flames, at the flames' speed.
constexpr float kRestoredTurnDegrees = -180;
constexpr float kRestoredCarSpeed = 30;
// How often the board refreshes its text.
constexpr double kBoardRefreshSeconds = 0.5;
// Spaces an area keeps through a renovation.
constexpr int kSpacesAfterRenovation = 3;
// Skills whose levels add up to the area's upgrade total, which picks the floor.
constexpr std::array<std::string_view, 4> kFloorSkills{"StaffValueArea", "StaffSpeedArea", "StaffCountArea",
                                                       "ParkingSpacePriceArea"};

// The statics outlive a single session, so the reset puts the counts back to zero and unhooks the
// callbacks. The comma expression registers it during static initialisation and leaves `true` as
// the variable's value.
[[maybe_unused]] const bool resetRegistered = (detail::AddCoreReset([] {
                                                 ParkingSpaceManager::VisitFlags = 0;
                                                 ParkingSpaceManager::TotalNotAvailableCount = 0;
                                                 ParkingSpaceManager::TotalParkingSpaceCount = 0;
                                                 YardHooks::isWaitingOrTalking = nullptr;
                                                 YardHooks::stopPatrolAndVisit = nullptr;
                                                 YardHooks::reachedPatrolZone = nullptr;
                                                 YardHooks::restoreCar = nullptr;
                                                 YardHooks::parkedCarRestored = nullptr;
                                               }),
                                               true);

// The type's name as the stored keys spell it.
std::string_view KeyName(CarType type) {
  // A type outside the table gives an empty name instead of a read past the end.
  const auto index = static_cast<std::size_t>(type);
  return index < kCarTypeNames.size() ? kCarTypeNames[index] : std::string_view{};
}

GameData* Data() { return GameData::instance(); }

// Without game data the level is -1, which callers can tell from a real level of 0.
double CurrentLevel(std::string_view skill) {
  GameData* data = Data();
  return data ? data->GetGameDataCurrentLevel(skill) : -1;
}
double CurrentValue(std::string_view skill) {
  GameData* data = Data();
  return data ? data->GetGameDataValue(skill, -1) : -1;
}
// A table value as a count: an unknown or infinite value counts as none.
int AsCount(double value) { return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0; }

// Whoever asks for the same key shares one property, so a value set through one holder is seen by
// the others. A property registered under the key with a different class fails the cast, and a new
// one is made. `fallback` plays no part when an existing property is returned.
template <class P>
std::shared_ptr<P> GlobalPersistent(const std::string& key, typename P::ValueType fallback) {
  using Base = ObservableProperty<typename P::ValueType>;
  if (Base::IsRegistered(key)) {
    if (auto existing = std::dynamic_pointer_cast<P>(Base::GetGlobal(key))) return existing;
  }
  return MakeProperty<P>(key, fallback, true);
}

std::vector<Ref<Object>> ChildrenOf(const Object* container) {
  std::vector<Ref<Object>> found;
  // A missing container counts as one without children, so a space may lack its way points.
  if (!container) return found;
  for (Object* child : container->children()) found.emplace_back(*child);
  return found;
}
// Points whose objects are gone are left out, so the result can be shorter than the list.
std::vector<Vec3> PointsOf(const std::vector<Ref<Object>>& list) {
  std::vector<Vec3> points;
  for (const auto& point : list)
    if (Object* o = point.TryGet()) points.push_back(o->transform().position());
  return points;
}
std::vector<Transform*> TransformsOf(const std::vector<Ref<Object>>& list) {
  std::vector<Transform*> points;
  for (const auto& point : list)
    if (Object* o = point.TryGet()) points.push_back(&o->transform());
  return points;
}
void Activate(const Ref<Object>& target, bool active) {
  if (Object* o = target.TryGet()) o->SetActive(active);
}
void Play(const Ref<ParticleSystem>& system) {
  if (ParticleSystem* p = system.TryGet()) p->Play();
}

}  // namespace

// ---- ParkingSpace ----

bool ParkingSpace::waitToBuy() const {
  // Having a buyer is not enough: the hook must confirm that he is waiting or talking. While the
  // hook is unset the answer is false.
  return hasBuyer() && YardHooks::isWaitingOrTalking && YardHooks::isWaitingOrTalking(buyer);
}

std::vector<Vec3> ParkingSpace::WayInPoints() const { return PointsOf(m_WayPoints); }
std::vector<Vec3> ParkingSpace::WayOutPoints() const { return PointsOf(out_WayPoints); }

// Finds the points by child name here, because Start needs both lists to build the paths.
void ParkingSpace::Awake() {
  m_WayPoints = ChildrenOf(object().Find(wayPointsName));
  out_WayPoints = ChildrenOf(object().Find(outWayPointsName));
  visitPoint = Ref<Object>(object().Find("VisitPoint"));
  centerPoint = Ref<Object>(object().Find("CenterPoint"));
}

void ParkingSpace::Start() {
  if (CarPathManager* paths = CarPathManager::instance()) {
    pm = paths->GetInPath(TransformsOf(m_WayPoints));
    outPathManger = paths->GetOutPath(TransformsOf(out_WayPoints));
  }
  // An id of 0 means an empty space. `carId` is set by UpgradeObjectSpawned, so that has to run
  // before this Start for a stored car to return.
  if (carId && carId->Value() != 0) CreateCar(carId->Value());
}

Ref<Car> ParkingSpace::CreateCar(int id) {
  // A car whose template cannot be had leaves the space empty this run and keeps the stored id, so that
  // it returns at a later start.
  Ref<Car> car;
  // A set hook replaces MakeStoredCar entirely; there is no second try if it returns nothing.
  if (YardHooks::restoreCar) {
    car = YardHooks::restoreCar(*this, id);
  } else {
    car = MakeStoredCar(id);
  }
  if (!car) return {};
  // The restored car is this space's car, so that selling or taking it finds it.
  currentCar = car;
  hasCar = true;
  isEndPoint = true;
  buyer = nullptr;
  // Comes after the fields above, because CarIn can send a patroller on his way at once, and by
  // then the space must already show a car and no buyer.
  if (ParkingSpaceManager* area = parkingSpaceManager.TryGet()) area->CarIn();
  // The restored car is counted once, either by the hook or here, not by both.
  if (YardHooks::parkedCarRestored) {
    YardHooks::parkedCarRestored();
  } else if (GameDataManager* state = GameDataManager::instance(); state && state->inParkingSpaceCarNum) {
    state->inParkingSpaceCarNum->SetValue(state->inParkingSpaceCarNum->Value() + 1);
  }
  return car;
}

Ref<Car> ParkingSpace::MakeStoredCar(int id) {
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  const std::string path = catalog ? catalog->GetPrefabPath(id) : std::string{};
  // The template is loaded first, so Instantiate is reached only with a path that loads. An empty
  // path or a failed load gives null.
  Object* made =
      path.empty() || !engine().LoadTemplate(path) ? nullptr : engine().Instantiate(path, &object());
  Car* car = made ? made->Get<Car>() : nullptr;
  if (!car) {
    // A model without a Car on it is removed, so that it does not stand in a space that counts as
    // empty.
    if (made) Destroy(*made);
    LogWarning("The car {} stored on {} has no model this run", id, object().name());
    return {};
  }
  const std::vector<Vec3> in = WayInPoints();
  // The car stands where the way in ends, or at the space's own position when there are no way
  // points.
  made->transform().SetPosition(in.empty() ? transform().position() : in.back());
  // The turn about y is replaced, while x and z keep the template's angles.
  Vec3 angles = made->transform().localEulerAngles();
  angles.y = kRestoredTurnDegrees;
  made->transform().SetLocalEulerAngles(angles);
  car->carId = id;
  car->carType = carType;
  car->carStationStatus = CarStationStatus::Carport;
  car->parkingSpace = this;
  // A special car is known by its model, so that it comes back special: its sale shows as one.
  if (const GameDataManager* state = GameDataManager::instance()) {
    const auto& specials = state->specialCarConfig().Id;
    car->isSpeCar = std::ranges::find(specials, static_cast<double>(id)) != specials.end();
  }
  if (CarShakeAnim* shake = car->shake()) shake->SetState(0);
  CarSpawners* arrivals = CarSpawners::instance();
  // A model that already has its flames gets no second set. The flame is made as a child of the
  // car, at its origin, so it moves along with it.
  if (!car->hasFir && arrivals && arrivals->carFir) {
    Object& flame = engine().Instantiate(*arrivals->carFir, made);
    flame.transform().SetLocalPosition(Vec3{0});
    car->hasFir = true;
    // The two particle systems are expected on the flame's first and second child. With fewer
    // children the matching field keeps its value.
    if (flame.childCount() > 0) car->carFirPs1 = flame.child(0)->Get<ParticleSystem>();
    if (flame.childCount() > 1) car->carFirPs2 = flame.child(1)->Get<ParticleSystem>();
  }
  car->carSpeed = kRestoredCarSpeed;
  if (PathFollower* follower = car->follower()) follower->speed = kRestoredCarSpeed;
  // Puts the restored car on the same list as the spawner's other cars, so that code walking
  // `allCars` meets it too.
  if (arrivals) arrivals->allCars.emplace_back(*car);
  return Ref<Car>(*car);
}

// ---- ParkingSpaceManager ----

ParkingSpaceManager::ParkingSpaceManager(const ParkingSpaceManager& other)
    : Singleton(other),
      IZorUpgradeObject(),
      parkingSpacePos(other.parkingSpacePos),
      unlockObserveKey(other.unlockObserveKey),
      id(other.id),
      carType(other.carType),
      visitFlag(other.visitFlag),
      arrow(other.arrow),
      ps(other.ps),
      reBuildeffect(other.reBuildeffect),
      floor0(other.floor0),
      floor1(other.floor1),
      changeFloorCarLevel(other.changeFloorCarLevel),
      flag(other.flag),
      flagSprites(other.flagSprites) {}

// Builds an area's own skill key: "StaffCountArea" in the area with id 2 becomes
// "StaffCountArea2".
std::string ParkingSpaceManager::AreaSkill(std::string_view prefix) const {
  return fmt::format("{}{}", prefix, id);
}

// Counts the patrollers still alive who have reached the zone; those on their way there are left
// out. Without the hook nobody counts.
int ParkingSpaceManager::patrolPersonCount() const {
  if (!YardHooks::reachedPatrolZone) return 0;
  return static_cast<int>(std::count_if(patrolPersons.begin(), patrolPersons.end(), [](const Ref<Person>& p) {
    return p && YardHooks::reachedPatrolZone(p);
  }));
}

// The level is read once and then kept in `m_SalesManCount`. An unknown level returns 0 without
// being kept, so a later call asks again.
int ParkingSpaceManager::salesManCount() {
  if (!m_SalesManCount) {
    const double level = CurrentLevel(AreaSkill("StaffCountArea"));
    if (level < 0) return 0;
    m_SalesManCount = AsCount(level);
  }
  return *m_SalesManCount;
}

// Visitors lower the weight as long as they are fewer than the cars. With 5 spaces, 4 cars and 2
// visitors it is (5 - 2) * 10 = 30; with 4 visitors nothing is taken off and it is 50.
int ParkingSpaceManager::weight() const {
  return (m_CurrentPsCount - (m_VisiterCount < m_NotAvaliableCount ? m_VisiterCount : 0)) * 10;
}

// The area's count and the shared total move together, and both move before the two checks so that
// these judge the new state. CarOut mirrors this step for step.
void ParkingSpaceManager::CarIn() {
  ++m_NotAvaliableCount;
  ++TotalNotAvailableCount;
  VisitFlagUpdate();
  PatrolCheck();
}
void ParkingSpaceManager::CarOut() {
  --m_NotAvaliableCount;
  --TotalNotAvailableCount;
  VisitFlagUpdate();
  PatrolCheck();
}
void ParkingSpaceManager::PersonIn() {
  ++m_VisiterCount;
  VisitFlagUpdate();
  PatrolCheck();
}
void ParkingSpaceManager::PersonOut() {
  --m_VisiterCount;
  --m_BuyerCount;
  VisitFlagUpdate();
  PatrolCheck();
}

// VisitFlags holds the bits of all areas, so only this area's own may change. With a `visitFlag`
// of 4, a mask of 1 becomes 5 when visits open and goes back to 1 when they close. The casts are
// there because the bit operators work in int.
void ParkingSpaceManager::VisitFlagUpdate() {
  if (canVisit()) {
    VisitFlags = static_cast<std::uint16_t>(VisitFlags | visitFlag);
  } else {
    VisitFlags = static_cast<std::uint16_t>(VisitFlags & ~visitFlag);
  }
}

void ParkingSpaceManager::PatrolCheck() {
  // Patrollers that died meanwhile are dropped, so that the first one is a live customer.
  while (!patrolPersons.empty() && !patrolPersons.front()) patrolPersons.pop_front();
  // One call sends at most one patroller; the next has to wait for another change of the counts.
  if (!canVisit() || patrolPersons.empty() || !YardHooks::stopPatrolAndVisit) return;
  // Stopping the patrol takes him off the list; the copy keeps him while he is handed on.
  const Ref<Person> first = patrolPersons.front();
  YardHooks::stopPatrolAndVisit(first);
}

void ParkingSpaceManager::AddPartrolPerson(const Ref<Person>& person) { patrolPersons.push_back(person); }
void ParkingSpaceManager::RemovePartrolPerson(const Ref<Person>& person) {
  // Compares tokens and removes the first match. A person who is not on the list is ignored.
  const auto found = std::find_if(patrolPersons.begin(), patrolPersons.end(),
                                  [&](const Ref<Person>& p) { return p.token() == person.token(); });
  if (found != patrolPersons.end()) patrolPersons.erase(found);
}

// Takes the first free space in list order. Spaces that are not shown are passed over, so no car
// is sent to one that is hidden at the moment.
ParkingSpace* ParkingSpaceManager::ChooseCarSpace() const {
  if (!IsUnlocked()) return nullptr;
  for (const auto& ref : parkingSpaces) {
    ParkingSpace* space = ref.TryGet();
    if (space && !space->hasCar && space->object().activeInHierarchy()) return space;
  }
  return nullptr;
}
// `isEndPoint` marks a car standing in its space. Spaces whose buyer is waiting or talking are
// skipped here, whereas ChooseHasCarSpaceAll accepts them.
ParkingSpace* ParkingSpaceManager::ChooseHasCarSpace() const {
  if (!IsUnlocked()) return nullptr;
  for (const auto& ref : parkingSpaces) {
    ParkingSpace* space = ref.TryGet();
    if (space && space->isEndPoint && !space->waitToBuy()) return space;
  }
  return nullptr;
}
ParkingSpace* ParkingSpaceManager::ChooseHasCarSpaceAll() const {
  if (!IsUnlocked()) return nullptr;
  for (const auto& ref : parkingSpaces) {
    ParkingSpace* space = ref.TryGet();
    if (space && space->isEndPoint) return space;
  }
  return nullptr;
}
// Returns up to `count` spaces with a standing car and no buyer, in list order. The result can be
// shorter, and a count of 0 or less gives none.
std::vector<ParkingSpace*> ParkingSpaceManager::ChooseCanVisitCarSpace(int count) const {
  std::vector<ParkingSpace*> chosen;
  for (const auto& ref : parkingSpaces) {
    if (static_cast<int>(chosen.size()) >= count) break;
    ParkingSpace* space = ref.TryGet();
    if (space && space->isEndPoint && !space->hasBuyer()) chosen.push_back(space);
  }
  return chosen;
}

// Cars of this type still without a space are treated as if they had one already. With 10 spaces,
// 6 taken and 2 cars on the way, 2 are left. The floor of 0 matters when fewer spaces are allowed
// than are in use.
int ParkingSpaceManager::QueryParkingSpaceNum() const {
  int onTheirWay = 0;
  if (const CarSpawners* arrivals = CarSpawners::instance()) {
    for (const auto& car : arrivals->noParkSpaceCars)
      if (const Car* c = car.TryGet(); c && c->carType == carType) ++onTheirWay;
  }
  return std::max(0, m_MaxParkingSpaceCount - m_NotAvaliableCount - onTheirWay);
}
// Leaves out the cars on the way, so the same area reports 4.
int ParkingSpaceManager::QueryParkingSpaceNumNoRoad() const {
  return std::max(0, m_MaxParkingSpaceCount - m_NotAvaliableCount);
}

// An unknown level is -1 and so counts as locked.
bool ParkingSpaceManager::IsUnlocked() const { return CurrentLevel(unlockObserveKey) > 0; }

// A locked area has room for no cars, whatever its table says.
void ParkingSpaceManager::UnlockedProcess() {
  m_MaxParkingSpaceCount = IsUnlocked() ? AsCount(CurrentValue(AreaSkill("ParkingSpacePriceArea"))) : 0;
}

void ParkingSpaceManager::ShowFloor(std::shared_ptr<BoolPersistentProperty> alreadyShow) {
  const int r = std::clamp(AsCount(CurrentValue(AreaSkill("ResetNumArea"))), 0, 3);
  // The sum starts at -1: levels 3, 2, 1 and 4 give 9. Unknown levels are raised to 0 so that they
  // do not pull the total down.
  double t = -1;
  for (std::string_view skill : kFloorSkills) t += std::max(0.0, CurrentLevel(AreaSkill(skill)));
  t = std::max(0.0, t);
  if (t >= changeFloorCarLevel) {
    // Drops a routine still waiting from an earlier change, so that two do not run side by side
    // and the newest flag index is the one shown.
    if (showParticleAfterClosePanel) {
      StopRoutine(showParticleAfterClosePanel);
      showParticleAfterClosePanel = 0;
    }
    // A null property, as FakeStart passes, or one already true shows the upgraded floor at once
    // and without the effect.
    if (!alreadyShow || alreadyShow->Value()) {
      ShowFloor(true, r);
    } else {
      // The lambda captures nothing and takes what it needs as parameters. Parameters are kept in
      // the coroutine's frame, while captures would be gone with the temporary lambda at the first
      // wait.
      showParticleAfterClosePanel = StartRoutine(
          [](ParkingSpaceManager& self, std::shared_ptr<BoolPersistentProperty> shown, int floor) -> Routine {
            // The old floor stays until no panel is open, so the player sees the effect and the
            // change together.
            co_await WaitUntil([] { return Panel::top() == nullptr; });
            Play(self.ps);
            // Remembers that the effect has played, so later calls take the direct branch above.
            shown->SetValue(true);
            self.ShowFloor(true, floor);
            // The routine is about to end, so a later ShowFloor must not try to stop it.
            self.showParticleAfterClosePanel = 0;
          }(*this, alreadyShow, r));
    }
  } else {
    ShowFloor(false, r);
  }
  // Takes the request back. The observer in FakeStart acts on true alone, so this does not lead
  // into ShowFloor again.
  if (auto changed = ObservableProperty<bool>::GetGlobal("changeCarLevel")) changed->SetValue(false);
}

void ParkingSpaceManager::ShowFloor(bool showFloor1, int flagIndex) {
  // Both sets are hidden first, so that a change of set or of index leaves no old floor showing.
  for (const auto& floor : floor0) Activate(floor, false);
  for (const auto& floor : floor1) Activate(floor, false);
  const auto r = static_cast<std::size_t>(std::clamp(flagIndex, 0, 3));
  Activate(showFloor1 ? floor1[r] : floor0[r], true);
}

void ParkingSpaceManager::ShowFlag() {
  // The value counts from 1 and the sprites from 0: a value of 2 shows sprite 1. At 0 the index is
  // -1, no sprite matches, and the flag itself is hidden. The cast of `i` keeps that comparison
  // signed.
  const int k = AsCount(CurrentValue(AreaSkill("ResetNumArea"))) - 1;
  for (std::size_t i = 0; i < flagSprites.size(); ++i) Activate(flagSprites[i], static_cast<int>(i) == k);
  Activate(flag, k >= 0 && k < static_cast<int>(flagSprites.size()));
}

void ParkingSpaceManager::ShowReBuildEffecrt() { Play(reBuildeffect); }

void ParkingSpaceManager::CheckRedPoint() {
  NotifyEventManager* events = NotifyEventManager::instance();
  if (!events) return;
  const std::string category = AreaSkill("Area");
  // The listener holds a Ref instead of `this`, so an event that arrives after the area is gone
  // finds nothing and returns.
  const Ref<ParkingSpaceManager> self(*this);
  events->AddEventListener(NotifyEventType::RedPoint, [self, category](const EventData& event) {
    ParkingSpaceManager* area = self.TryGet();
    if (!area || event.Argument("SkillCategory") != category) return;
    // An event whose sender is not a bool leaves the arrow as it is.
    if (const bool* show = std::any_cast<bool>(&event.sender)) Activate(area->arrow, *show);
  });
}

// An area with 7 spaces drops to 3 and the shared total falls by 4; one with 2 keeps them.
// `madeSpaces_` stays, since the spaces themselves still exist and can be shown again.
void ParkingSpaceManager::ResetNum() {
  const int kept = std::min(m_CurrentPsCount, kSpacesAfterRenovation);
  TotalParkingSpaceCount -= m_CurrentPsCount - kept;
  m_CurrentPsCount = kept;
  PlaceNextIndicator();
}

void ParkingSpaceManager::SyncSpaceCount() {
  const double value = CurrentValue(AreaSkill("ParkingSpacePriceArea"));
  if (value < 0) return;
  // The skill may already allow a space that has not been made yet; UpgradeObjectSpawned counts
  // that one. With 5 made and a value of 6 this gives 5, and the spawn then raises it to 6. If the
  // spawn came first, both are 6 and nothing changes. After a renovation to 3, a value of 4 brings
  // back one space that was already made.
  const int shown = std::min(madeSpaces_, AsCount(value));
  TotalParkingSpaceCount += shown - m_CurrentPsCount;
  m_CurrentPsCount = shown;
  PlaceNextIndicator();
}

// Puts the marker one slot pitch towards negative x from the last counted space, measured from its
// centre point if it has one. With no spaces it stays where it is, and at the listing limit it is
// hidden.
void ParkingSpaceManager::PlaceNextIndicator() {
  Object* next = m_NextIndicator.TryGet();
  if (!next) return;
  const int last = m_CurrentPsCount - 1;
  if (last >= 0 && last < static_cast<int>(parkingSpaces.size())) {
    if (ParkingSpace* space = parkingSpaces[static_cast<std::size_t>(last)].TryGet()) {
      const Object* centre = space->centerPoint.TryGet();
      const Vec3 from = centre ? centre->transform().position() : space->transform().position();
      next->transform().SetPosition(from - Vec3{kSlotPitch, 0, 0});
    }
  }
  next->SetActive(m_CurrentPsCount < kMaxListedSpaces);
}

void ParkingSpaceManager::UpgradeObjectSpawned(ZorUpgradeObject&, Object& obj) {
  // The number made so far serves as the new space's index and as part of its stored key. It is
  // not lowered by a renovation, so two spaces never share a key, and a space finds its car again
  // as long as the order of making stays the same.
  const int k = madeSpaces_;
  if (k < static_cast<int>(parkingSpacePos.size())) {
    if (Object* slot = parkingSpacePos[static_cast<std::size_t>(k)].TryGet())
      obj.transform().SetPosition(slot->transform().position());
  }
  if (ParkingSpace* space = obj.Get<ParkingSpace>()) {
    space->parkingSpaceManager = Ref<ParkingSpaceManager>(*this);
    space->index = k;
    space->carType = carType;
    space->carId =
        GlobalPersistent<IntPersistentProperty>(fmt::format("parkingSpaceCarId{}{}", KeyName(carType), k), 0);
    // A space past the limit is counted below but not listed, so the Choose methods do not return
    // it.
    if (static_cast<int>(parkingSpaces.size()) < kMaxListedSpaces) parkingSpaces.emplace_back(*space);
  } else {
    LogError("The space made for area {} has no parking space on it", id);
  }
  ++madeSpaces_;
  ++m_CurrentPsCount;
  ++TotalParkingSpaceCount;
  PlaceNextIndicator();
}

void ParkingSpaceManager::Listen(std::string_view skill, std::function<void()> onChange) {
  Listen(ObservableProperty<double>::GetGlobal(skill), std::move(onChange));
}
void ParkingSpaceManager::Listen(const std::shared_ptr<ObservableProperty<double>>& property,
                                 std::function<void()> onChange) {
  // A skill with no registered property gets no listener.
  if (!property) return;
  const ListenerId listener =
      property->AddObserver(this, [change = std::move(onChange)](const double&) { change(); });
  // Noted so that OnDestroy can take the listener off again.
  listeners_.push_back({property, listener});
}

void ParkingSpaceManager::Awake() { FakeAwake(); }
void ParkingSpaceManager::Start() { FakeStart(); }

void ParkingSpaceManager::FakeAwake() {
  // May be called ahead of the engine's own Awake; the second call does nothing, so spaces already
  // listed are not cleared.
  if (awoken_) return;
  awoken_ = true;
  // The upgrade object that makes the spaces reads the skill registry and shows spaces again; the yard
  // is the first to need both.
  if (!UpgradeObjectHooks::gameDataValue) {
    UpgradeObjectHooks::gameDataValue = [](std::string_view skill, int index) {
      GameData* data = Data();
      return data ? data->GetGameDataValue(skill, index) : -1.0;
    };
  }
  if (!UpgradeObjectHooks::isParkingSpace)
    UpgradeObjectHooks::isParkingSpace = [](const Object& o) { return o.Get<ParkingSpace>() != nullptr; };
  parkingSpaces.clear();
  // From here on new spaces arrive in UpgradeObjectSpawned, which is why the list is cleared
  // beforehand.
  if (auto* upgrade = object().Get<ZorUpgradeObject>()) upgrade->SetReceiver(*this);
  Activate(arrow, false);
  m_NextIndicator = Ref<Object>(object().Find("Next"));
  Activate(m_NextIndicator, true);
  alreadyShowFloorEffect =
      GlobalPersistent<BoolPersistentProperty>(AreaSkill("alreadyShowFloorEffect"), false);
}

void ParkingSpaceManager::FakeStart() {
  // A second run would add every listener twice.
  if (started_) return;
  started_ = true;
  UnlockedProcess();
  Listen(unlockObserveKey, [this] { UnlockedProcess(); });
  // The limit is renewed and then the shown spaces are brought in line, since this skill moves
  // both.
  Listen(AreaSkill("ParkingSpacePriceArea"), [this] {
    UnlockedProcess();
    SyncSpaceCount();
  });
  // The complement within 16 bits: a flag of 4 gives 0xFFFB.
  visitFlagRev = static_cast<std::uint16_t>(~visitFlag);
  // Passing null shows the right floor straight away at start, without waiting for panels or
  // playing the effect.
  ShowFloor(nullptr);
  for (std::string_view skill : kFloorSkills)
    Listen(AreaSkill(skill), [this] { ShowFloor(alreadyShowFloorEffect); });
  if (auto changed = ObservableProperty<bool>::GetGlobal("changeCarLevel")) {
    const Ref<ParkingSpaceManager> self(*this);
    changed->AddObserver(this, [self](const bool& now) {
      if (ParkingSpaceManager* area = self.TryGet(); area && now)
        area->ShowFloor(area->alreadyShowFloorEffect);
    });
  }
  ShowFlag();
  Listen(AreaSkill("ResetNumArea"), [this] { ShowFlag(); });
  CheckRedPoint();
}

// The callbacks hold a bare `this`, so they must be removed before the area goes. A property that
// no longer exists has nothing to remove.
void ParkingSpaceManager::OnDestroy() {
  for (const auto& [weak, listener] : listeners_)
    if (auto property = weak.lock()) property->RemoveObserver(listener);
  listeners_.clear();
}

// ---- ParkingSpaceBoard ----

std::string ParkingSpaceBoard::Text() const {
  // Cars parked in all areas over the spaces of the unlocked ones, such as "7/12".
  return fmt::format("{}/{}", ParkingSpaceManager::TotalNotAvailableCount, m_CurPsCount);
}

void ParkingSpaceBoard::Refresh() {
  // Looked up on first use and kept. The class name is qualified because the board's own Text
  // method hides it.
  if (!infoText) infoText = Ref<tarnbury::Text>(object().GetInChildren<tarnbury::Text>(true));
  if (tarnbury::Text* text = infoText.TryGet()) text->SetText(Text());
}

// Pairs the two lists by index and ignores keys without a partner. Unlock levels of 1, 0 and 2
// with values of 3, 5 and 4 give 7, as the second area is locked.
void ParkingSpaceBoard::Recount() {
  m_CurPsCount = 0;
  const std::size_t n = std::min(dataKeys.size(), unlockKeys.size());
  for (std::size_t i = 0; i < n; ++i)
    if (CurrentLevel(unlockKeys[i]) > 0) m_CurPsCount += AsCount(CurrentValue(dataKeys[i]));
}

void ParkingSpaceBoard::Start() {
  // The count is summed again on every change of an area's lock or spaces, rather than stepped by one, so
  // that a renovation, which takes spaces away, lowers it too.
  const std::size_t n = std::min(dataKeys.size(), unlockKeys.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Both keys matter: unlocking an area adds its spaces, and an upgrade or renovation changes
    // their number.
    for (const std::string& key : {unlockKeys[i], dataKeys[i]}) {
      if (auto level = ObservableProperty<double>::GetGlobal(key)) {
        listeners_.emplace_back(level, level->AddObserver(this, [this](const double&) {
          Recount();
          Refresh();
        }));
      }
    }
  }
  Recount();
  Refresh();
  // The number of parked cars is a plain static that tells nobody when it changes, so the text is
  // refreshed on a timer besides the listeners.
  StartRoutine([](ParkingSpaceBoard& self) -> Routine {
    for (;;) {
      co_await Wait(kBoardRefreshSeconds);
      self.Refresh();
    }
  }(*this));
  LogError("Cur Ps Count ................ {}", m_CurPsCount);
}

// Takes off the listeners, which would otherwise call into a board that is gone.
void ParkingSpaceBoard::OnDestroy() {
  for (const auto& [weak, listener] : listeners_)
    if (auto property = weak.lock()) property->RemoveObserver(listener);
  listeners_.clear();
}

}  // namespace tarnbury
