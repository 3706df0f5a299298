/*
 * Moves a customer's figure and keeps the patrol points. PersonMove walks to a destination and
 * raises Arrived; PersonPatrol answers by sending the figure on, first to the zone's gate, then
 * from point to point, then out through the gate to the leave point, where the customer is given
 * back. The points live in statics shared by the whole yard, and PatrolPoints fills them as areas
 * open. PersonAnimation switches the animator between idle and walk.
 */
#include "sim/people/person_move.h"

#include <algorithm>

#include "engine/motion/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/data/game_data.h"
#include "sim/people/people_hooks.h"
#include "sim/people/person.h"
#include "sim/yard/parking_space.h"

namespace tarnbury {

namespace {
std::map<CarType, std::vector<Ref<Object>>>& PointMap() {
  static std::map<CarType, std::vector<Ref<Object>>> points;
  return points;
}
Ref<Object>& LeaveTrans() {
  static Ref<Object> leave;
  return leave;
}
}  // namespace

NavAgent* PersonMove::agent() const { return m_Agnet.TryGet(); }

void PersonMove::Awake() {
  if (auto* found = object().Get<NavAgent>()) {
    m_Agnet = Ref<NavAgent>(*found);
    const float s = found->speed;
    // A speed of 5 with waveRate 0.3 gives 3.5 to 6.5, and after kSpeedBoost a walk runs at 4.2 to
    // 7.8.
    m_SpeedRange = {s - s * waveRate, s + s * waveRate};
  }
}

void PersonMove::OnEnable() {
  // An enabled agent counts as walking in Update, so a figure fresh from the pool could otherwise
  // report arrival at an old destination.
  if (auto* a = agent()) a->SetEnabled(false);
}

void PersonMove::SetDestination(Vec3 point) {
  m_Dest = point;
  m_IsMove = true;
  if (auto* a = agent()) {
    a->speed = engine().random().Range(m_SpeedRange.first, m_SpeedRange.second) * kSpeedBoost;
    a->SetEnabled(true);
    a->SetDestination(point);
  }
}

void PersonMove::Update() {
  auto* a = agent();
  if (a ? !a->enabled() : !m_IsMove) return;
  if (!a) {
    // A figure without an agent walks straight, as over open ground.
    const Vec3 to = m_Dest - transform().position();
    const float length = glm::length(to);
    const float step = kStraightWalkSpeed * static_cast<float>(engine().time().deltaTime);
    // Guards the division; the step is capped at the remaining length so he cannot overshoot.
    if (length > 1e-5f)
      transform().SetPosition(transform().position() + to * (std::min(step, length) / length));
  }
  if (glm::distance(transform().position(), m_Dest) < kArriveDistance) {
    // Stop comes before the event because handlers such as PersonPatrol::MoveEnd set the next
    // destination, which a later Stop would cancel.
    Stop();
    Arrived.Invoke();
  }
}

void PersonMove::Stop() {
  m_IsMove = false;
  if (auto* a = agent()) a->SetEnabled(false);
}

std::map<CarType, std::vector<Ref<Object>>>& PatrolPoints::Points() { return PointMap(); }

Vec3 PatrolPoints::LeavePoint() {
  const Ref<Object>& leave = LeaveTrans();
  return leave ? leave->transform().position() : Vec3{};
}

Vec3 PatrolPoints::GetRandomPoint(CarType type) {
  const auto* points = GetPoints(type);
  if (!points || points->empty()) return LeavePoint();
  auto& random = Engine::Current().random();
  const Ref<Object>& point = (*points)[random.Below(points->size())];
  return point ? point->transform().position() : LeavePoint();
}

Vec3 PatrolPoints::GetRandomPoint() {
  auto& map = PointMap();
  if (map.empty()) return Vec3{};
  auto it = map.begin();
  std::advance(it, static_cast<long>(Engine::Current().random().Below(map.size())));
  return GetRandomPoint(it->first);
}

// An area whose container was missing has an empty list here, so callers test for null and for
// empty.
const std::vector<Ref<Object>>* PatrolPoints::GetPoints(CarType type) {
  auto found = PointMap().find(type);
  return found == PointMap().end() ? nullptr : &found->second;
}

Vec3 PatrolPoints::Gate(CarType type) {
  const auto* points = GetPoints(type);
  if (!points || points->empty() || !points->back()) return LeavePoint();
  return points->back()->transform().position();
}

void PatrolPoints::ClearStatics() {
  PointMap().clear();
  LeaveTrans().Reset();
}

void PatrolPoints::Awake() {
  if (Object* leave = object().Find("LeavePoint")) LeaveTrans() = Ref<Object>(*leave);
}

void PatrolPoints::Start() { Init(); }

void PatrolPoints::Init() {
  for (const PatrolInfo& info : patrolInfos) {
    GameData* data = GameData::instance();
    if (data && data->GetGameDataCurrentLevel(info.observerKey) > 0) {
      AddPointToPoints(info);
    } else {
      InitObserver(info);
    }
  }
}

void PatrolPoints::AddPointToPoints(const PatrolInfo& info) {
  auto& list = PointMap()[info.Type];
  if (!info.container) return;
  for (int i = 0; i < info.container->childCount(); ++i)
    list.push_back(Ref<Object>(*info.container->child(i)));
}

void PatrolPoints::InitObserver(const PatrolInfo& info) {
  auto property = ObservableProperty<double>::GetGlobal(info.observerKey);
  if (!property) return;
  // The info is captured by copy, because the observer outlives the loop that passed it in.
  const ListenerId id = property->AddObserver(this, [this, info](const double&) { AddPointToPoints(info); });
  listeners_.push_back({property, id});
}

void PatrolPoints::OnDestroy() {
  for (auto& [weak, id] : listeners_)
    if (auto property = weak.lock()) property->RemoveObserver(id);
  listeners_.clear();
  // The statics are cleared only if the leave point is still this object's; a newer scene may have
  // filled them already.
  if (LeaveTrans().TryGet() == object().Find("LeavePoint")) ClearStatics();
}

void PersonPatrol::Awake() {
  if (auto* move = object().Get<PersonMove>()) {
    m_Move = Ref<PersonMove>(*move);
    move->Arrived.Subscribe(this, [this] { MoveEnd(); });
  }
  if (auto* person = object().Get<Person>()) m_Person = Ref<Person>(*person);
}

void PersonPatrol::OnEnable() {
  leaveRoutine_ = 0;
  isInAreal_ = false;
}

void PersonPatrol::OnDisable() { RemovePartrol(); }

void PersonPatrol::StartPatrol(float seconds) {
  m_IsLeave = false;
  patrolTime = seconds;
  if (m_Person && m_Person->psMgr()) m_Person->psMgr()->AddPartrolPerson(m_Person);
  Patrol();
}

void PersonPatrol::Patrol() {
  if (!m_Person || !m_Move) return;
  ParkingSpaceManager* area = m_Person->psMgr();
  if (!area) return;
  // Until he has reached the gate the target is the gate itself; after that, random points of the
  // zone.
  m_Move->SetDestination(isInAreal_ ? PatrolPoints::GetRandomPoint(area->carType)
                                    : PatrolPoints::Gate(area->carType));
}

// While leaving, the arrival at the gate sends him to the leave point, and the arrival there gives
// him back. Otherwise the first arrival marks him as inside the zone.
void PersonPatrol::MoveEnd() {
  if (!m_Person || m_Person->state != PersonState::Patrol) return;
  if (m_IsLeave) {
    if (glm::distance(transform().position(), PatrolPoints::LeavePoint()) < PersonMove::kArriveDistance) {
      m_Person->DestoryPerson();
      return;
    }
    m_Move->SetDestination(PatrolPoints::LeavePoint());
    return;
  }
  isInAreal_ = true;
  // Every patrol ends: a customer called to a car and then sent to patrol again gets a new leave time.
  if (leaveRoutine_ == 0) {
    // The object is passed as a parameter, not captured: a coroutine copies its parameters into
    // its frame, while the captures of this temporary lambda would be gone after the statement.
    // The time counts from the gate, so the walk there does not shorten the patrol.
    leaveRoutine_ = StartRoutine([](PersonPatrol* self) -> Routine {
      co_await Wait(self->patrolTime);
      self->leaveRoutine_ = 0;
      self->Leave();
    }(this));
  }
  Patrol();
}

void PersonPatrol::Leave() {
  m_IsLeave = true;
  RemovePartrol();
  if (m_Person && m_Person->psMgr() && m_Move)
    m_Move->SetDestination(PatrolPoints::Gate(m_Person->psMgr()->carType));
  if (PeopleHooks::showEmoticon) PeopleHooks::showEmoticon(&object(), 1, 1, PeopleHooks::leaveMoodSeconds);
}

void PersonPatrol::RemovePartrol() {
  isInAreal_ = false;
  if (m_Person && m_Person->psMgr()) m_Person->psMgr()->RemovePartrolPerson(m_Person);
}

// The leave countdown has to go too, or he would walk off while visiting a car. The state is left
// to the caller.
void PersonPatrol::StopPatrol() {
  if (leaveRoutine_ != 0) StopRoutine(leaveRoutine_);
  leaveRoutine_ = 0;
  RemovePartrol();
  if (m_Move) m_Move->Stop();
}

void PersonAnimation::Awake() {
  if (auto* found = object().GetInChildren<Animator>(true)) m_Animator = Ref<Animator>(*found);
}

void PersonAnimation::OnEnable() {
  if (m_Animator) m_Animator->SetEnabled(true);
}

void PersonAnimation::OnDisable() {
  if (m_Animator) m_Animator->SetEnabled(false);
  // Forgotten so that the next PlayAnimation after reuse sets its bool even when the type is the
  // same as before.
  m_CurAnimationType = PersonAnimationType::None;
}

void PersonAnimation::PlayAnimation(PersonAnimationType type) {
  if (type == m_CurAnimationType) return;
  // None has no bool and would map to Walk here, hence the tests below.
  auto nameOf = [](PersonAnimationType t) { return t == PersonAnimationType::Idle ? "Idle" : "Walk"; };
  if (m_Animator) {
    if (m_CurAnimationType != PersonAnimationType::None)
      m_Animator->SetBool(nameOf(m_CurAnimationType), false);
    if (type != PersonAnimationType::None) m_Animator->SetBool(nameOf(type), true);
  }
  m_CurAnimationType = type;
}

}  // namespace tarnbury
