#include "engine/motion/tweens.h"

#include <algorithm>

#include "engine/base/assets.h"
#include "engine/physics/layers.h"
#include "engine/scene/ref.h"

namespace tarnbury {
namespace {

// Getters and setters of an object's transform that do nothing once the object is gone; the tween ends then
// too.
template <class T, class Read>
std::function<T()> Reader(Object& object, Read read) {
  return [target = Ref<Object>(object), read] {
    const Object* o = target.TryGet();
    return o ? read(o->transform()) : T{};
  };
}
template <class T, class Write>
std::function<void(const T&)> Writer(Object& object, Write write) {
  return [target = Ref<Object>(object), write](const T& value) {
    if (Object* o = target.TryGet()) write(o->transform(), value);
  };
}

TweenCore& Root(TweenCore& tween) {
  TweenCore* t = &tween;
  while (t->parent()) t = t->parent();
  return *t;
}

}  // namespace

Tweens::Tweens() {
  random = [this](float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(generator_);
  };
}

Tweens::Tweens(Engine& engine) : Tweens() {
  engine_ = &engine;
  // The game's one seeded generator, so that a seed gives the same shakes.
  random = [&engine](float min, float max) { return engine.random().Range(min, max); };
  onFault = [&engine](const std::exception& fault) { engine.ReportFault(nullptr, "a tween", fault.what()); };
}

void Tweens::FixedUpdate() {
  const FrameTime& t = engine_->time();
  Advance(TweenPhase::FixedUpdate, t.fixedDeltaTime, t.fixedDeltaTime);
}

void Tweens::Update() {
  const FrameTime& t = engine_->time();
  Advance(TweenPhase::Update, t.deltaTime, t.unscaledDeltaTime);
}

void Tweens::LateUpdate() {
  const FrameTime& t = engine_->time();
  Advance(TweenPhase::LateUpdate, t.deltaTime, t.unscaledDeltaTime);
}

ValueTweenHandle<Vec3> Tweens::Move(Object& object, Vec3 end, float duration) {
  return To<Vec3>(Reader<Vec3>(object, [](const Transform& t) { return t.position(); }),
                  Writer<Vec3>(object, [](Transform& t, Vec3 v) { t.SetPosition(v); }), end, duration)
      .SetOwner(object)
      .SetTarget(KeyOf(&object, TweenProperty::Position));
}

ValueTweenHandle<Vec3> Tweens::LocalMove(Object& object, Vec3 end, float duration) {
  return To<Vec3>(Reader<Vec3>(object, [](const Transform& t) { return t.localPosition(); }),
                  Writer<Vec3>(object, [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }), end, duration)
      .SetOwner(object)
      .SetTarget(KeyOf(&object, TweenProperty::Position));
}

ValueTweenHandle<Quat> Tweens::Rotate(Object& object, Quat end, float duration) {
  return To<Quat>(Reader<Quat>(object, [](const Transform& t) { return t.rotation(); }),
                  Writer<Quat>(object, [](Transform& t, Quat v) { t.SetRotation(v); }), end, duration)
      .SetOwner(object)
      .SetTarget(KeyOf(&object, TweenProperty::Rotation));
}

ValueTweenHandle<Quat> Tweens::LocalRotate(Object& object, Quat end, float duration) {
  return To<Quat>(Reader<Quat>(object, [](const Transform& t) { return t.localRotation(); }),
                  Writer<Quat>(object, [](Transform& t, Quat v) { t.SetLocalRotation(v); }), end, duration)
      .SetOwner(object)
      .SetTarget(KeyOf(&object, TweenProperty::Rotation));
}

ValueTweenHandle<Vec3> Tweens::RotateBy(Object& object, Vec3 degrees, float duration) {
  // The tween runs over the angle turned so far, from 0; the rotation it started from is taken when it
  // begins, which is when the getter is asked.
  auto start = std::make_shared<Quat>(kNoRotation);
  auto get = Reader<Vec3>(object, [start](const Transform& t) {
    *start = t.localRotation();
    return Vec3{0};
  });
  auto set = Writer<Vec3>(object,
                          [start](Transform& t, Vec3 turned) { t.SetLocalRotation(*start * Euler(turned)); });
  return To<Vec3>(std::move(get), std::move(set), degrees, duration)
      .SetOwner(object)
      .SetTarget(KeyOf(&object, TweenProperty::Rotation));
}

ValueTweenHandle<Vec3> Tweens::Scale(Object& object, Vec3 end, float duration) {
  return To<Vec3>(Reader<Vec3>(object, [](const Transform& t) { return t.localScale(); }),
                  Writer<Vec3>(object, [](Transform& t, Vec3 v) { t.SetLocalScale(v); }), end, duration)
      .SetOwner(object)
      .SetTarget(KeyOf(&object, TweenProperty::Scale));
}

namespace {

std::function<Vec3()> LocalReader(Object& object, TweenProperty property) {
  switch (property) {
    case TweenProperty::Rotation:
      return Reader<Vec3>(object, [](const Transform& t) { return t.localEulerAngles(); });
    case TweenProperty::Scale:
      return Reader<Vec3>(object, [](const Transform& t) { return t.localScale(); });
    default:
      return Reader<Vec3>(object, [](const Transform& t) { return t.localPosition(); });
  }
}

std::function<void(const Vec3&)> LocalWriter(Object& object, TweenProperty property) {
  switch (property) {
    case TweenProperty::Rotation:
      return Writer<Vec3>(object, [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); });
    case TweenProperty::Scale:
      return Writer<Vec3>(object, [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
    default:
      return Writer<Vec3>(object, [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
  }
}

}  // namespace

ValueTweenHandle<Vec3> Tweens::Punch(Object& object, TweenProperty property, Vec3 offset, float duration) {
  return To<Vec3>(LocalReader(object, property), LocalWriter(object, property), offset, duration)
      .SetRelative()
      .SetEase(Ease::Punch)
      .SetOwner(object)
      .SetTarget(KeyOf(&object, property));
}

ValueTweenHandle<Vec3> Tweens::PunchPosition(Object& object, Vec3 offset, float duration) {
  return Punch(object, TweenProperty::Position, offset, duration);
}
ValueTweenHandle<Vec3> Tweens::PunchRotation(Object& object, Vec3 degrees, float duration) {
  return Punch(object, TweenProperty::Rotation, degrees, duration);
}
ValueTweenHandle<Vec3> Tweens::PunchScale(Object& object, Vec3 offset, float duration) {
  return Punch(object, TweenProperty::Scale, offset, duration);
}

ShakeTween::Random Tweens::RandomFor(const Object& object) {
  if (object.layer() != kUiLayer) return [this](float min, float max) { return random(min, max); };
  return [this](float min, float max) { return std::uniform_real_distribution<float>(min, max)(generator_); };
}

ShakeTweenHandle Tweens::Shake(Object& object, TweenProperty property, Vec3 strength, float duration) {
  return Shake(LocalReader(object, property), LocalWriter(object, property), strength, duration,
               RandomFor(object))
      .SetOwner(object)
      .SetTarget(KeyOf(&object, property));
}

ShakeTweenHandle Tweens::ShakePosition(Object& object, Vec3 strength, float duration) {
  return Shake(object, TweenProperty::Position, strength, duration);
}
ShakeTweenHandle Tweens::ShakeRotation(Object& object, Vec3 degrees, float duration) {
  return Shake(object, TweenProperty::Rotation, degrees, duration);
}
ShakeTweenHandle Tweens::ShakeScale(Object& object, Vec3 strength, float duration) {
  return Shake(object, TweenProperty::Scale, strength, duration);
}

ValueTweenHandle<Color> Tweens::ColorTo(Component& owner, std::function<Color()> get,
                                        std::function<void(const Color&)> set, Color end, float duration) {
  return To<Color>(std::move(get), std::move(set), end, duration)
      .SetOwner(owner)
      .SetTarget(KeyOf(&owner, TweenProperty::Color));
}

ValueTweenHandle<Color> Tweens::ColorTo(Component& owner, ColorTarget& target, Color end, float duration) {
  // The interface is reached only while the component lives.
  const Ref<Component> alive(owner);
  ColorTarget* shown = &target;
  return ColorTo(
      owner, [alive, shown] { return alive ? shown->color() : Color{}; },
      [alive, shown](const Color& c) {
        if (alive) shown->SetColor(c);
      },
      end, duration);
}

ValueTweenHandle<float> Tweens::Fade(Component& owner, ColorTarget& target, float alpha, float duration) {
  const Ref<Component> alive(owner);
  ColorTarget* shown = &target;
  return To<float>([alive, shown] { return alive ? shown->color().a : 0.f; },
                   [alive, shown](const float& a) {
                     if (alive) shown->SetColor(shown->color().WithAlpha(a));
                   },
                   alpha, duration)
      .SetOwner(owner)
      .SetTarget(KeyOf(&owner, TweenProperty::Color));
}

void Tweens::Adopt(const std::shared_ptr<TweenCore>& tween) {
  tween->runner_ = this;
  live_.push_back(tween);
}

ShakeTweenHandle Tweens::Shake(ShakeTween::Getter get, ShakeTween::Setter set, Vec3 strength, float duration,
                               ShakeTween::Random random) {
  auto tween = std::make_shared<ShakeTween>(std::move(get), std::move(set), strength, std::move(random));
  tween->duration = duration;
  Adopt(tween);
  return ShakeTweenHandle(tween);
}

Sequence Tweens::NewSequence() {
  auto sequence = std::make_shared<SequenceCore>();
  Adopt(sequence);
  return Sequence(sequence);
}

void Tweens::Advance(TweenPhase phase, double gameDelta, double realDelta) {
  // Tweens made during the pass wait for the next one.
  const std::size_t count = live_.size();
  // New tweens claim their properties before any tween moves, so that an earlier tween on the same property
  // does not take one more step.
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore& tween = *live_[i];
    if (!tween.claimed_ && !tween.killed_ && !tween.parent_) Claim(tween);
  }
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, so that the tween outlives whatever its callbacks do to the list.
    const std::shared_ptr<TweenCore> tween = live_[i];
    if (tween->killed_ || tween->parent_) {
      dropped = true;
      continue;
    }
    if (tween->phase != phase) continue;
    try {
      if (tween->completed_ && tween->autoKill) {
        tween->Kill();
      } else {
        tween->Step(tween->clock == TweenClock::Real ? realDelta : gameDelta);
      }
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception& fault) {
      if (!onFault) throw;
      onFault(fault);
      tween->Kill();
    }
    dropped = dropped || tween->killed_;
  }
  if (dropped) std::erase_if(live_, [](const auto& t) { return t->killed_ || t->parent_; });
}

int Tweens::count() const {
  return static_cast<int>(
      std::ranges::count_if(live_, [](const auto& t) { return !t->killed_ && !t->parent_; }));
}

void Tweens::Claim(TweenCore& tween) {
  tween.claimed_ = true;
  scratchKeys_.clear();
  tween.CollectKeys(scratchKeys_);
  // Killing an earlier tween releases its claims, which changes the map, so the keys are copied out first.
  const std::vector<std::pair<PropertyKey, TweenCore*>> keys = scratchKeys_;
  for (const auto& [key, claimant] : keys) {
    if (claimant->killed_) continue;
    if (const auto found = claims_.find(key); found != claims_.end()) {
      TweenCore* earlier = found->second;
      if (earlier != claimant && &Root(*earlier) != &tween) earlier->Kill();
    }
    claims_[key] = claimant;
  }
}

void Tweens::Release(TweenCore& tween) {
  if (!tween.claimed_ && !Root(tween).claimed_) return;
  std::vector<std::pair<PropertyKey, TweenCore*>> keys;
  tween.CollectKeys(keys);
  for (const auto& [key, claimant] : keys) {
    if (const auto found = claims_.find(key); found != claims_.end() && found->second == claimant) {
      claims_.erase(found);
    }
  }
}

void Tweens::KillTarget(const void* target) {
  // Kill from a copy: each kill edits the map.
  std::vector<TweenCore*> doomed;
  for (const auto& [key, claimant] : claims_) {
    if (key.target == target) doomed.push_back(claimant);
  }
  for (TweenCore* tween : doomed) tween->Kill();
  for (const auto& tween : live_) {
    if (!tween->killed_ && !tween->parent_ && !tween->claimed_ && tween->key.target == target) tween->Kill();
  }
}

void Tweens::KillAll() {
  const std::vector<std::shared_ptr<TweenCore>> all = live_;
  for (const auto& tween : all) tween->Kill();
}

}  // namespace tarnbury
