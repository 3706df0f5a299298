// The two buffs that bring business: a bus of extra customers when there are few buyers for the parked
// cars, and an aircraft that drops a car in a container onto every free space when few are taken.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "boosts/advertising_buff.h"
#include "core/singleton.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "sim/cars/car_type.h"
#include "util/pool/zor_pool.h"

namespace tarnbury {

class Bus;
class BusSpawner;
class ExtraPersonSpawner;
class ParkingSpace;
class PathFollower;

class ExtraCustomerBuff : public AdvertisingBuff {
 public:
  void Init() override;
  void OnUpdate(float deltaTime) override;
  // The bus load is rolled as the bubble is tapped, so the dialog shows what the bus brings.
  void Preproccess() override;
  void Launch() override { OnBuffStart(); }
  void OnBuffStart() override;
  std::string GetRewardDescription() override;

  static bool FewCustomers();

 private:
  Ref<BusSpawner> m_BusSpawner;
};

class ExtraCarBuff : public AdvertisingBuff {
 public:
  void Init() override;
  void OnUpdate(float deltaTime) override;
  void Launch() override { OnBuffStart(); }
  void OnBuffStart() override;
  std::string GetRewardDescription() override;

  static bool FewCars();
};

class BusPool : public ZorPool<Bus, BusPool> {};

class BusSpawner : public Singleton<BusSpawner> {
 public:
  // Skills whose unlocking adds to the bus load.
  std::vector<std::string> psUnlockObserverKeys;
  int baseAmount = 5;
  int factor = 5;
  std::pair<float, float> waveRange{0.85f, 1.15f};
  int m_UnlockedPsCount = 1;
  Ref<BusPool> m_BusPool;
  int m_SpawnPersonCount = 0;

  int SpawnPersonCount() const { return m_SpawnPersonCount; }
  // A bus from the pool at the spawner; none when the pool has none to give.
  Bus* GetBus();
  void RetrunBusToPool(Object& bus);
  void UpdateSpawnCount();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<std::function<void()>> unsubscribe_;
};

class Bus : public Component {
 public:
  std::string enterPathName = "BusEnterPath";
  std::string leavePathName = "BusLeavePath";
  Ref<BusSpawner> owner;
  Ref<PathFollower> m_SplineMove;
  Ref<ExtraPersonSpawner> m_Spawner;
  int spawnCount = 0;
  std::string appearClip = "Bus";

  void Run(std::function<void()> spawnComplete);
  void Leave();

 protected:
  void Awake() override;

 private:
  void SpawnComplete();
  std::function<void()> m_SpawnComplete;
};

class Container : public Component {
 public:
  static constexpr float kLandSeconds = 2;

  Container() = default;
  // A copy starts without the original's landing under way.
  Container(const Container& other) : Component(other) {}

  void DelayAnimation();

 private:
  TimerHandle timer_;
};

class ContainerSpawner : public ZorPool<Container, ContainerSpawner> {};

class Aircraft : public Singleton<Aircraft> {
 public:
  static constexpr float kFlightSeconds = 5;
  static constexpr float kEndZ = -90;
  static constexpr float kDropDelay = 3;
  static constexpr float kDropInterval = 0.2f;

  Vec3 originPos{75, 120, 170};
  // The model for a space of area n at its stage; the lot's arrivals pick it when this is empty.
  std::function<int(int area, int stage)> pickCar;

  static CarType CarTypeNumToEnum(int carTypeNum);
  void CreateAircraft(std::function<void()> complete);
  bool delivering() const { return delivering_; }
  // Puts a new car of `id` on the free space; false when the car cannot be made.
  static bool PlaceCar(ParkingSpace& space, int id);

 private:
  void DeliverNext();

  std::function<void()> complete_;
  int area_ = 1;
  // Spaces whose car could not be made: passed over for the rest of the delivery.
  std::set<const ParkingSpace*> skipped_;
  bool delivering_ = false;
  TimerHandle dropTimer_;
};

}  // namespace tarnbury
