// The UFO: now and then it comes down over the lot and hovers; accepted, it flies from space to space,
// lifts parked cars into the air and pays their sale price at once.
#pragma once

#include <limits>

#include "core/singleton.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Car;
class Collider;
class Text;

class UFOController : public Singleton<UFOController> {
 public:
  float minCheckInterval = 90;
  float maxCheckInterval = 120;
  double nextCheck = 0;
  // The UFO's object.
  Ref<Object> goldCar;

  void GoldCarIn();
  void GoldCarGetOut();
  void GoldCarGetOutSimple();
  void ResetNextCheck();

 protected:
  void Start() override;
  void Update() override;
};

class Ufo : public Singleton<Ufo> {
 public:
  static constexpr int ufoWorking = 0, ufoIn = 1, ufoIdle = 2, ufoScale = 3, ufoOut = 4, ufoClose = 5;
  static constexpr float kLiftY = 15.8f;
  static constexpr int kMaxPerArea = 4;
  static constexpr int kLastArea = 5;

  Ref<Object> effect;
  Ref<Object> model;
  Ref<Collider> col;
  float ufoInDuration = 2.7f;
  float ufoOutDuration = 3;
  int nextState = 0;
  double nextStateTime = 0;

  int currentState() const { return currentState_; }
  bool working() const { return running_; }
  // The area (1..6) that counts the saucer as a visitor while it lifts one of its cars; 0 when none does.
  int liftingArea() const { return liftingArea_; }
  void SetAnimState(int state);
  void Fly();
  // 1 and every open area of 1 to 5.
  static int CountUnlockArea();
  static int RollCarCount(int unlockedAreas);

 protected:
  void Update() override;

 private:
  void NextAttempt();
  void Lift(Car& car);
  void Depart();
  void Finish();

  int currentState_ = 0;
  bool running_ = false;
  int attemptsLeft_ = 0;
  int area_ = 1;
  int taken_ = 0;
  int liftingArea_ = 0;
  TimerHandle step_;
};

class UFOConfirmPanel : public Panel {
 public:
  static constexpr int kDiamondPrice = 100;

  Ref<Text> rewardText;
  Ref<Button> yesButton, noButton, closeButton;
  Ref<Object> yesButtonCliamText;

  void OnYes();
  void OnDiamonds();

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace tarnbury
