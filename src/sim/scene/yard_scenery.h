// The lot's scenery behaviours, which hold no rules of their own but follow the game's state: props that
// change as skills unlock, the buyer's booth and advert tablet, the buy-point particle, the cars' idle shake,
// the smoke pool, and the bonus car that a debug key sends down the street.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "util/pool/zor_pool.h"

namespace tarnbury {

class Animator;
class Object;
class PathFollower;

// One prop group that reacts to the unlock keys of the `ApperanceUnlock` above it; `index` is the key's
// place.
class ApperanceUnlockBase : public Component {
 public:
  virtual void OnInit() = 0;
  virtual void OnLock(int index) = 0;
  virtual void OnUnlock(int index) = 0;
  virtual void OnRecover(int index, bool isUnlock) {
    if (isUnlock) {
      OnUnlock(index);
    } else {
      OnLock(index);
    }
  }
};

// Watches the levels of `observerKeys` and tells every prop group on or below it.
class ApperanceUnlock : public Component {
 public:
  std::vector<std::string> observerKeys;

 protected:
  void Start() override;

 private:
  std::vector<ApperanceUnlockBase*> Apperances();
};

// Flower beds: child i shows once key i is unlocked.
class Parterre : public ApperanceUnlockBase {
 public:
  void OnInit() override;
  void OnLock(int index) override;
  void OnUnlock(int index) override;

 private:
  std::vector<Ref<Object>> parterres_;
};

// A fence with one look more than keys: it shows child (highest unlocked key + 1).
class FenceUnlock : public ApperanceUnlockBase {
 public:
  void OnInit() override;
  void OnLock(int) override {}
  void OnUnlock(int index) override;

 private:
  std::vector<Ref<Object>> fences_;
  Ref<Object> current_;
};

// The building site standing in place of a locked area, with the obstacle in front of the next one to unlock.
class UnbuiltArea : public Component {
 public:
  Ref<Object> obstacle;

  void ObstacleEnable(bool enable);
  void Hidden();
  void Show();

 protected:
  void Awake() override;
};

class UnbuiltAreaManager : public ApperanceUnlockBase {
 public:
  // Seconds between an area's unlock and its site clearing away.
  static constexpr float kClearDelay = 2.5f;

  void OnInit() override;
  void OnLock(int index) override;
  void OnUnlock(int index) override;
  void OnRecover(int index, bool isUnlock) override;

 private:
  void AreaUnlocked(int index);
  std::vector<Ref<UnbuiltArea>> unbuilts_;
};

// The buyer's booth, the bunny-girl agent and the advert tablet, shown as their unlocks and buffs say.
class BuildManager : public Singleton<BuildManager> {
 public:
  Ref<Object> hireBuilding;
  Ref<Object> adTablet;
  Ref<Object> adTabletParticle;
  // The no-agent marker that the waiting car shows.
  Ref<Object> noHire;
  Ref<Object> bunyGirl;
  Ref<Object> bunyGirlEffect;

  void ShowBunyGirlEffect();

 protected:
  void Start() override;

 private:
  void ShowBunnyGirl(bool on);
};

// The sparkle over the buy point while a car waits there.
class ParticleManager : public Singleton<ParticleManager> {
 public:
  Ref<Object> buyCarParticle;

  void ShowBuyCarParticle();
  void HideBuyCarParticle();
};

// The body's swell while a car drives; 0 keeps it still, 1 shakes.
class CarShakeAnim : public Component {
 public:
  float carShakeState = 0;
  Vec3 shakeMaxScale{1, 1.05f, 1};
  Vec3 shakeMinScale{1, 1, 1};
  Vec3 shakeOffScale{1, 1, 1};
  float shakeInterval = 0.2f;
  float shakeStartCycleDiff = 0;
  Ref<Object> child;

  // 1 while the car drives, 0 once it stands.
  void SetState(int value) { carShakeState = static_cast<float>(value); }
  // Mirrors the body along z (-1 or 1) for the way the car faces.
  void SetZ(float value);

 protected:
  void OnEnable() override;
  void Update() override;
};

// One smoke puff: it swells, shrinks away and goes back to its pool, so that puffs never pile up.
class SmokePuff : public Component {
 public:
  float lifetime = 0.9f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
};

// Smoke puffs where people appear.
class SpawnSomkeEffectPool : public ZorTransformPool {
 public:
  static SpawnSomkeEffectPool* instance();
  void CreateAt(Vec3 position);
};

// The hidden bonus car: a debug key sends it down the street, and each tap on it pays 100 coins.
class TheEggs001 : public Component {
 public:
  float randomRange = 2;
  // The key works only in a debug run.
  bool keyEnabled = false;
  int counter() const { return counter_; }
  bool clickable() const { return clickable_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Begin();
  void Click();
  Ref<PathFollower> mover_;
  bool pathSet_ = false;
  int counter_ = 0;
  bool clickable_ = false;
};

}  // namespace tarnbury
