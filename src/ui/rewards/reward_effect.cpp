/*
 * Flies a reward into its counter as pooled icons and keeps the shown number in step with their
 * landings. Claim credits the real counter straight away, points the display at a private copy and
 * starts SpawnLoop, which splits the amount and hands each share to Spawn. Every icon then runs
 * its own tweens in Play, and its landing calls the spawner's OnReceived, which adds the share to
 * the copy. FinishIfLanded compares icons expected with icons landed and gives the display back
 * once they match. Overlapping claims share the copy and both counts, so the display returns only
 * after the last icon of them all.
 */
#include "ui/rewards/reward_effect.h"

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// Every icon grows to its landing size this long after it was spawned.
constexpr float kLandDelay = 1.5f;
constexpr float kBurstDelayMin = 0.1f, kBurstDelayMax = 0.2f;
constexpr float kFlyDelayMin = 0.2f, kFlyDelayMax = 1.0f;

// A screen point in `rect`'s plane, measured from its centre.
Vec2 FromCentre(RectTransform& rect, Vec2 screenPoint) {
  // Layout has to be up to date first, or the rectangle and the conversion would use old sizes. A
  // point that cannot be converted falls back to the centre and so gives an offset of zero.
  if (Canvas* canvas = rect.canvas()) canvas->EnsureLayout();
  const Vec2 local = rect.ScreenToLocal(screenPoint).value_or(rect.rect().center());
  return local - rect.rect().center();
}

Vec2 ScreenCentre(RectTransform& rect) {
  if (Canvas* canvas = rect.canvas()) canvas->EnsureLayout();
  return rect.ScreenRect().center();
}

template <class T>
bool Finite(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::isfinite(value);
  } else {
    return true;
  }
}

// How many icons carry `count` at `per` each, rounded up; at least one for a positive count (an endless
// per-icon amount sends the whole count as one icon).
template <class T>
long long IconsFor(T count, T per) {
  // Written as a negated comparison so that NaN also yields zero icons. The caller must pass a per
  // above zero, since the integer branch divides by it.
  if (!(count > 0)) return 0;
  if constexpr (std::is_floating_point_v<T>) {
    // 10 at 4 each gives ceil(2.5) = 3 icons. An infinite per gives 0 here and is raised to 1
    // below, and the limit of 1e9 keeps the cast to an integer in range.
    const double icons = std::ceil(static_cast<double>(count) / static_cast<double>(per));
    return icons >= 1 ? static_cast<long long>(std::min(icons, 1e9)) : 1;
  } else {
    // Adding per - 1 rounds the division up: (10 + 3) / 4 = 3. The sum is done in long long so
    // that a count near the int limit does not overflow.
    return (static_cast<long long>(count) + per - 1) / per;
  }
}

}  // namespace

// Icons.

template <class T>
void RewardEffect<T>::Play(T amount, std::string sound, Vec2 fromPosition, Vec3 fromScale, Vec2 toPosition,
                           Vec3 toScale, float /*explodeDelay*/, float explodeTime, float /*moveDelay*/,
                           float moveTime, float scaleTime, RectTransform* rect) {
  // Icons are reused, so tweens of an earlier flight must be gone first; a leftover land_ would
  // report a landing twice.
  KillTweens();
  itemCount = amount;
  soundEffect = std::move(sound);
  RectTransform* me = this->object().template Get<RectTransform>();
  // Without a rect the icon starts at the anchor's zero. With one, Spawn has already placed it,
  // and that position must stay.
  if (me && !rect) me->SetAnchoredPosition(Vec2{0});
  Transform& pose = this->transform();
  pose.SetLocalScale(Vec3{0});

  Tweens& tweens = this->engine().template Service<Tweens>();
  Random& random = this->engine().random();
  const auto getScale = [&pose] { return pose.localScale(); };
  const auto setScale = [&pose](const Vec3& s) { pose.SetLocalScale(s); };
  // Only the movement needs a RectTransform. An icon without one still grows, shrinks and lands,
  // so the spawner's count of landings stays right.
  if (me) {
    const auto get = [me] { return me->anchoredPosition(); };
    const auto set = [me](const Vec2& p) { me->SetAnchoredPosition(p); };
    burst_ = tweens.To<Vec2>(get, set, fromPosition, explodeTime)
                 .SetDelay(random.Range(kBurstDelayMin, kBurstDelayMax))
                 .SetEase(Ease::SineOut)
                 .SetOwner(*this);
    // Made after the burst, so that once it begins it is applied last in each frame and takes over.
    fly_ = tweens.To<Vec2>(get, set, toPosition, moveTime)
               .SetDelay(random.Range(kFlyDelayMin, kFlyDelayMax))
               .SetEase(Ease::SineIn)
               .SetOwner(*this);
  }
  grow_ = tweens.To<Vec3>(getScale, setScale, fromScale, explodeTime).SetOwner(*this);
  // This is the one tween that reports the landing, so its end must not come before the flight's.
  // With the spawner's defaults it ends at 1.5 + 0.5 = 2 seconds, and the latest flight at 1.0 + 1
  // = 2 seconds.
  land_ = tweens.To<Vec3>(getScale, setScale, toScale, scaleTime)
              .SetDelay(kLandDelay)
              .SetOwner(*this)
              .OnComplete([this] { OnReceived(); });
}

template <class T>
void RewardEffect<T>::OnReceived() {
  // The spawner is looked up while the icon is still active and told last, when the icon is
  // already free, because the report may end the whole claim.
  auto* spawner = this->object().template GetInParent<RewardEffectSpawner<T>>();
  KillTweens();
  this->object().SetActive(false);
  if (!soundEffect.empty()) PlayUiSound(soundEffect, 1);
  if (spawner) spawner->OnReceived(itemCount);
}

template <class T>
void RewardEffect<T>::KillTweens() {
  burst_.Kill();
  grow_.Kill();
  fly_.Kill();
  land_.Kill();
}

// The turn is drawn each time the icon is enabled, not once at construction, so a pooled icon gets
// a new one when it is reused.
void RewardDCoinEffect::OnEnable() {
  RewardEffect<double>::OnEnable();
  transform().SetLocalEulerAngles({0, 0, static_cast<float>(engine().random().Range(0, 360))});
}

// Spawners.

template <class T>
RewardEffectSpawner<T>::RewardEffectSpawner() : itemCount_(MakeProperty<ObservableProperty<T>>(T{})) {}

// Copies the settings but none of the claim in progress: the counts start at zero and itemCount_
// is a new property. Sharing it would let one spawner's landings change the number shown by the
// other's display.
template <class T>
RewardEffectSpawner<T>::RewardEffectSpawner(const RewardEffectSpawner& other)
    : ZorTransformPool(other),
      target(other.target),
      targetObserverObject(other.targetObserverObject),
      targetPath(other.targetPath),
      targetObserverPath(other.targetObserverPath),
      soundEffect(other.soundEffect),
      explodeDelay(other.explodeDelay),
      explodeTime(other.explodeTime),
      moveDelay(other.moveDelay),
      moveInterval(other.moveInterval),
      moveTime(other.moveTime),
      scaleTime(other.scaleTime),
      minScale(other.minScale),
      maxScale(other.maxScale),
      endScale(other.endScale),
      spawnInterval(other.spawnInterval),
      minSpawnRadius(other.minSpawnRadius),
      maxSpawnRadius(other.maxSpawnRadius),
      itemCount_(MakeProperty<ObservableProperty<T>>(T{})) {}

// The path is resolved on first need and the object kept. A failed search stores nothing, so the
// next call tries again.
template <class T>
Observer<T>* RewardEffectSpawner<T>::targetObserver() {
  if (!targetObserverObject && !targetObserverPath.empty()) {
    if (Object* found = this->engine().FindByPath(targetObserverPath)) targetObserverObject = *found;
  }
  Object* holder = targetObserverObject.TryGet();
  return holder ? holder->Get<Observer<T>>() : nullptr;
}

template <class T>
RectTransform* RewardEffectSpawner<T>::targetRect() {
  if (!target && !targetPath.empty()) {
    if (Object* found = this->engine().FindByPath(targetPath)) {
      if (auto* rect = found->Get<RectTransform>()) target = *rect;
    }
  }
  return target.TryGet();
}

template <class T>
const std::string& RewardEffectSpawner<T>::targetName() {
  // The function returns a reference, so the empty name needs static storage to outlive the call.
  static const std::string none;
  Observer<T>* observer = targetObserver();
  return observer ? observer->observableName : none;
}

template <class T>
bool RewardEffectSpawner<T>::Claim(T count, T countPerEffect, std::string_view reason, RectTransform* rect) {
  if (!Finite(count)) {
    LogWarning("{}: refused a reward of {} for {}", this->object().path(), count, reason);
    return false;
  }
  Observer<T>* observer = targetObserver();
  const Property real = observer ? observer->observableProperty() : nullptr;
  if (!real) {
    LogError("{} has no counter display to credit", this->object().path());
    return false;
  }
  // -1 means no flight: the per-icon amount is zero or less, or this object is inactive. 0 means a
  // flight was asked for but the count is not positive.
  const long long icons = countPerEffect > 0 && this->object().activeInHierarchy()
                              ? std::min<long long>(IconsFor(count, countPerEffect), kMaxEffects)
                              : -1;
  if (icons < 0) {
    OnBeginClaim(count, reason);
    real->SetValue(real->Value() + count);
    OnEndClaim();
    return true;
  }
  this->object().SetAsLastSibling();
  // The copy must take the counter's value before the credit below. With a counter at 50 and a
  // claim of 20, the display stays at 50 and climbs to 70 as icons land, while the counter is 70
  // at once. A claim made during a flight keeps the running copy, which still lacks the amounts in
  // the air.
  if (!claiming_) {
    itemCount_->SetValue(real->Value());
    observer->ChangeObserveTarget(itemCount_);
  }
  real->SetValue(real->Value() + count);
  OnBeginClaim(count, reason);
  // The whole claim is added before the routine starts, because Spawn can report a landing
  // immediately when the pool is full; a lower number here could end the claim too early.
  effectCount_ += static_cast<int>(icons);
  if (icons == 0) {
    // Nothing to fly: the display must not wait for icons that never come.
    FinishIfLanded();
    return true;
  }
  // Past the cap each icon carries a larger share, so that the icons still add up to the count.
  T per = countPerEffect;
  if (IconsFor(count, countPerEffect) > kMaxEffects) {
    if constexpr (std::is_floating_point_v<T>) {
      per = count / kMaxEffects;
    } else {
      // Rounded up, so the last icon is not left with a large remainder. For 250 at 1 each, per
      // becomes 349 / 100 = 3: 83 icons carry 3, the next carries 1 and the other 16 carry 0, yet
      // all 100 still count as landings.
      per = static_cast<T>((static_cast<long long>(count) + kMaxEffects - 1) / kMaxEffects);
    }
  }
  this->StartRoutine(SpawnLoop(count, per, static_cast<int>(icons), rect ? Ref<RectTransform>(*rect) : nullptr));
  return true;
}

// The rect is held as a Ref and looked up again for every icon, since it may go away while the
// routine waits between spawns. The target position is worked out once, before the first icon.
template <class T>
Routine RewardEffectSpawner<T>::SpawnLoop(T count, T per, int icons, Ref<RectTransform> rect) {
  RectTransform* own = this->object().template Get<RectTransform>();
  RectTransform* goal = targetRect();
  const Vec2 targetPosition = own && goal ? FromCentre(*own, ScreenCentre(*goal)) : Vec2{0};
  T remaining = count;
  for (int i = 0; i < icons; ++i) {
    if (spawnInterval > 0) co_await Wait(spawnInterval);
    // The last icon takes what is left, so that rounding never adds or loses an icon.
    const T amount = i == icons - 1 ? remaining : std::min(per, remaining);
    remaining -= amount;
    Spawn(i, amount, targetPosition, rect.TryGet());
  }
}

template <class T>
void RewardEffectSpawner<T>::Spawn(int index, T amount, Vec2 targetPosition, RectTransform* rect) {
  Object* item = this->Create();
  if (!item) {
    // The pool is full: the amount lands at once.
    OnReceived(amount);
    return;
  }
  auto* effect = item->Get<RewardEffect<T>>();
  if (!effect) effect = &item->Add<RewardEffect<T>>();
  Vec2 origin{0};
  RectTransform* own = this->object().template Get<RectTransform>();
  if (rect && own) {
    origin = FromCentre(*own, ScreenCentre(*rect));
    if (auto* icon = item->Get<RectTransform>()) icon->SetAnchoredPosition(origin);
  }
  Random& random = this->engine().random();
  const float radius = random.Range(minSpawnRadius, maxSpawnRadius);
  const float angle = random.Range(0.f, 360.f) * kDegToRad;
  // A random point on a ring around the origin: radius 100 at 90 degrees lies 100 units straight
  // above it. The icon bursts to this point before it flies to the target.
  const Vec2 from = origin + Vec2{std::cos(angle), std::sin(angle)} * radius;
  const Vec3 fromScale{random.Range(minScale, maxScale)};
  effect->Play(amount, soundEffect, from, fromScale, targetPosition, Vec3{endScale}, explodeDelay, explodeTime,
               moveDelay + moveInterval * static_cast<float>(index), moveTime, scaleTime, rect);
}

template <class T>
void RewardEffectSpawner<T>::OnReceived(T amount) {
  itemCount_->SetValue(itemCount_->Value() + amount);
  ++receivedCount_;
  FinishIfLanded();
}

template <class T>
void RewardEffectSpawner<T>::FinishIfLanded() {
  if (receivedCount_ < effectCount_) return;
  // Both counts are cleared together so that the next claim starts from zero.
  effectCount_ = receivedCount_ = 0;
  if (Observer<T>* observer = targetObserver()) observer->ResetObserveTarget(itemCount_);
  OnEndClaim();
}

// Claim reads claiming_ before calling this, to tell a first claim from an overlapping one. An
// override has to call this version, or each overlapping claim would restart the copy.
template <class T>
void RewardEffectSpawner<T>::OnBeginClaim(T count, std::string_view reason) {
  claiming_ = true;
  LogUiEarn(targetName(), static_cast<double>(count), reason);
}

template <class T>
void RewardEffectSpawner<T>::OnEndClaim() {
  claiming_ = false;
}

template <class T>
bool RewardEffectSpawner<T>::ClaimWithSpeciflcEffectCount(T count, int effectCount, RectTransform* rect,
                                                          std::string_view reason) {
  T per{};
  if constexpr (std::is_floating_point_v<T>) {
    // With an effectCount of zero the infinite share makes IconsFor return one icon for the whole
    // count.
    per = effectCount != 0 ? count / effectCount : std::numeric_limits<T>::infinity();
  } else {
    // Integer division drops the remainder, which then needs an icon of its own: 10 over 3 gives 3
    // each and so 4 icons. With 5 over 8 the share is 0 and the count is credited without icons.
    per = effectCount != 0 ? count / effectCount : 0;
  }
  return Claim(count, per, reason, rect);
}

// Splits the count into two claims so that the icon number is exact. For 10 in 3 icons, per is 3
// and last is 3 + 1 = 4: the first claim sends 6 as two icons, the second sends 4 as one.
template <class T>
template <class N>
bool RewardEffectSpawner<T>::ClaimInParts(N count, int effectCount, std::string_view reason) {
  if (!Finite(count)) return Claim(static_cast<T>(count), T{1}, reason, nullptr);
  if (count < effectCount) effectCount = static_cast<int>(count);
  // Reached with a fraction such as 0.5, whose icon number was cut to 0 above; it flies as a
  // single icon.
  if (effectCount <= 0) return Claim(static_cast<T>(count), T{1}, reason, nullptr);
  const N per = static_cast<N>(std::floor(static_cast<double>(count) / effectCount));
  const N last = per + (count - per * effectCount);
  if (!Claim(static_cast<T>(count - last), static_cast<T>(per), reason, nullptr)) return false;
  return Claim(static_cast<T>(last), static_cast<T>(last), reason, nullptr);
}

template <class T>
bool RewardEffectSpawner<T>::ClaimWithSpeciflcEffectCount(int count, int effectCount, std::string_view reason) {
  return ClaimInParts(count, effectCount, reason);
}

template <class T>
bool RewardEffectSpawner<T>::ClaimWithSpeciflcEffectCount(double count, int effectCount, std::string_view reason) {
  return ClaimInParts(count, effectCount, reason);
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here.
template class RewardEffect<double>;
template class RewardEffect<int>;
template class RewardEffectSpawner<double>;
template class RewardEffectSpawner<int>;

}  // namespace tarnbury
