// The gold car: a visitor that stops by the lot now and then; a tap offers a few minutes of the expected
// income, and claiming it makes the car vanish in smoke. Visits alternate with the special cars' turns.
#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Collider;
class ParticleSystem;
class PathFollower;
class Text;

class GoldCarController : public Singleton<GoldCarController> {
 public:
  static constexpr double kOutSeconds = 60;
  static constexpr float kShortInterval = 5;
  static constexpr float kUsualMinInterval = 31;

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
  bool cantcreateNewSpecialCar = true;
  // The next visit is a special car's turn.
  bool showSpe = true;

  bool goldCarShown() const;
  void GoldCarIn();
  void GoldCarGetOut(bool animate);
  void StopCarOutTimer() { carOutTimer_.Cancel(); }
  bool outTimerRunning() const { return carOutTimer_.active(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  double RealNow() const;
  void ScheduleNext();
  PathFollower* Follower() const;
  Collider* CarCollider() const;

  TimerHandle carOutTimer_;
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
