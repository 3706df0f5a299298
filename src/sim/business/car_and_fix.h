// CarAndFix: one side business of the yard (car wash, repair, gas, coffee, burger) whose coin gauge fills
// over time and pays out, sized by the expected income rate, when tapped or once it is full.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Animator;
class Image;
class Transform;

class CarAndFix : public Component {
 public:
  static constexpr int kBusinessCount = 5;
  static constexpr float kAutoCollectDelay = 2.3f;
  static constexpr float kOpenDelay = 1.0f;
  static constexpr int kCardBonusId = 16;

  // Set in the scene.
  int id = 1;
  Ref<Image> fill;
  Ref<Animator> anima;

  std::array<float, kBusinessCount> mulits = {1, 1.25f, 1.5f, 1.75f, 2};
  float gainCoinTime = 5;
  float minInterval = 3;

  // Collects the gauge; does nothing during the cooldown. The tap router calls it on a tap on the building.
  void GetCoins();
  // Ends the cooldown at once and keeps the elapsed time.
  void ForceSetCanGetNow();

  // The coins a collection would pay now.
  double PendingAmount() const;
  float elapsed() const;
  float period() const { return getCoinTimeMax; }
  bool inCooldown() const { return getCoins; }
  int collections() const;
  // The diamond level, read from "BuildStore{id}Diamond" (0 while unregistered), clamped to 0..4.
  int diamondLevel() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void OnElapsedChanged(float elapsed);
  void SetFrameShown(bool shown);

  std::shared_ptr<FloatPersistentProperty> remainGetCoinsTime;
  std::shared_ptr<IntPersistentProperty> otherBusinessClickCount;
  std::shared_ptr<FloatObservableProperty> remainGetCoinsTimeInMem;
  float getCoinTimeMax = 0;
  float minIntervalTemp = 0;
  bool getCoins = true;
  bool collectPending_ = false;
};

}  // namespace tarnbury
