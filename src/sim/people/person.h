// The yard's customers: a customer's visit from arrival to sale or departure with the counters he moves,
// the spawner that sends them at the skill's interval, the bus batches and the exit collector.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "core/properties/observable_property.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "util/pool/pool_manager.h"

namespace tarnbury {

class GameData;
class ParkingSpace;
class ParkingSpaceManager;
class ParkingSpaceManagers;
class PersonAnimation;
class PersonMove;
class PersonPatrol;
enum class PersonAnimationType : std::int32_t;

enum class PersonState : std::int32_t {
  MoveToParkingSpace = 0,
  Patrol = 1,
  Wait = 2,
  Talk = 3,
  Leave = 4,
  MoveTo = 5,
  None = 6,
};

class Person : public Component {
 public:
  // Seconds a customer waits at a car for a salesman.
  static constexpr float kWaitTime = 20;
  // Seconds between two cars of one visit.
  static constexpr double kBetweenVisits = 2;
  // The tag of a customer's object, which the exit collector looks for.
  static constexpr const char* kTag = "Person";

  PersonState state = PersonState::None;
  float patrolTime = 5;
  int salesmanId = -1;
  float nextCheckEmoticon = 0;

  ParkingSpaceManager* psMgr() const;
  const std::vector<Ref<ParkingSpace>>& visitList() const { return m_Ps; }
  bool holdsVisitor() const { return holdsVisitor_; }
  bool holdsBuyer() const { return holdsBuyer_; }
  bool waiting() const { return m_WaitTimer.active(); }

  bool active() const;
  void SetActive(bool active);

  void Run();
  void Run(ParkingSpaceManager& area);
  void Run(Vec3 position, std::function<void()> complete);
  void GoToParkingSpace();
  void Patrol();
  void StopPatrol();
  void Talk();
  // The salesman who had taken him is gone: he waits again for another, with a fresh wait.
  void WaitAgain();
  void Leave();
  void Hiden();
  void DestoryPerson();
  void Reset();
  void LookAt(const Transform& target);
  void MoveEnd();
  void PlayAnimation(PersonAnimationType type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  Routine WalkRoutine();
  // Gives back everything the current visit holds, each part once: the reservation, the visitor and buyer
  // counts and the wait timer; leaves him in his area's lists.
  void ReleaseVisit();
  void StartWaitTimer();
  void WalkTo(Vec3 point);

  Ref<PersonMove> m_Move;
  Ref<PersonPatrol> m_Patrol;
  Ref<PersonAnimation> m_Animation;
  Ref<ParkingSpaceManager> psMgr_;
  TimerHandle m_WaitTimer;
  std::vector<Ref<ParkingSpace>> m_Ps;
  int m_VisitCount = 0;
  bool m_VisitFinish = false;
  RoutineHandle walkRoutine_ = 0;
  std::function<void()> m_MoveComplete;
  bool holdsVisitor_ = false;
  bool holdsBuyer_ = false;
};

// Tells the yard how to read and move its customers.
void HookPeopleIntoYard();

// The customers' pool: one sub-pool per look.
class PersonPool : public SamplePool::PoolManager<PersonPool> {};

class PersonSpawner : public Component {
 public:
  static inline PersonSpawner* instance = nullptr;

  std::string m_UpgradeName = "CustomerCome";
  float spawnInterval = 3;
  // Regular arrivals pause at this many customers in the yard.
  int maxPersonCount = 1;
  float m_WaveRate = 0.2f;
  // Patrolling customers fill the yard at start.
  bool startBurst = true;

  int CurPersonCount() const { return m_CurPersonCount; }
  void SetCurPersonCount(int count);
  std::pair<float, float> spawnTimeRange() const { return m_SpawnTimeRange; }
  bool timerPaused() const { return m_SpawnTimer.paused(); }
  const std::vector<std::string>& poolNames() const { return m_PersonPoolNames; }

  // Takes a customer of the next look; none when the pool has none to give.
  Person* SpawnPerson(Vec3 position, Quat rotation);
  void SpawnNewOne();
  // Gives a customer back to the pool; one that is already back is not counted again.
  void Recycle(Object& object);
  void InitSpawnDuration();
  void SetSpawnDuration(float seconds);
  TimerHandle CreateSpawnTimer(float seconds);
  void TimeOut();
  Routine RandomSpawn();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  TimerHandle m_SpawnTimer;
  Ref<PersonPool> m_PersonPool;
  std::vector<std::string> m_PersonPoolNames;
  std::vector<std::string> m_PersonPoolNamesTemp;
  std::pair<float, float> m_SpawnTimeRange{};
  int m_CurPersonCount = 0;
  ListenerId levelListener_ = 0;
  std::weak_ptr<ObservableProperty<double>> levelProperty_;
};

// On the bus: brings a batch of customers over a short time.
class ExtraPersonSpawner : public Component {
 public:
  // The bus's customers patrol this long.
  static constexpr float kPatrolTime = 20;
  float totalSpawnTime = 1.25f;

  float spawnInterval() const { return m_SpawnInterval; }
  int spawned() const { return m_CurSpawnCount; }

  void Launch(int amount, std::function<void()> complete);

 private:
  void SpawnOne();

  float m_SpawnInterval = 0;
  int m_SpawnAmount = 0;
  int m_CurSpawnCount = 0;
  TimerHandle m_SpawnTimer;
  std::function<void()> m_OnComplete;
};

// At the yard's exit: takes departing customers back into the pool.
class PersonCollect : public Component, public TriggerListener {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tarnbury
