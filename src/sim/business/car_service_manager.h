// CarServiceManager: runs the service road past the car-service buildings, sending cars along it now and then
// and letting some of them turn in at a bought building.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "sim/business/car_service.h"

namespace tarnbury {

class Object;
class Path;
class Transform;

class CarServiceManager : public Component, public ICarService {
 public:
  static inline CarServiceManager* Instance = nullptr;
  static constexpr const char* kUnlockSkills[3] = {"BuildStore1", "BuildStore2", "BuildStore3"};

  // Set in the scene.
  std::string entranceName, exitName;
  int exitWeight = 30;

  // Where the road's cars come from and go back to: a car of a random type, or null when none can be had,
  // and its return to the pool. Left empty, the road stays empty.
  std::function<Object*()> takeCar;
  std::function<void(Object& car)> returnCar;

  CarService* GetServiceByObserverKey(std::string_view observerKey) const;
  Transform* GetFocusPointByObserverKey(std::string_view observerKey) const;

  void ServiceAvaliable(CarService& cs) override;
  void ServicesCompleted(CarService& cs) override;

  // Called by a building when its car has left by its exit path.
  void ReturnCar(Object& car);
  // One tick of the road: a car comes along the entrance path.
  void SpawnCar();
  bool timerRunning() const { return m_SpawnTimer.active(); }
  double timerInterval() const { return m_SpawnTimer.duration(); }
  const std::vector<Ref<CarService>>& services() const { return m_Services; }
  int available() const { return static_cast<int>(m_AvaliableServices.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int BoughtCount() const;
  void RebuildChoice();
  void StartTimer(int low, int high);
  void OnRoadEnd(Object& car);

  std::shared_ptr<const Path> m_EntrancePath, m_ExitPath;
  std::vector<Ref<CarService>> m_Services;
  std::vector<Ref<CarService>> m_AvaliableServices;
  std::vector<int> choices_, weights_;
  TimerHandle m_SpawnTimer;
};

}  // namespace tarnbury
