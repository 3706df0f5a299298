// Reward fly-ins: a claim credits its counter at once, while the counter's display switches to a local copy
// that grows only as small icons burst from the reward and fly into the counter.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/properties/observable_property.h"
#include "core/properties/observer.h"
#include "engine/base/math.h"
#include "engine/motion/tween.h"
#include "engine/scene/routine.h"
#include "util/pool/zor_pool.h"

namespace tarnbury {

class RectTransform;

// One flying icon. With the defaults it lands two seconds after it was spawned.
template <class T>
class RewardEffect : public Component {
 public:
  T itemCount{};
  std::string soundEffect;

  RewardEffect() = default;
  // A copy flies on its own: the original's tweens stay the original's.
  RewardEffect(const RewardEffect& other)
      : Component(other), itemCount(other.itemCount), soundEffect(other.soundEffect) {}

  // The passed delays are not used: the icons stagger by random delays of their own.
  virtual void Play(T amount, std::string sound, Vec2 fromPosition, Vec3 fromScale, Vec2 toPosition, Vec3 toScale,
                    float explodeDelay, float explodeTime, float moveDelay, float moveTime, float scaleTime,
                    RectTransform* rect);
  // Reports its amount to its spawner and goes back into the pool.
  virtual void OnReceived();

 protected:
  void OnDestroy() override { KillTweens(); }

 private:
  void KillTweens();

  ValueTweenHandle<Vec2> burst_;
  ValueTweenHandle<Vec3> grow_;
  ValueTweenHandle<Vec2> fly_;
  ValueTweenHandle<Vec3> land_;
};

// The icons of one counter: a pool of them (its template is the first child unless one is set) and the
// switching of the counter's display while they fly.
template <class T>
class RewardEffectSpawner : public ZorTransformPool {
 public:
  using Property = std::shared_ptr<ObservableProperty<T>>;

  // Most icons one claim sends; a larger claim sends this many, each carrying more.
  static constexpr int kMaxEffects = 100;

  // Where the icons fly to.
  Ref<RectTransform> target;
  // The object with the counter's display, an Observer<T>: its property is the counter that is credited.
  Ref<Object> targetObserverObject;
  // Scene paths of the two above, for a spawner that lives apart from the counter it serves.
  std::string targetPath;
  std::string targetObserverPath;
  std::string soundEffect;
  float explodeDelay = 0;
  float explodeTime = 0.5f;
  float moveDelay = 0.5f;
  float moveInterval = 0.01f;
  float moveTime = 1;
  float scaleTime = 0.5f;
  float minScale = 1;
  float maxScale = 1;
  float endScale = 1;
  float spawnInterval = 0;
  float minSpawnRadius = 10;
  float maxSpawnRadius = 450;

  RewardEffectSpawner();
  RewardEffectSpawner(const RewardEffectSpawner& other);

  bool claiming() const { return claiming_; }
  // The copy the display shows during a claim.
  const Property& itemCount() const { return itemCount_; }
  int effectCount() const { return effectCount_; }
  int receivedCount() const { return receivedCount_; }
  const std::string& targetName();

  // Credits `count` at once and flies it in as icons of `countPerEffect` each (none when that is 0 or less).
  // A count that is not finite is refused. Icons start around `rect`, or around the spawner's centre.
  virtual bool Claim(T count, T countPerEffect, std::string_view reason, RectTransform* rect);
  // About `effectCount` icons, by the type's own division of the count.
  virtual bool ClaimWithSpeciflcEffectCount(T count, int effectCount, RectTransform* rect, std::string_view reason);
  // Exactly `effectCount` icons (fewer for a smaller count), the last carrying the remainder.
  virtual bool ClaimWithSpeciflcEffectCount(int count, int effectCount, std::string_view reason);
  virtual bool ClaimWithSpeciflcEffectCount(double count, int effectCount, std::string_view reason);
  // An icon of this spawner has landed with `amount`.
  void OnReceived(T amount);

 protected:
  virtual void OnBeginClaim(T count, std::string_view reason);
  virtual void OnEndClaim();

 private:
  Observer<T>* targetObserver();
  RectTransform* targetRect();
  Routine SpawnLoop(T count, T per, int icons, Ref<RectTransform> rect);
  // Once every expected icon has landed: the display goes back to the counter.
  void FinishIfLanded();
  void Spawn(int index, T amount, Vec2 targetPosition, RectTransform* rect);
  template <class N>
  bool ClaimInParts(N count, int effectCount, std::string_view reason);

  bool claiming_ = false;
  Property itemCount_;
  int effectCount_ = 0;
  int receivedCount_ = 0;
};

class RewardDCoinEffectSpawner : public RewardEffectSpawner<double> {};
class RewardICoinEffectSpawner : public RewardEffectSpawner<int> {};
class RewardDiamondEffectSpawner : public RewardEffectSpawner<int> {};

// A coin that spins: each one starts at a random turn, so that they do not move in step.
class RewardDCoinEffect : public RewardEffect<double> {
 protected:
  void OnEnable() override;
};
class RewardICoinEffect : public RewardEffect<int> {};
class RewardDiamondEffect : public RewardEffect<int> {};

// A decoration behind reward icons.
class RewardLight : public Component {};

}  // namespace tarnbury
