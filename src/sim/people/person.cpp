/*
 * Drives customers from spawn to return. A timer, the start burst or a bus batch takes a figure
 * from the pool through SpawnPerson, and Run sends it to a parking space or on patrol. A walk ends
 * in MoveEnd, which picks the next step by state. Departure runs through DestoryPerson and
 * Recycle, which call each other and rely on state None to stop. Two flags record what a visit
 * holds in its area's counts, and ReleaseVisit gives back just what they show.
 */
#include "sim/people/person.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/data/game_data.h"
#include "sim/cars/car.h"
#include "sim/people/people_hooks.h"
#include "sim/people/person_move.h"
#include "sim/yard/parking_space.h"
#include "sim/yard/parking_space_managers.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {

namespace {
bool FinalGuidePassed() {
  GuideStateManager* guide = GuideStateManager::instance();
  return guide && guide->guideHavePassFinalGuideFinishDialog().Value();
}
}  // namespace

ParkingSpaceManager* Person::psMgr() const { return psMgr_.TryGet(); }

bool Person::active() const { return object().activeSelf(); }
void Person::SetActive(bool value) { object().SetActive(value); }

void Person::Awake() {
  if (auto* move = object().Get<PersonMove>()) {
    m_Move = Ref<PersonMove>(*move);
    move->Arrived.Subscribe(this, [this] { MoveEnd(); });
  }
  if (auto* patrol = object().Get<PersonPatrol>()) m_Patrol = Ref<PersonPatrol>(*patrol);
  if (auto* animation = object().Get<PersonAnimation>()) m_Animation = Ref<PersonAnimation>(*animation);
}

void Person::OnEnable() { salesmanId = -1; }

void Person::Start() { patrolTime = 10; }

void Person::PlayAnimation(PersonAnimationType type) {
  if (m_Animation) m_Animation->PlayAnimation(type);
}

void Person::WalkTo(Vec3 point) {
  PlayAnimation(PersonAnimationType::Walk);
  if (m_Move) m_Move->SetDestination(point);
}

void Person::Run() {
  ParkingSpaceManagers* registry = ParkingSpaceManagers::instance();
  ParkingSpaceManager* area = registry ? registry->GetParkingSpaceManagerByWeight() : nullptr;
  // A visit starts clean: what the pooled object carried from its last visit is not given back twice.
  state = PersonState::None;
  m_Ps.clear();
  if (!area) {
    DestoryPerson();
    return;
  }
  psMgr_ = Ref<ParkingSpaceManager>(*area);
  if (ParkingSpaceManager::VisitFlags != 0) {
    GoToParkingSpace();
  } else {
    Patrol();
  }
}

void Person::Run(ParkingSpaceManager& area) {
  state = PersonState::None;
  m_Ps.clear();
  psMgr_ = Ref<ParkingSpaceManager>(area);
  if (area.visiterCount() < area.carCount()) {
    GoToParkingSpace();
  } else {
    Patrol();
  }
}

// Sends him to a point outside the visit logic. MoveEnd calls complete on arrival and leaves the
// state at MoveTo, so the callback has to decide what he does next.
void Person::Run(Vec3 position, std::function<void()> complete) {
  state = PersonState::MoveTo;
  m_MoveComplete = std::move(complete);
  WalkTo(position);
}

void Person::GoToParkingSpace() {
  ParkingSpaceManager* area = psMgr();
  if (!area) return;
  m_Ps.clear();
  for (ParkingSpace* space : area->ChooseCanVisitCarSpace(1)) m_Ps.push_back(Ref<ParkingSpace>(*space));
  area->visiters.push_back(Ref<Person>(*this));
  // The state must be set before the routine starts, because its first step runs inside
  // StartRoutine and gives up when the state is anything else.
  state = PersonState::MoveToParkingSpace;
  if (walkRoutine_ != 0) StopRoutine(walkRoutine_);
  walkRoutine_ = 0;
  const RoutineHandle handle = StartRoutine(WalkRoutine());
  // The first step may already have ended the routine and given him back.
  if (state == PersonState::MoveToParkingSpace && m_VisitCount < static_cast<int>(m_Ps.size()))
    walkRoutine_ = handle;
}

// Works in step with MoveEnd, which raises m_VisitFinish and m_VisitCount; this routine sees that
// on a later frame, pauses and sends him on. With one space the count goes from 0 to 1 and the
// loop ends without a pause.
Routine Person::WalkRoutine() {
  m_VisitCount = 0;
  m_VisitFinish = false;
  if (m_Ps.empty()) {
    psMgr()->visiters.remove(Ref<Person>(*this));
    DestoryPerson();
    co_return;
  }
  ParkingSpaceManager* area = psMgr();
  if (m_Ps.back()) m_Ps.back()->buyer = Ref<Person>(*this);
  // Set before PersonIn, which may send him elsewhere: a ReleaseVisit made from inside it then
  // finds the count to give back.
  holdsVisitor_ = true;
  area->PersonIn();
  if (state != PersonState::MoveToParkingSpace) co_return;  // sent elsewhere from inside the count change
  // A missing space or visit point yields his own position, so he arrives where he stands and the
  // visit goes on.
  auto visitPoint = [this](int i) {
    const Ref<ParkingSpace>& space = m_Ps[static_cast<std::size_t>(i)];
    return space && space->visitPoint ? space->visitPoint->transform().position() : transform().position();
  };
  WalkTo(visitPoint(m_VisitCount));
  while (m_VisitCount < static_cast<int>(m_Ps.size())) {
    co_await NextFrame();
    // The count is tested again because the last arrival raises the flag too, and visitPoint would
    // then read past the end of m_Ps.
    if (m_VisitFinish && m_VisitCount < static_cast<int>(m_Ps.size())) {
      co_await Wait(kBetweenVisits);
      m_VisitFinish = false;
      WalkTo(visitPoint(m_VisitCount));
    }
  }
  walkRoutine_ = 0;
}

void Person::MoveEnd() {
  if (state == PersonState::MoveToParkingSpace) {
    if (m_VisitCount < static_cast<int>(m_Ps.size())) {
      const Ref<ParkingSpace>& space = m_Ps[static_cast<std::size_t>(m_VisitCount)];
      if (space && space->visitPoint) {
        transform().SetPosition(space->visitPoint->transform().position());
        transform().SetRotation(space->visitPoint->transform().rotation());
      }
    }
    PlayAnimation(PersonAnimationType::Idle);
    m_VisitFinish = true;
    ++m_VisitCount;
    if (m_VisitCount == static_cast<int>(m_Ps.size())) {
      state = PersonState::Wait;
      if (psMgr()) {
        psMgr()->BuyerIn();
        holdsBuyer_ = true;
      }
      nextCheckEmoticon = static_cast<float>(engine().time().time);
      StartWaitTimer();
    }
  } else if (state == PersonState::MoveTo) {
    if (m_MoveComplete) m_MoveComplete();
  } else if (state == PersonState::Leave) {
    // At the leave point: the exit collector would take him; arriving there is the same.
    DestoryPerson();
  }
}

void Person::StartWaitTimer() {
  m_WaitTimer.Cancel();
  m_WaitTimer = engine().timers().After(this, kWaitTime, [this] { Leave(); });
}

void Person::Update() {
  if (state != PersonState::Wait) return;
  const float now = static_cast<float>(engine().time().time);
  if (now < nextCheckEmoticon) return;
  const float rate = PeopleHooks::waitEmoticonRate ? PeopleHooks::waitEmoticonRate() : 0.f;
  if (engine().random().Value() <= rate && FinalGuidePassed() && PeopleHooks::showEmoticon) {
    PeopleHooks::showEmoticon(&object(), 3, -1, PeopleHooks::waitMoodSeconds);
    // With the default times a bubble shown at second 100 puts the next check at 105.05 (2 + 1.05
    // + 2), after it has closed; when none is shown the next check is at 102.
    nextCheckEmoticon =
        now + PeopleHooks::moodCheckInterval + PeopleHooks::moodAnimSeconds + PeopleHooks::waitMoodSeconds;
  } else {
    nextCheckEmoticon = now + PeopleHooks::moodCheckInterval;
  }
}

// May be called repeatedly and from inside the area's callbacks: the flags are cleared before the
// area is told, so a second call finds nothing left to give back.
void Person::ReleaseVisit() {
  m_WaitTimer.Cancel();
  // Another customer may hold the space by now, and his reservation must stay.
  if (!m_Ps.empty() && m_Ps.back() && m_Ps.back()->buyer == Ref<Person>(*this)) m_Ps.back()->buyer = nullptr;
  ParkingSpaceManager* area = psMgr();
  const bool visitor = std::exchange(holdsVisitor_, false);
  const bool buyer = std::exchange(holdsBuyer_, false);
  if (!area || (!visitor && !buyer)) return;
  if (visitor && buyer) {
    area->PersonOut();
    return;
  }
  if (buyer) area->BuyerOut();
  // Example: 3 visitors, 1 buyer, and he is still walking. BuyerIn makes 2 buyers, then PersonOut
  // takes one of each, leaving 2 visitors and the 1 real buyer.
  if (visitor) {
    // PersonOut takes a buyer too; one who never arrived holds none, so it is given back.
    area->BuyerIn();
    area->PersonOut();
  }
}

void Person::Patrol() {
  // Called off on the way to a car, he gives back his reservation. The routine has to stop too:
  // arrivals on patrol do not raise m_VisitCount, so its loop would never end.
  if (state == PersonState::MoveToParkingSpace) {
    ReleaseVisit();
    if (walkRoutine_ != 0) StopRoutine(walkRoutine_);
    walkRoutine_ = 0;
  }
  state = PersonState::Patrol;
  if (m_Patrol) m_Patrol->StartPatrol(patrolTime);
  PlayAnimation(PersonAnimationType::Walk);
}

void Person::StopPatrol() {
  if (m_Patrol) m_Patrol->StopPatrol();
}

void Person::Talk() {
  state = PersonState::Talk;
  m_WaitTimer.Cancel();
}

// Ignored in other states, so a late call cannot bring back a customer who is leaving or already
// pooled.
void Person::WaitAgain() {
  if (state != PersonState::Talk) return;
  salesmanId = -1;
  state = PersonState::Wait;
  StartWaitTimer();
}

// Takes him out of the yard at once, with no walk or mood. The buyer is cleared before Back, so
// the space no longer names him while the car reacts.
void Person::Hiden() {
  Ref<ParkingSpace> space = m_Ps.empty() ? Ref<ParkingSpace>() : m_Ps.back();
  if (space) space->buyer = nullptr;
  if (space && space->currentCar) space->currentCar->Back();
  ReleaseVisit();
  if (psMgr()) psMgr()->visiters.remove(Ref<Person>(*this));
  DestoryPerson();
}

// Gives the visit back at the start of the walk out, so the space is free before he is gone.
// DestoryPerson at the leave point then finds nothing held.
void Person::Leave() {
  state = PersonState::Leave;
  ReleaseVisit();
  WalkTo(PatrolPoints::LeavePoint());
  if (psMgr()) psMgr()->visiters.remove(Ref<Person>(*this));
  if (PeopleHooks::showEmoticon) PeopleHooks::showEmoticon(&object(), 1, 1, PeopleHooks::leaveMoodSeconds);
}

void Person::Reset() {
  if (m_Move) m_Move->Reset();
  if (walkRoutine_ != 0) StopRoutine(walkRoutine_);
  walkRoutine_ = 0;
}

void Person::DestoryPerson() {
  Reset();
  // Whatever the visit still holds goes back with him, so no count outlives the customer.
  ReleaseVisit();
  if (psMgr()) {
    psMgr()->visiters.remove(Ref<Person>(*this));
    psMgr()->RemovePartrolPerson(Ref<Person>(*this));
  }
  // Recycle calls DestoryPerson for anyone whose state is not None, so this must come before it or
  // the two would call each other without end.
  state = PersonState::None;
  if (PersonSpawner::instance) {
    PersonSpawner::instance->Recycle(object());
  } else {
    object().SetActive(false);
  }
}

// Turns him about the vertical axis only. A target straight above or on him gives no direction,
// and normalising a zero vector would yield an invalid rotation.
void Person::LookAt(const Transform& target) {
  Vec3 to = target.position() - transform().position();
  to.y = 0;
  if (glm::length(to) > 1e-4f) transform().SetRotation(LookRotation(glm::normalize(to)));
}

// ---- spawner ----

void HookPeopleIntoYard() {
  YardHooks::isWaitingOrTalking = [](const Ref<Person>& p) {
    return p && (p->state == PersonState::Wait || p->state == PersonState::Talk);
  };
  YardHooks::stopPatrolAndVisit = [](const Ref<Person>& p) {
    if (!p) return;
    // Patrol is stopped first because StopPatrol halts PersonMove too; in the other order it would
    // cancel the new walk to the car.
    p->StopPatrol();
    p->GoToParkingSpace();
  };
  YardHooks::reachedPatrolZone = [](const Ref<Person>& p) {
    const PersonPatrol* patrol = p ? p->object().Get<PersonPatrol>() : nullptr;
    return patrol && patrol->isInAreal();
  };
}

void PersonSpawner::Awake() {
  instance = this;
  HookPeopleIntoYard();
  if (auto* pool = object().Get<PersonPool>()) m_PersonPool = Ref<PersonPool>(*pool);
}

void PersonSpawner::Start() {
  if (m_PersonPool) {
    for (const auto& row : m_PersonPool->poolInfo) m_PersonPoolNames.push_back(row.poolName);
  }
  m_PersonPoolNamesTemp = m_PersonPoolNames;
  if (auto property = ObservableProperty<double>::GetGlobal(m_UpgradeName)) {
    levelListener_ = property->AddObserver(this, [this](const double&) { InitSpawnDuration(); });
    levelProperty_ = property;
  }
  InitSpawnDuration();
  if (startBurst) StartRoutine(RandomSpawn());
}

void PersonSpawner::OnDestroy() {
  if (auto property = levelProperty_.lock()) property->RemoveObserver(levelListener_);
  m_SpawnTimer.Cancel();
  if (instance == this) instance = nullptr;
}

// The count is set nowhere else, which keeps the spawn timer paused at the cap and running below
// it.
void PersonSpawner::SetCurPersonCount(int count) {
  if (count < maxPersonCount) {
    m_SpawnTimer.Resume();
  } else {
    m_SpawnTimer.Pause();
  }
  m_CurPersonCount = count;
}

// A value of 5 with m_WaveRate 0.2 gives a range of 4 to 6 seconds; a wave rate above 1 would push
// the lower end below zero, hence the clamp. TimeOut draws from this range, since each draw
// overwrites spawnInterval.
void PersonSpawner::InitSpawnDuration() {
  GameData* data = GameData::instance();
  const float v = data ? static_cast<float>(data->GetGameDataValue(m_UpgradeName, -1)) : spawnInterval;
  const float w = m_WaveRate * v;
  m_SpawnTimeRange = {std::max(0.f, v - w), v + w};
  SetSpawnDuration(engine().random().Range(m_SpawnTimeRange.first, m_SpawnTimeRange.second));
}

void PersonSpawner::SetSpawnDuration(float seconds) {
  spawnInterval = seconds;
  m_SpawnTimer.Cancel();
  m_SpawnTimer = CreateSpawnTimer(seconds);
  // A full yard keeps the new timer waiting too.
  if (m_CurPersonCount >= maxPersonCount) m_SpawnTimer.Pause();
}

TimerHandle PersonSpawner::CreateSpawnTimer(float seconds) {
  return engine().timers().After(this, seconds, [this] { TimeOut(); });
}

void PersonSpawner::TimeOut() {
  // Spawning comes first so that SetSpawnDuration sees the new count and pauses the next timer
  // when the yard is now full.
  SpawnNewOne();
  SetSpawnDuration(engine().random().Range(m_SpawnTimeRange.first, m_SpawnTimeRange.second));
}

// Draws looks without putting them back: with three looks, three calls use each once before the
// list is refilled. The cap is not checked here, so the start burst and the buses may exceed it.
Person* PersonSpawner::SpawnPerson(Vec3 position, Quat rotation) {
  if (!m_PersonPool || m_PersonPoolNamesTemp.empty()) return nullptr;
  const auto i = engine().random().Below(m_PersonPoolNamesTemp.size());
  const std::string name = m_PersonPoolNamesTemp[i];
  m_PersonPoolNamesTemp.erase(m_PersonPoolNamesTemp.begin() + static_cast<long>(i));
  if (m_PersonPoolNamesTemp.empty()) m_PersonPoolNamesTemp = m_PersonPoolNames;
  SamplePool::PoolObject* item = m_PersonPool->GetObjectFromPool(name, position, rotation);
  Person* person = item ? item->object().Get<Person>() : nullptr;
  // Only a customer who really came counts, so the count always matches the yard.
  if (person) SetCurPersonCount(m_CurPersonCount + 1);
  return person;
}

void PersonSpawner::SpawnNewOne() {
  if (!enabled()) return;
  // The cap holds for regular arrivals; a timer that fired just as the yard filled sends nobody.
  if (m_CurPersonCount >= maxPersonCount) return;
  Person* person = SpawnPerson(transform().position(), transform().rotation());
  if (!person) return;
  if (PeopleHooks::shopCanVisit && PeopleHooks::shopCanVisit() && PeopleHooks::shopSetPerson) {
    PeopleHooks::shopSetPerson(*person);
  } else {
    person->Run();
  }
  if (PeopleHooks::smoke) PeopleHooks::smoke(transform().position());
}

void PersonSpawner::Recycle(Object& obj) {
  auto* marker = obj.Get<SamplePool::PoolObject>();
  if (marker && marker->IsPooled) return;  // already back: counted once
  if (!marker && !obj.activeSelf()) return;
  if (auto* person = obj.Get<Person>(); person && person->state != PersonState::None) {
    // Collected at the exit: release what he may hold first; this recycles him once more, harmlessly.
    person->DestoryPerson();
    return;
  }
  if (m_PersonPool && marker) {
    m_PersonPool->ReturnObjectToPool(obj);
  } else {
    obj.SetActive(false);
  }
  // A count of 5 drops to 4 just once, because the pass that went through DestoryPerson returned
  // before this line.
  SetCurPersonCount(m_CurPersonCount - 1);
}

Routine PersonSpawner::RandomSpawn() {
  // Gives PatrolPoints::Start time to register the open zones; with no points GetRandomPoint falls
  // back to the leave point.
  co_await EndOfFrame();
  ParkingSpaceManagers* registry = ParkingSpaceManagers::instance();
  if (!registry) co_return;
  std::vector<ParkingSpaceManager*> areas;
  for (ParkingSpaceManager* area : registry->areas())
    if (area && area->object().activeInHierarchy()) areas.push_back(area);
  if (areas.empty()) co_return;
  auto& random = engine().random();
  for (int i = 0; i < random.Range(3, 10); ++i) {
    ParkingSpaceManager* area = areas[random.Below(areas.size())];
    Person* person = SpawnPerson(PatrolPoints::GetRandomPoint(area->carType), Quat{1, 0, 0, 0});
    if (person) person->Run(*area);
  }
}

// ---- bus ----

void ExtraPersonSpawner::Launch(int amount, std::function<void()> complete) {
  m_OnComplete = std::move(complete);
  m_CurSpawnCount = 0;
  m_SpawnAmount = amount;
  m_SpawnTimer.Cancel();
  if (amount <= 0) {
    if (m_OnComplete) m_OnComplete();
    return;
  }
  // For 5 customers 1.25 / 5 gives 0.25 seconds, and as the first comes at once the last follows 1
  // second later. The return above keeps zero out of the division.
  m_SpawnInterval = totalSpawnTime / static_cast<float>(amount);
  SpawnOne();
  if (m_CurSpawnCount < m_SpawnAmount)
    m_SpawnTimer = engine().timers().After(this, m_SpawnInterval, [this] { SpawnOne(); }, {.repeat = true});
}

// Counts attempts, not customers: an empty pool still uses up a turn, so the batch ends on time.
void ExtraPersonSpawner::SpawnOne() {
  ++m_CurSpawnCount;
  if (PersonSpawner* spawner = PersonSpawner::instance) {
    if (Person* person = spawner->SpawnPerson(transform().position(), transform().rotation())) {
      // Set before Run, which may start the patrol at once and hand this time to it.
      person->patrolTime = kPatrolTime;
      person->Run();
    }
  }
  if (m_CurSpawnCount >= m_SpawnAmount) {
    m_SpawnTimer.Cancel();
    if (m_OnComplete) m_OnComplete();
  }
}

void PersonCollect::OnTriggerEnter(Collider& other) {
  // The leave point and this trigger can both end the same departure; Recycle counts it once.
  if (other.object().tag() == Person::kTag && PersonSpawner::instance)
    PersonSpawner::instance->Recycle(other.object());
}

}  // namespace tarnbury
