// A stream of cars of models not yet unlocked, driving past along the far lane to show what is to come;
// started and stopped by messages, with the car pools it may draw from handed over by the start message.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Car;
class CarSpawner;
class Path;

class RandomLockedCarRunOnTheRoad : public Component {
 public:
  // Car type -> model key -> the model's pool, as `CarSpawners::carSpawnerByCarId` holds them.
  using CarPools = std::map<int, std::map<std::string, Ref<CarSpawner>>>;

  static constexpr const char* kPathName = "RandomLockedCarRunOnTheRoad_CarPath";
  static constexpr const char* kStart = "RandomLockedCarRunOnTheRoad_Start";
  static constexpr const char* kEnd = "RandomLockedCarRunOnTheRoad_End";
  static constexpr const char* kStartRightNow = "RandomLockedCarRunOnTheRoad_StartRightNow";
  static constexpr const char* kEndRightNow = "RandomLockedCarRunOnTheRoad_EndRightNow";

  // Frames between two cars, and a car's speed in units a second: each drawn from [min, max).
  int timeMin = 240;
  int timeMax = 600;
  int speedMin = 10;
  int speedMax = 16;

  bool running() const { return running_; }
  const std::vector<Ref<Car>>& cars() const { return cars_; }
  int timeCounter() const { return timeCounter_; }

  // Sends one car now, and draws the wait before the next.
  void SendCar();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Begin(const std::any& pools);
  void ResetCounter();
  void Unlist(const Car& car);

  std::shared_ptr<const Path> path_;
  std::vector<Ref<Car>> cars_;
  CarPools allCars_;
  int timeCounter_ = 0;
  bool running_ = false;
};

}  // namespace tarnbury
