// The yard's parking spaces and the area that owns a row of them: which car stands where (kept across
// starts), the counters the customer and salesman logic runs on, the shared mask of areas with an
// unreserved parked car, and the area's floor and flag by its upgrades and renovations.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "core/singleton.h"
#include "engine/motion/path.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/timers.h"
#include "sim/cars/car_type.h"
#include "util/zor_upgrade_object.h"

namespace tarnbury {

class Car;
class Person;
class ParkingSpace;
class ParkingSpaceManager;
class ParticleSystem;
class Text;

// The yard's number of areas, one per car type.
inline constexpr int kAreaCount = kCarTypeCount;
// The most spaces an area lists; a space made past it is counted but not listed.
inline constexpr int kMaxListedSpaces = 10;
// Distance between neighbouring slots of an area's row, along -X.
inline constexpr float kSlotPitch = 5.1f;

// What the yard asks of the cars and customers, filled in by the layers that own them when a game starts;
// the yard's tests fill them with small stand-ins. ResetCoreState empties them.
struct YardHooks {
  // A waiting or talking customer: one who holds his car and counts as a buyer.
  static inline std::function<bool(const Ref<Person>&)> isWaitingOrTalking;
  // A patrolling customer of the area stops patrolling and walks to a car of it.
  static inline std::function<void(const Ref<Person>&)> stopPatrolAndVisit;
  // Whether a patrolling customer has reached the patrol zone.
  static inline std::function<bool(const Ref<Person>&)> reachedPatrolZone;
  // Stands in for making the stored car of `space` from its catalog template; none when it cannot be had.
  static inline std::function<Ref<Car>(ParkingSpace& space, int carId)> restoreCar;
  // Stands in for counting one more parked car into the game state's total.
  static inline std::function<void()> parkedCarRestored;
};

// One space of an area's row, made by the area's upgrade object.
class ParkingSpace : public Component {
 public:
  std::string wayPointsName = "WayIn";
  std::string outWayPointsName = "WayOut";
  // Children of "WayIn": the car drives in along them and stands at the last.
  std::vector<Ref<Object>> m_WayPoints;
  // Where a customer stands to look at the car.
  Ref<Object> visitPoint;
  std::vector<Ref<Object>> out_WayPoints;
  Ref<Car> currentCar;
  // A car is assigned, from the moment a bought car sets off for the space until it is unlinked.
  bool hasCar = false;
  // The assigned car is in place: on its final approach, parked or restored. Only these can be visited,
  // sold or taken.
  bool isEndPoint = false;
  // The customer who reserved the car.
  Ref<Person> buyer;
  std::shared_ptr<const Path> pm;
  std::shared_ptr<const Path> outPathManger;
  Ref<Object> centerPoint;
  int index = 0;
  // The catalog id of the car standing here, 0 for none; "parkingSpaceCarId" + type name + index.
  std::shared_ptr<IntPersistentProperty> carId;
  CarType carType{};
  Ref<ParkingSpaceManager> parkingSpaceManager;

  bool hasBuyer() const { return static_cast<bool>(buyer); }
  bool waitToBuy() const;
  // Restores the stored car in place; none when nothing could be made.
  Ref<Car> CreateCar(int id);
  // Points of the waypoint lists, in world space.
  std::vector<Vec3> WayInPoints() const;
  std::vector<Vec3> WayOutPoints() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The stored car from its catalog template, in place on this space with its flames.
  Ref<Car> MakeStoredCar(int id);
};

// The service road's spaces: a space like any other.
class TrucksParkingSpace : public ParkingSpace {};

// The areas' spaces come from their upgrade objects; this manager adds nothing of its own.
class ParkingSpaceSpawner : public BaseManager<ParkingSpaceSpawner> {};

// One area of the yard and its row of spaces.
class ParkingSpaceManager : public Singleton<ParkingSpaceManager>, public IZorUpgradeObject {
 public:
  // Bit k: the area registered k-th has fewer visitors than parked cars.
  static inline std::uint16_t VisitFlags = 0;
  // Parked cars and made spaces of the whole yard.
  static inline int TotalNotAvailableCount = 0;
  static inline int TotalParkingSpaceCount = 0;

  std::vector<Ref<ParkingSpace>> parkingSpaces;
  // Set on the object: the slot of the k-th made space.
  std::vector<Ref<Object>> parkingSpacePos;
  // "UnlockMoneyRequiredArea{n}".
  std::string unlockObserveKey;
  // The area number 1..6.
  int id = 1;
  CarType carType{};
  // Starts at 1; the registry shifts it by the area's registration index.
  std::uint16_t visitFlag = 1;
  std::uint16_t visitFlagRev = 0;
  Ref<Object> arrow;
  Ref<Object> m_NextIndicator;
  Ref<ParticleSystem> ps;
  Ref<ParticleSystem> reBuildeffect;
  // Plain and upgraded floor by renovation count 0..3.
  std::array<Ref<Object>, 4> floor0;
  std::array<Ref<Object>, 4> floor1;
  float changeFloorCarLevel = 50;
  // The flag's looks: look k shows after renovation k + 1; hidden before the first.
  Ref<Object> flag;
  std::vector<Ref<Object>> flagSprites;
  std::list<Ref<Person>> visiters;
  std::list<Ref<Person>> patrolPersons;
  std::shared_ptr<BoolPersistentProperty> alreadyShowFloorEffect;

  ParkingSpaceManager() = default;
  ParkingSpaceManager(const ParkingSpaceManager& other);

  static bool hasParkingSpaceCanVisit() { return VisitFlags != 0; }
  bool isFull() const { return m_NotAvaliableCount >= m_MaxParkingSpaceCount; }
  bool canVisit() const { return m_VisiterCount < m_NotAvaliableCount; }
  int carCount() const { return m_NotAvaliableCount; }
  int visiterCount() const { return m_VisiterCount; }
  int BuyerCount() const { return m_BuyerCount; }
  int parkingSpaceCount() const { return m_CurrentPsCount; }
  int maxParkingSpaceCount() const { return m_MaxParkingSpaceCount; }
  // Patrolling customers who have reached the patrol zone; counted by the patrol.
  int patrolPersonCount() const;
  int totalCustomer() const { return m_BuyerCount + patrolPersonCount(); }
  int salesManCount();
  int weight() const;

  void CarIn();
  void CarOut();
  void PersonIn();
  void PersonOut();
  void BuyerIn() { ++m_BuyerCount; }
  void BuyerOut() { --m_BuyerCount; }
  void VisitFlagUpdate();
  void PatrolCheck();
  void AddPartrolPerson(const Ref<Person>& person);
  void RemovePartrolPerson(const Ref<Person>& person);

  ParkingSpace* ChooseCarSpace() const;
  ParkingSpace* ChooseHasCarSpace() const;
  ParkingSpace* ChooseHasCarSpaceAll() const;
  std::vector<ParkingSpace*> ChooseCanVisitCarSpace(int count) const;
  int QueryParkingSpaceNum() const;
  int QueryParkingSpaceNumNoRoad() const;
  bool IsUnlocked() const;
  void UnlockedProcess();

  // Picks the floor by upgrade total and renovations; `alreadyShow` is the once-only burst flag, or none
  // to show without a burst.
  void ShowFloor(std::shared_ptr<BoolPersistentProperty> alreadyShow);
  void ShowFloor(bool showFloor1, int flagIndex);
  void InitFloor() { ShowFloor(nullptr); }
  void ShowFlag();
  void ShowReBuildEffecrt();
  void CheckRedPoint();
  void Init(int areaId) { id = areaId; }
  // An area renovation keeps three spaces.
  void ResetNum();
  // Counts the made spaces up to the skill's value as this area's spaces, and the yard's total with them.
  void SyncSpaceCount();
  void PlaceNextIndicator();
  // The skill of this area: `prefix` followed by the area number.
  std::string AreaSkill(std::string_view prefix) const;

  void UpgradeObjectSpawned(ZorUpgradeObject& uo, Object& obj) override;

  // Runs the wake and start steps; the registry calls them so that areas wake after it has set their bits.
  void FakeAwake();
  void FakeStart();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Listener {
    std::weak_ptr<ObservableProperty<double>> property;
    ListenerId id = 0;
  };
  void Listen(std::string_view skill, std::function<void()> onChange);
  void Listen(const std::shared_ptr<ObservableProperty<double>>& property, std::function<void()> onChange);

  int m_MaxParkingSpaceCount = 0;
  int m_NotAvaliableCount = 0;
  int m_VisiterCount = 0;
  int m_BuyerCount = 0;
  int m_CurrentPsCount = 0;
  // Spaces the upgrade object has made; a renovation hides some of them, which then count no more.
  int madeSpaces_ = 0;
  std::optional<int> m_SalesManCount;
  RoutineHandle showParticleAfterClosePanel;
  bool awoken_ = false;
  bool started_ = false;
  std::vector<Listener> listeners_;
};

// The sign that shows parked cars of the whole yard over its count of spaces.
class ParkingSpaceBoard : public Component {
 public:
  // Index-aligned: an area's space-count skill and its unlock skill.
  std::vector<std::string> dataKeys;
  std::vector<std::string> unlockKeys;
  // The label among its children; found when first refreshed.
  Ref<tarnbury::Text> infoText;
  int curPsCount() const { return m_CurPsCount; }
  // "{parked}/{count}".
  std::string Text() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void Recount();
  int m_CurPsCount = 0;
  std::vector<std::pair<std::weak_ptr<ObservableProperty<double>>, ListenerId>> listeners_;
};

}  // namespace tarnbury
