// The companions on every customer that carry out what he decides: walking on the navigation mesh, the
// patrol through his area's zone, and the switch between the figure's idle and walk animations; and the
// scene's patrol points of every area with the yard's leave point.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/properties/observable_property.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "sim/cars/car_type.h"

namespace tarnbury {

class Animator;
class NavAgent;
class Person;

enum class PersonAnimationType : std::int32_t { Idle = 0, Walk = 1, None = 2 };

// Walks the customer to a point and reports the arrival.
class PersonMove : public Component {
 public:
  // Within this of the destination the walk has arrived.
  static constexpr float kArriveDistance = 0.5f;
  // Every destination is walked a little faster than the drawn speed.
  static constexpr float kSpeedBoost = 1.2f;
  // The pace of a figure that has no navigation agent.
  static constexpr float kStraightWalkSpeed = 3.5f;

  Event<> Arrived;
  float waveRate = 0.3f;

  NavAgent* agent() const;
  Vec3 destination() const { return m_Dest; }
  bool isMoving() const { return m_IsMove; }
  std::pair<float, float> speedRange() const { return m_SpeedRange; }

  void SetDestination(Vec3 point);
  void Stop();
  void Reset() { Stop(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Ref<NavAgent> m_Agnet;
  Vec3 m_Dest{};
  bool m_IsMove = false;
  std::pair<float, float> m_SpeedRange{};
};

// One area's patrol zone: the children of `container` are its points, opened by `observerKey`'s level.
struct PatrolInfo {
  CarType Type{};
  Ref<Object> container;
  std::string observerKey;
};

class PatrolPoints : public Component {
 public:
  std::vector<PatrolInfo> patrolInfos;

  // The points of each area in the order they were added; the last is the zone's gate.
  static std::map<CarType, std::vector<Ref<Object>>>& Points();
  static Vec3 LeavePoint();
  static Vec3 GetRandomPoint(CarType type);
  static Vec3 GetRandomPoint();
  static const std::vector<Ref<Object>>* GetPoints(CarType type);
  // Where a patrol enters and leaves the area's zone; the leave point when the area has no points.
  static Vec3 Gate(CarType type);
  static void ClearStatics();

  void Init();
  void AddPointToPoints(const PatrolInfo& info);
  void InitObserver(const PatrolInfo& info);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<std::pair<std::weak_ptr<ObservableProperty<double>>, ListenerId>> listeners_;
};

class PersonPatrol : public Component {
 public:
  float patrolTime = 20;

  bool isInAreal() const { return isInAreal_; }
  bool isLeaving() const { return m_IsLeave; }

  void StartPatrol(float seconds);
  void Patrol();
  void StopPatrol();
  void Leave();
  void RemovePartrol();
  void MoveEnd();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<PersonMove> m_Move;
  Ref<Person> m_Person;
  bool m_IsLeave = false;
  bool isInAreal_ = false;
  RoutineHandle leaveRoutine_ = 0;
};

class PersonAnimation : public Component {
 public:
  PersonAnimationType current() const { return m_CurAnimationType; }
  void PlayAnimation(PersonAnimationType type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Animator> m_Animator;
  PersonAnimationType m_CurAnimationType = PersonAnimationType::None;
};

}  // namespace tarnbury
