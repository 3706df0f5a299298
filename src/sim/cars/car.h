// One car on the yard, from the entrance road until it is sold and driven off, and the hired buyer's booth.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "sim/cars/car_type.h"
#include "sim/scene/yard_scenery.h"
#include "util/timing/coroutine_handle.h"

namespace tarnbury {

class Animator;
class CarSpawner;
class Object;
class ParkingSpace;
class ParkingSpaceManager;
class PathFollower;
class ParticleSystem;

class Car : public Component, public TriggerListener {
 public:
  // The hired buyer's countdown while the express buy-out buff runs; below 0 otherwise.
  static inline float ExpressBuyoutTime = -1;
  static bool BuffEnable() { return ExpressBuyoutTime > 0; }
  static void ExpressBuyoutEnable(float expressTime) { ExpressBuyoutTime = expressTime; }
  static void ExpressBuyoutDisable() { ExpressBuyoutTime = -1; }

  int carId = 0;
  CarType carType = CarType::Trucks;
  CarStationStatus carStationStatus = CarStationStatus::Entrance;
  // Condition in percent, drawn at every start; it scales the buy price.
  int degree = 50;
  float carSpeed = 20;
  bool hasFir = false;
  Ref<ParticleSystem> carFirPs1;
  Ref<ParticleSystem> carFirPs2;
  std::string entranceName = "EntrancePath";
  std::string leavePathName = "LeveaPath";
  std::string carWashPathName = "CarWashPath";
  std::string carWashAndFixPathName = "CarWashAndFixPath";
  float carWaitTime = 20;
  float carWashTime = 10;
  float carFixTime = 10;
  Ref<CarSpawner> carSpawner;
  // Kept by the yard: it clears this when the space goes.
  ParkingSpace* parkingSpace = nullptr;
  bool isWaitBuy = false;
  bool isNotClick = false;
  bool isSpeCar = false;
  bool isPlay = true;
  bool istestt = false;

  bool active() const;
  void SetActive(bool value);

  void InitCar();
  // The buy price. A VIP car's model is drawn once per transaction (see `vipPriceModel`), so what is
  // checked, paid, shown and recorded agree.
  double GetPrice();
  double GetSellPrice();
  void HireBuyCar();
  // A buy-out under way ends `seconds` after it began, or at the next tick when that is past: a fast
  // buy-out never makes a nearly finished countdown longer.
  void HurryHireBuy(double seconds);
  void TakeOverBuyCar();
  void In();
  void Out();
  void Back();
  void UnlinkFromParkingSpace(std::function<void()> extraAction = {});
  void DriveOutFromParkingSpace();
  void Recycle();
  void DelayShowCar();
  void CheckFirstHire(double value);
  void CarOut();
  void CarWash();
  void CarWashAndFix();
  // Forgets the VIP model drawn for the current transaction; the next price draws again.
  void ResetVipModel() { vipModel_.reset(); }

  void EntranceArrivedEndPoint() {}
  void InArrivedEndPoint() {}
  void BackArrivedEndPoint() {}
  void LeaveArrivedEndPoint() {}

  PathFollower* follower() const { return follower_; }
  CarShakeAnim* shake() const { return shake_; }

 protected:
  void Awake() override;
  void Start() override;
  // The entrance queue: a car stops behind the car ahead and moves on when that one moves away.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  friend class CarSpawners;
  // The model whose catalog price both prices use: the car's own, or for a VIP car one of its area's two
  // dearest, drawn once until the car is recycled or started again.
  int PriceModel();
  void ArriveAtBuyPoint();
  void LeaveArrivalArea();
  void CancelHireTimer();
  void CancelWaitRoutine();
  void CarInWash(const std::string& pathName, bool fix);

  PathFollower* follower_ = nullptr;
  CarShakeAnim* shake_ = nullptr;
  ParkingSpaceManager* area_ = nullptr;
  std::optional<int> vipModel_;
  TimerHandle hireTimer_;
  CoroutineHandle waitRoutine_;
  CoroutineHandle rescueRoutine_;
  bool countedInArrivalArea_ = false;
};

// The hired buyer's booth: it shows the buy countdown.
class Hire : public Singleton<Hire> {
 public:
  Ref<Animator> hireAnimator;
  // Removes the booth's current countdown circle when one is shown.
  std::function<void()> m_CountdownCircle;

  void Buy();
  void Idle();
};

}  // namespace tarnbury
