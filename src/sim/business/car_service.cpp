/*
 * Runs a car through one building: ReceiveCar sends it along the entrance path, its arrival hides
 * the body and adds an entry to m_Timings, Update counts that entry down, and SendOff leads the
 * car along the exit path to the pool. Start and two observers switch the models when the building
 * is unlocked or gains its diamond level. The building tells reciver once that it is available,
 * and reports each finished stay to it.
 */
#include "sim/business/car_service.h"

#include "engine/motion/path_follower.h"
#include "engine/motion/paths.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/data/game_data.h"
#include "sim/business/car_service_manager.h"

namespace tarnbury {
namespace {

std::shared_ptr<const Path> FindPath(Engine& engine, const std::string& name) {
  return name.empty() ? nullptr : engine.Service<Paths>().Find(name);
}

void SetShown(const Ref<Object>& object, bool shown) {
  if (Object* found = object.TryGet()) found->SetActive(shown);
}

// A car's body is its first child: hidden while the car is inside.
void ShowBody(Object& car, bool shown) {
  if (!car.children().empty()) car.children().front()->SetActive(shown);
}

void ReturnToPool(Object& car) {
  if (CarServiceManager::Instance) CarServiceManager::Instance->ReturnCar(car);
}

}  // namespace

// The level is cut to a whole number first, so 0.5 still counts as locked.
bool CarService::unlocked() const {
  const GameData* data = GameData::instance();
  return data && static_cast<int>(data->GetGameDataCurrentLevel(observerKey)) > 0;
}

Transform* CarService::focusTrans() const {
  Object* focus = focus_.TryGet();
  return focus ? &focus->transform() : nullptr;
}

void CarService::Awake() {
  m_GC = object().Find("GC");
  m_Model = object().Find("Model");
  focus_ = object().Find("Focus");
  if (Object* efx = object().Find("Ps")) m_Efx = efx->Get<ParticleSystem>();
}

void CarService::Start() {
  m_EntrancePath = FindPath(engine(), entranceName);
  m_ExitPath = FindPath(engine(), exitName);
  if (const auto level = DoubleObservableProperty::GetGlobal(observerKey)) {
    level->AddObserver(this, [this](const double&) { OnUnlockChanged(); });
  }
  // The expansion panel may have made the diamond level already; one property of a name is kept.
  if (!IntObservableProperty::IsRegistered(diamondLevelUpObserverKey)) {
    m_DiamondLevelUp = MakeProperty<IntPersistentProperty>(diamondLevelUpObserverKey, 0, true);
  }
  if (const auto shared = IntObservableProperty::GetGlobal(diamondLevelUpObserverKey)) {
    shared->AddObserver(this, [this](const int& level) { OnDiamondLevelChanged(level); });
  }
  const bool open = unlocked();
  ShowUnlocked(open);
  if (open) {
    const bool diamond = IntObservableProperty::GetValue(diamondLevelUpObserverKey) > 0;
    SetShown(defaultModel, !diamond);
    SetShown(diamondModel, diamond);
    // Set even when reciver is null, so a reciver assigned later is not told; it has to be in
    // place before Start.
    reported_ = true;
    if (reciver) reciver->ServiceAvaliable(*this);
  }
}

void CarService::OnUnlockChanged() {
  // The level can only rise; a building reports itself once.
  if (!unlocked() || reported_) return;
  reported_ = true;
  if (reciver) reciver->ServiceAvaliable(*this);
  ShowUnlocked(true);
  SetShown(defaultModel, true);
  SetShown(diamondModel, false);
  PlayEfx();
}

void CarService::OnDiamondLevelChanged(int level) {
  // Only a change to exactly 1 swaps the models here; Start shows the diamond model for any level
  // above 0.
  if (level != 1) return;
  engine().timers().After(this, kDiamondSwapDelay, [this] {
    SetShown(defaultModel, false);
    SetShown(diamondModel, true);
    PlayEfx();
  });
}

void CarService::ShowUnlocked(bool open) {
  SetShown(m_GC, !open);
  SetShown(m_Model, open);
}

void CarService::PlayEfx() {
  if (ParticleSystem* efx = m_Efx.TryGet()) efx->Play();
}

void CarService::ReceiveCar(Object& car) {
  auto* mover = car.Get<PathFollower>();
  // Looked up again in case Start did not find the path.
  if (!m_EntrancePath) m_EntrancePath = FindPath(engine(), entranceName);
  if (!mover || !m_EntrancePath) {
    ReturnToPool(car);
    return;
  }
  // Drops listeners left from the car's previous path, which could otherwise fire at the end of
  // this one.
  mover->ClearWaypointListeners();
  // A Ref, since the car may be gone by the time the path ends.
  Ref<Object> held = car;
  mover->OnLastWaypoint().Subscribe(this, [this, held] {
    Object* arrived = held.TryGet();
    if (!arrived) return;
    ShowBody(*arrived, false);
    // waitTime is copied at arrival, so a later change does not touch cars already inside.
    m_Timings.push_back({held, waitTime, 0});
  });
  mover->Follow(m_EntrancePath, {.travelToStart = true});
}

void CarService::Update() {
  const float step = static_cast<float>(engine().time().deltaTime);
  for (auto stay = m_Timings.begin(); stay != m_Timings.end();) {
    stay->passed += step;
    if (stay->passed < stay->time) {
      ++stay;
      continue;
    }
    // Copied out because erase destroys the entry. The entry is gone before reciver is called, so
    // staying() no longer counts this car.
    const Ref<Object> car = stay->car;
    stay = m_Timings.erase(stay);
    if (reciver) reciver->ServicesCompleted(*this);
    if (Object* leaving = car.TryGet()) {
      ShowBody(*leaving, true);
      SendOff(*leaving);
    }
  }
}

void CarService::SendOff(Object& car) {
  auto* mover = car.Get<PathFollower>();
  if (!m_ExitPath) m_ExitPath = FindPath(engine(), exitName);
  if (!mover || !m_ExitPath) {
    ReturnToPool(car);
    return;
  }
  // Without this the entrance listener would fire at the end of the exit path, hiding the car and
  // starting another stay.
  mover->ClearWaypointListeners();
  Ref<Object> held = car;
  mover->OnLastWaypoint().Subscribe(this, [held] {
    if (Object* gone = held.TryGet()) ReturnToPool(*gone);
  });
  mover->Follow(m_ExitPath, {});
}

}  // namespace tarnbury
