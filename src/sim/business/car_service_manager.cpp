/*
 * Each tick of a repeating timer takes a car through takeCar and drives it down the entrance path.
 * At the end of that path a weighted draw either hands the car to a building that has reported or
 * sends it along the exit path and back through returnCar. A drawn choice is an index into
 * m_AvaliableServices, so choices_ and weights_ have to be rebuilt whenever that list changes. The
 * timer starts with the first building that reports or with a change in an unlock skill, and runs
 * faster the more has been bought.
 */
#include "sim/business/car_service_manager.h"

#include <algorithm>

#include "engine/motion/path_follower.h"
#include "engine/motion/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "shell/data/game_data.h"
#include "util/zor_random.h"

namespace tarnbury {
namespace {

// The road's first interval, and the one after a purchase during play: low + step * n to high + step * n
// seconds for n bought buildings.
constexpr int kStartLow = 20, kStartHigh = 24, kStartStep = -5;
constexpr int kPlayLow = 8, kPlayHigh = 9, kPlayStep = -2;
// However many buildings there are, a car a second is plenty.
constexpr int kShortestInterval = 1;
// The choice of driving past the buildings.
constexpr int kDrivePast = -1;

std::shared_ptr<const Path> FindPath(Engine& engine, const std::string& name) {
  return name.empty() ? nullptr : engine.Service<Paths>().Find(name);
}

}  // namespace

void CarServiceManager::Awake() {
  Instance = this;
  for (CarService* service : object().GetAllInChildren<CarService>(true)) {
    service->reciver = this;
    m_Services.emplace_back(*service);
  }
  RebuildChoice();
}

void CarServiceManager::Start() {
  m_EntrancePath = FindPath(engine(), entranceName);
  m_ExitPath = FindPath(engine(), exitName);
  RebuildChoice();
  for (const char* skill : kUnlockSkills) {
    if (const auto level = DoubleObservableProperty::GetGlobal(skill)) {
      level->AddObserver(this, [this](const double&) {
        // The old timer is cancelled first, so that its slower ticks do not go on beside those of
        // the new one.
        m_SpawnTimer.Cancel();
        const int n = BoughtCount();
        StartTimer(kPlayLow + kPlayStep * n, kPlayHigh + kPlayStep * n);
      });
    }
  }
}

void CarServiceManager::OnDestroy() {
  m_SpawnTimer.Cancel();
  // A manager that woke later may already hold Instance, so it is cleared only if it still points
  // here.
  if (Instance == this) Instance = nullptr;
}

// Adds up skill levels rather than counting buildings, so a skill at level 2 counts twice.
int CarServiceManager::BoughtCount() const {
  const GameData* data = GameData::instance();
  if (!data) return 0;
  int bought = 0;
  for (const char* skill : kUnlockSkills) bought += static_cast<int>(data->GetGameDataCurrentLevel(skill));
  return bought;
}

// Draws one interval and keeps it for all ticks of this timer. A count of 1 at the start gives 20
// - 5 = 15 to 24 - 5 = 19 seconds; a count of 4 during play gives 0 to 1, which the limits turn
// into 1 to 1. Range excludes its upper bound, hence high + 1.
void CarServiceManager::StartTimer(int low, int high) {
  low = std::max(low, kShortestInterval);
  high = std::max(high, low);
  const int seconds = ZorRandom::generator().Range(low, high + 1);
  m_SpawnTimer = engine().timers().After(this, seconds, [this] { SpawnCar(); }, {.repeat = true});
}

void CarServiceManager::ServiceAvaliable(CarService& cs) {
  // A running timer keeps its interval, so a building that reports after the purchase observer has
  // run does not slow the road down again.
  if (!m_SpawnTimer.active()) {
    const int n = BoughtCount();
    StartTimer(kStartLow + kStartStep * n, kStartHigh + kStartStep * n);
  }
  // A second entry would give the same building two shares in the draw.
  if (std::find(m_AvaliableServices.begin(), m_AvaliableServices.end(), &cs) != m_AvaliableServices.end())
    return;
  m_AvaliableServices.emplace_back(cs);
  RebuildChoice();
}

void CarServiceManager::RebuildChoice() {
  // Driving past first, then the buildings in the order they opened.
  choices_ = {kDrivePast};
  weights_ = {exitWeight};
  for (std::size_t i = 0; i < m_AvaliableServices.size(); ++i) {
    const CarService* service = m_AvaliableServices[i].TryGet();
    choices_.push_back(static_cast<int>(i));
    // A building that is gone keeps its place with weight 0, so that the indexes after it still
    // match m_AvaliableServices.
    weights_.push_back(service ? service->weight : 0);
  }
}

void CarServiceManager::ServicesCompleted(CarService& /*cs*/) {}

void CarServiceManager::SpawnCar() {
  if (!takeCar) return;
  if (!m_EntrancePath) m_EntrancePath = FindPath(engine(), entranceName);
  Object* car = takeCar();
  if (!car) return;
  auto* mover = car->Get<PathFollower>();
  // The car has already been taken from its source here, so it must be given back and not just
  // dropped.
  if (!mover || !m_EntrancePath) {
    ReturnCar(*car);
    return;
  }
  // Cars are used again, and a listener left from an earlier trip would fire at the end of this
  // one.
  mover->ClearWaypointListeners();
  Ref<Object> held = *car;
  mover->OnLastWaypoint().Subscribe(this, [this, held] {
    if (Object* arrived = held.TryGet()) OnRoadEnd(*arrived);
  });
  mover->Follow(m_EntrancePath, {});
}

void CarServiceManager::OnRoadEnd(Object& car) {
  const WeightRandom<int> choice(&choices_, &weights_);
  // An empty draw counts as driving past, and so does a building that no longer exists, by falling
  // through to the exit path.
  const int picked = choice.GetData().value_or(kDrivePast);
  if (picked != kDrivePast && picked < static_cast<int>(m_AvaliableServices.size())) {
    if (CarService* service = m_AvaliableServices[picked].TryGet()) {
      service->ReceiveCar(car);
      return;
    }
  }
  auto* mover = car.Get<PathFollower>();
  if (!m_ExitPath) m_ExitPath = FindPath(engine(), exitName);
  if (!mover || !m_ExitPath) {
    ReturnCar(car);
    return;
  }
  mover->ClearWaypointListeners();
  Ref<Object> held = car;
  mover->OnLastWaypoint().Subscribe(this, [this, held] {
    if (Object* gone = held.TryGet()) ReturnCar(*gone);
  });
  mover->Follow(m_ExitPath, {.travelToStart = true});
}

void CarServiceManager::ReturnCar(Object& car) {
  if (auto* mover = car.Get<PathFollower>()) {
    mover->ClearWaypointListeners();
    mover->Stop();
  }
  if (returnCar) {
    returnCar(car);
  } else {
    car.SetActive(false);
  }
}

CarService* CarServiceManager::GetServiceByObserverKey(std::string_view observerKey) const {
  // Searches all buildings found on waking, so one that has not been bought yet is found too.
  for (const Ref<CarService>& service : m_Services) {
    if (CarService* found = service.TryGet(); found && found->observerKey == observerKey) return found;
  }
  return nullptr;
}

Transform* CarServiceManager::GetFocusPointByObserverKey(std::string_view observerKey) const {
  const CarService* service = GetServiceByObserverKey(observerKey);
  return service ? service->focusTrans() : nullptr;
}

}  // namespace tarnbury
