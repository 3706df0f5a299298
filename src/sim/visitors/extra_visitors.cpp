/*
 * Ties each buff to a vehicle that reports back: the buff hands down a completion callback and
 * keeps running until that callback, or a start that fails, ends it. A bus goes from the pool
 * along its enter path, launches its passengers, then drives off and returns to the pool, with the
 * callback fired as it departs. The aircraft's flight and its car drops run on separate clocks,
 * and the drops decide when the callback fires. UpdateSpawnCount has to roll the load before
 * GetBus copies it into a bus.
 */
#include "sim/visitors/extra_visitors.h"

#include <cmath>

#include "areas/area_terms.h"
#include "core/properties/observable_property.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/motion/path_follower.h"
#include "engine/motion/tweens.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "meta/collection_manager.h"
#include "shell/audio_manager.h"
#include "shell/localization.h"
#include "sim/cars/car.h"
#include "sim/cars/car_spawners.h"
#include "sim/people/person.h"
#include "sim/yard/parking_space.h"
#include "sim/yard/parking_space_managers.h"
#include "util/random_source.h"

namespace tarnbury {
namespace {

void PlaySound(std::string_view name) {
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(name, 1);
}

}  // namespace

// ---- ExtraCustomerBuff

void ExtraCustomerBuff::Init() {
  buffType = AdvertisingBuffType::ExtraCustomer;
  // The spawner is looked up once, here. If none exists yet, the reference stays empty and
  // OnBuffStart takes its no-bus path.
  if (BusSpawner* spawner = BusSpawner::instance()) m_BusSpawner = *spawner;
}

// Compares customers with occupied spaces over the whole yard: 4 customers for 10 parked cars give
// 0.4 and true, while 5 give exactly 0.5 and false. With no parked car the answer is false, which
// also keeps the division from a zero divisor.
bool ExtraCustomerBuff::FewCustomers() {
  const int occupied = ParkingSpaceManager::TotalNotAvailableCount;
  ParkingSpaceManagers* registry = ParkingSpaceManagers::instance();
  if (occupied <= 0 || !registry) return false;
  int customers = 0;
  for (const Ref<ParkingSpaceManager>& ref : registry->tempParkingSpaces)
    if (ParkingSpaceManager* area = ref.TryGet()) customers += area->totalCustomer();
  return static_cast<float>(customers) / static_cast<float>(occupied) < 0.5f;
}

void ExtraCustomerBuff::OnUpdate(float deltaTime) { Watch(FewCustomers(), deltaTime); }

void ExtraCustomerBuff::Preproccess() {
  if (BusSpawner* spawner = m_BusSpawner.TryGet()) spawner->UpdateSpawnCount();
}

void ExtraCustomerBuff::OnBuffStart() {
  // The base start comes first, so that the OnBuffEnd on the no-bus path closes a buff that has
  // already begun.
  AdvertisingBuff::OnBuffStart();
  BusSpawner* spawner = m_BusSpawner.TryGet();
  Bus* bus = spawner ? spawner->GetBus() : nullptr;
  if (!bus) {
    // No bus can come, so nothing would end the buff: it ends now and cools as usual.
    LogWarning("No bus for the extra customers");
    OnBuffEnd();
    return;
  }
  // The bus may finish after the buff is gone or has ended some other way, so the callback holds a
  // Ref and checks isRunning before it ends the buff.
  Ref<AdvertisingBuff> self(*this);
  bus->Run([self] {
    if (AdvertisingBuff* buff = self.TryGet(); buff && buff->isRunning) buff->OnBuffEnd();
  });
}

std::string ExtraCustomerBuff::GetRewardDescription() {
  const int count = m_BusSpawner ? m_BusSpawner->SpawnPersonCount() : 0;
  return Format(Localization::GetText(rewardDescriptionKey), count);
}

// ---- ExtraCarBuff

void ExtraCarBuff::Init() { buffType = AdvertisingBuffType::ExtraCar; }

// Measures taken spaces against all spaces: 9 of 20 is 0.45 and true, 10 of 20 is 0.5 and false. A
// yard without spaces gives false.
bool ExtraCarBuff::FewCars() {
  const int all = ParkingSpaceManager::TotalParkingSpaceCount;
  if (all <= 0) return false;
  return static_cast<float>(ParkingSpaceManager::TotalNotAvailableCount) / static_cast<float>(all) < 0.5f;
}

void ExtraCarBuff::OnUpdate(float deltaTime) { Watch(FewCars(), deltaTime); }

void ExtraCarBuff::OnBuffStart() {
  AdvertisingBuff::OnBuffStart();
  Aircraft* aircraft = Aircraft::instance();
  if (!aircraft) {
    OnBuffEnd();
    return;
  }
  Ref<AdvertisingBuff> self(*this);
  // The delivery calls back even when it finds no free space, so a full yard still ends the buff,
  // once the drop delay has passed.
  aircraft->CreateAircraft([self] {
    if (AdvertisingBuff* buff = self.TryGet(); buff && buff->isRunning) buff->OnBuffEnd();
  });
}

std::string ExtraCarBuff::GetRewardDescription() { return Localization::GetText(rewardDescriptionKey); }

// ---- BusSpawner

void BusSpawner::Awake() {
  Singleton<BusSpawner>::Awake();
  // A pool assigned beforehand is kept; otherwise the one on the same object is used.
  if (!m_BusPool) {
    if (BusPool* pool = object().Get<BusPool>()) m_BusPool = *pool;
  }
}

void BusSpawner::Start() {
  // Keys that already have a level are counted at once, and the others get an observer. The count
  // starts at 1, so two keys unlocked at the start make it 3.
  for (const std::string& key : psUnlockObserverKeys) {
    if (SkillLevel(key) > 0) {
      ++m_UnlockedPsCount;
      continue;
    }
    auto property = ObservableProperty<double>::GetGlobal(key);
    if (!property) continue;
    const ListenerId id = property->AddObserver([this](const double&) { ++m_UnlockedPsCount; });
    // The undo step holds the property weakly: it does not keep it alive, and does nothing if the
    // property has gone first.
    std::weak_ptr<ObservableProperty<double>> weak = property;
    unsubscribe_.push_back([weak, id] {
      if (auto p = weak.lock()) p->RemoveObserver(id);
    });
  }
}

void BusSpawner::OnDestroy() {
  // The observers capture this spawner as a bare pointer, so they must be removed before it is
  // destroyed.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  Singleton<BusSpawner>::OnDestroy();
}

// Rolls the load and stores it, so that the reward text and the next bus read the same number.
// With the default amounts and a count of 1 the base is 5 + 1 * 5 = 10, and a roll of 0.97 gives
// 9.7, cut to 9.
void BusSpawner::UpdateSpawnCount() {
  const float r = GameRandom().Range(waveRange.first, waveRange.second);
  m_SpawnPersonCount = static_cast<int>(r * static_cast<float>(baseAmount + m_UnlockedPsCount * factor));
}

Bus* BusSpawner::GetBus() {
  BusPool* pool = m_BusPool.TryGet();
  Bus* bus = pool ? pool->Create() : nullptr;
  if (!bus) return nullptr;
  // A pooled bus still stands where its last trip ended, so its place and heading are set anew.
  // The owner is what lets it find its way back to the pool.
  bus->transform().SetPosition(transform().position());
  bus->transform().SetRotation(transform().rotation());
  bus->owner = *this;
  bus->spawnCount = m_SpawnPersonCount;
  return bus;
}

void BusSpawner::RetrunBusToPool(Object& bus) {
  if (BusPool* pool = m_BusPool.TryGet()) pool->Recycle(bus.Get<Bus>());
}

// ---- Bus

void Bus::Awake() {
  if (!m_SplineMove) {
    if (PathFollower* follower = object().Get<PathFollower>()) m_SplineMove = *follower;
  }
  if (!m_Spawner) {
    if (ExtraPersonSpawner* spawner = object().GetInChildren<ExtraPersonSpawner>(true)) m_Spawner = *spawner;
  }
}

// Stores the callback, then drives in, unloads and leaves. A bus without a follower skips straight
// to the end, so that the waiting buff is still released.
void Bus::Run(std::function<void()> spawnComplete) {
  m_SpawnComplete = std::move(spawnComplete);
  PlaySound(appearClip);
  PathFollower* follower = m_SplineMove.TryGet();
  if (!follower) {
    SpawnComplete();
    return;
  }
  follower->ClearWaypointListeners();
  follower->Follow(enterPathName);
  follower->OnLastWaypoint().Subscribe(this, [this] {
    // The same follower drives the leave path next; a listener left on it would launch the
    // passengers a second time at the end of that path.
    if (PathFollower* f = m_SplineMove.TryGet()) f->ClearWaypointListeners();
    if (ExtraPersonSpawner* spawner = m_Spawner.TryGet())
      spawner->Launch(spawnCount, [this] { SpawnComplete(); });
    else
      SpawnComplete();
  });
}

void Bus::SpawnComplete() {
  Leave();
  // The callback is moved out and the member emptied before the call, so it runs at most once per
  // trip and may itself set up a new run.
  auto done = std::move(m_SpawnComplete);
  m_SpawnComplete = {};
  if (done) done();
}

// Returns the bus to the pool at the last waypoint of the leave path, or at once if it has no
// follower.
void Bus::Leave() {
  PathFollower* follower = m_SplineMove.TryGet();
  if (!follower) {
    if (BusSpawner* spawner = owner.TryGet()) spawner->RetrunBusToPool(object());
    return;
  }
  follower->ClearWaypointListeners();
  follower->Follow(leavePathName, {.travelToStart = true});
  follower->OnLastWaypoint().Subscribe(this, [this] {
    if (PathFollower* f = m_SplineMove.TryGet()) f->ClearWaypointListeners();
    if (BusSpawner* spawner = owner.TryGet()) spawner->RetrunBusToPool(object());
  });
}

// ---- Container

void Container::DelayAnimation() {
  // Containers are reused, so a timer from an earlier landing must not recycle this one early. The
  // effect plays after 2 seconds and the container goes back to its pool 2 seconds later, 4 in
  // all.
  timer_.Cancel();
  timer_ = engine().timers().After(this, kLandSeconds, [this] {
    if (ParticleSystem* effect = object().GetInChildren<ParticleSystem>(true)) effect->Play();
    timer_ = engine().timers().After(this, kLandSeconds, [this] {
      if (ContainerSpawner* pool = ContainerSpawner::instance()) pool->Recycle(this);
    });
  });
}

// ---- Aircraft

CarType Aircraft::CarTypeNumToEnum(int carTypeNum) {
  // Numbers count from 1, so 3 gives Suv. Anything outside 1 to 6 is logged and becomes Trucks.
  switch (carTypeNum) {
    case 1:
      return CarType::Trucks;
    case 2:
      return CarType::Sedans;
    case 3:
      return CarType::Suv;
    case 4:
      return CarType::Coupes;
    case 5:
      return CarType::SportCarNormal;
    case 6:
      return CarType::SportCar;
    default:
      LogError("Unknow Car Type:{}", carTypeNum);
      return CarType::Trucks;
  }
}

void Aircraft::CreateAircraft(std::function<void()> complete) {
  complete_ = std::move(complete);
  PlaySound("Airplane");
  // Only z changes during the flight; x and y stay as they are. The flight lasts 5 seconds and the
  // first drop comes after 3, while the aircraft is still moving.
  Vec3 end = transform().position();
  end.z = kEndZ;
  Ref<Aircraft> self(*this);
  engine().Service<Tweens>().Move(object(), end, kFlightSeconds).OnComplete([self] {
    if (Aircraft* aircraft = self.TryGet()) aircraft->transform().SetPosition(aircraft->originPos);
  });
  // A delivery begins at area 1 with nothing passed over, and a pending drop is cancelled so that
  // two chains of steps do not run side by side.
  area_ = 1;
  skipped_.clear();
  delivering_ = true;
  dropTimer_.Cancel();
  dropTimer_ = engine().timers().After(this, kDropDelay, [this] { DeliverNext(); });
}

bool Aircraft::PlaceCar(ParkingSpace& space, int id) {
  Ref<Car> made = space.CreateCar(id);
  Car* car = made.TryGet();
  // This check precedes the id, the container and the album entry, so a car that cannot be made
  // changes none of them here.
  if (!car) return false;
  car->carSpeed = 16;
  if (PathFollower* follower = car->follower()) follower->speed = 16;
  if (space.carId) space.carId->SetValue(id);
  // The container is an extra: with no pool or no container to give, the car is still placed.
  if (ContainerSpawner* pool = ContainerSpawner::instance()) {
    if (Container* container = pool->Create()) {
      container->transform().SetPosition(car->transform().position());
      container->DelayAnimation();
    }
  }
  car->DelayShowCar();
  if (CollectionManager* album = CollectionManager::instance()) album->SetUnlockState(id, true);
  return true;
}

// One car a step, 0.2 s apart, area by area; a space whose car cannot be made is passed over so that the
// delivery always reaches its end.
void Aircraft::DeliverNext() {
  ParkingSpaceManagers* registry = ParkingSpaceManagers::instance();
  CarSpawners* spawners = CarSpawners::instance();
  // Each pass moves to the next area, passes over one space, or places a car and returns, so the
  // loop ends. A step searches its area from the first space again and relies on hasCar to tell
  // that the last one is filled.
  while (area_ <= kAreaCount && registry) {
    // Area n holds car type n - 1.
    const auto type = static_cast<CarType>(area_ - 1);
    ParkingSpaceManager* area = registry->GetParkingSpaceManager(type);
    ParkingSpace* free = nullptr;
    if (area && area->IsUnlocked()) {
      for (const auto& ref : area->parkingSpaces) {
        ParkingSpace* space = ref.TryGet();
        if (space && !space->hasCar && space->object().activeInHierarchy() && !skipped_.contains(space)) {
          free = space;
          break;
        }
      }
    }
    if (!free) {
      ++area_;
      continue;
    }
    const int stage = AreaStage(area_);
    // pickCar takes precedence over the spawners. With neither, the id is 0 and the space is
    // passed over like one whose car failed.
    const int id = pickCar    ? pickCar(area_, stage)
                   : spawners ? spawners->GetCarIdWithCarType(area_, stage)
                              : 0;
    if (id <= 0 || !PlaceCar(*free, id)) {
      skipped_.insert(free);
      continue;
    }
    // The area number stays, so the next step continues in the same area. After the last car one
    // more step finds nothing free and finishes the delivery.
    dropTimer_ = engine().timers().After(this, kDropInterval, [this] { DeliverNext(); });
    return;
  }
  // The state is reset before the callback runs, so the callback sees delivering() as false and
  // can start another delivery.
  delivering_ = false;
  skipped_.clear();
  auto done = std::move(complete_);
  complete_ = {};
  if (done) done();
}

}  // namespace tarnbury
