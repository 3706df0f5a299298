// The lot's visitors on the verge: now a gold car, whose tap offers a few minutes of the expected income,
// now a special car, a rare model drawn by lot that the player may bargain for in a tapping game and park.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "sim/cars/car_type.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Car;
class Collider;
class ParticleSystem;
class PathFollower;
class Text;
class Texture;

class GoldCarController : public Singleton<GoldCarController> {
 public:
  static constexpr double kOutSeconds = 60;
  static constexpr float kShortInterval = 5;
  static constexpr float kUsualMinInterval = 31;
  static constexpr float kSpecialPathSpeed = 16;
  static constexpr float kSpecialFlameSpeed = 30;
  // How often a bought car that found its area full looks for a space again.
  static constexpr double kParkRetrySeconds = 0.5;

  float minCheckInterval = 30;
  float maxCheckInterval = 31;
  // Real time of the next visit check.
  double nextCheck = 0;
  Ref<Object> goldCar;
  Ref<Object> smokeEffect;
  Vec3 startPos{0};
  std::string inPathName = "GoldCarPath";
  std::string leavePathName = "GoldCarLeavePath";
  Ref<ParticleSystem> effect;
  // Shown over a special car while it waits.
  Ref<Object> speEffect;
  bool cantcreateNewSpecialCar = true;
  // The next visit is a special car's turn.
  bool showSpe = true;
  // A special car has reached its waiting place; set once and kept for the special-car tutorial.
  bool specialOnParkingSpace = false;

  // The special cars that qualified in the last lottery, in table order, with what the game shows of them.
  std::vector<double> specialAll;
  std::vector<float> specialAllWeight;
  std::vector<CarType> specialAllCarType;
  std::map<int, std::string> specialAllName;
  std::map<int, double> specialAllYear;
  std::map<int, double> specialAllPrice;
  std::map<int, std::string> specialAllIcon;
  // The special car on the lot, from its arrival until it is parked or gone.
  Ref<Object> specialCar;
  int specialCarId = 0;
  CarType specialCarType = CarType::Trucks;

  bool goldCarShown() const;
  void GoldCarIn();
  void GoldCarGetOut(bool animate);
  void StopCarOutTimer() { carOutTimer_.Cancel(); }
  bool outTimerRunning() const { return carOutTimer_.active(); }
  // Sends the bought special car to the first free space of its area.
  void SpecialCarIn();

  // The lottery: an index into `specialAll`, or -1 when no special car qualifies.
  int ChoseCar();
  // The area level of area `id` (1..6): its four upgrade levels summed, less one; never -1.
  static double GetAreaCarLevel(int id);
  // Area number 2..6 to its type; anything else is the trucks'.
  static CarType CarTypeNumToEnum(int n);
  std::string GetCarName(int id) const;
  double GetCarPrice(int id) const;
  int GetCarYear(int id) const;
  // None, with a warning, when the car has no icon.
  std::shared_ptr<const Texture> GetCarIcon(int id) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  double RealNow() const;
  void ScheduleNext();
  PathFollower* Follower() const;
  Collider* CarCollider() const;
  Car* SpecialCarComponent() const;
  bool SpecialCarTurn();
  void ParkSpecialCar(Car& car);

  TimerHandle carOutTimer_;
  TimerHandle parkRetry_;
};

class GoldCarConfirmPanel : public Panel {
 public:
  static constexpr int kCoinEffectCount = 50;
  static constexpr double kMinutes = 5;
  static constexpr float kCategoryOneMin = 2, kCategoryOneMax = 4;
  static constexpr int kBonusCard = 14;

  double reward = 0;
  Ref<Text> rewardText;
  Ref<Button> yesButton, noButton, closeButton;
  Ref<Object> yesButtonCliamText;

  // Minutes of the expected income, with the gold-car card's bonus.
  static double RewardFor(double perMinute, double minutes, int cardPercent);
  void OnYes();
  void OnNo();

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace tarnbury
