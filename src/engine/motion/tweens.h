// The service that owns every tween and moves it in its phase of the frame, with the shortcuts that tween an
// object's transform or a component's colour.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/motion/color_target.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tween.h"
#include "engine/scene/engine.h"

namespace tarnbury {

class Tweens final : public EngineService {
 public:
  // A runner of its own, moved only by Advance.
  Tweens();
  // The engine's service, moved by the frame loop.
  explicit Tweens(Engine& engine);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // From the value `get` gives when the tween begins to `end`.
  template <class T>
  ValueTweenHandle<T> To(std::type_identity_t<std::function<T()>> get,
                         std::type_identity_t<std::function<void(const T&)>> set, T end, float duration) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end);
    tween->duration = duration;
    Adopt(tween);
    return ValueTweenHandle<T>(tween);
  }
  ShakeTweenHandle Shake(ShakeTween::Getter get, ShakeTween::Setter set, Vec3 strength, float duration,
                         ShakeTween::Random random);
  Sequence NewSequence();

  // Transform shortcuts. Each claims its property of the object (a move and a local move are one property)
  // and ends when the object is destroyed. Rotations take the shortest way; RotateBy turns through the angles
  // given, however large.
  ValueTweenHandle<Vec3> Move(Object& object, Vec3 end, float duration);
  ValueTweenHandle<Vec3> LocalMove(Object& object, Vec3 end, float duration);
  ValueTweenHandle<Quat> Rotate(Object& object, Quat end, float duration);
  ValueTweenHandle<Quat> LocalRotate(Object& object, Quat end, float duration);
  ValueTweenHandle<Vec3> RotateBy(Object& object, Vec3 degrees, float duration);
  ValueTweenHandle<Vec3> Scale(Object& object, Vec3 end, float duration);
  ValueTweenHandle<Vec3> Scale(Object& object, float end, float duration) {
    return Scale(object, Vec3{end}, duration);
  }
  // Swings about the current local value by up to `offset` and settles back on it.
  ValueTweenHandle<Vec3> PunchPosition(Object& object, Vec3 offset, float duration);
  ValueTweenHandle<Vec3> PunchRotation(Object& object, Vec3 degrees, float duration);
  ValueTweenHandle<Vec3> PunchScale(Object& object, Vec3 offset, float duration);
  // Random jolts of up to `strength` about the current local value that die down to it.
  ShakeTweenHandle ShakePosition(Object& object, Vec3 strength, float duration);
  ShakeTweenHandle ShakeRotation(Object& object, Vec3 degrees, float duration);
  ShakeTweenHandle ShakeScale(Object& object, Vec3 strength, float duration);

  // Colour shortcuts on a component that shows a colour; a fade changes the alpha alone.
  template <class C>
  requires std::is_base_of_v<Component, C> && std::is_base_of_v<ColorTarget, C> ValueTweenHandle<Color>
  ColorTo(C& target, Color end, float duration) {
    return ColorTo(static_cast<Component&>(target), static_cast<ColorTarget&>(target), end, duration);
  }
  template <class C>
  requires std::is_base_of_v<Component, C> && std::is_base_of_v<ColorTarget, C> ValueTweenHandle<float> Fade(
      C& target, float alpha, float duration) {
    return Fade(static_cast<Component&>(target), static_cast<ColorTarget&>(target), alpha, duration);
  }
  // The same on a colour reached through a getter and a setter, owned by `owner`.
  ValueTweenHandle<Color> ColorTo(Component& owner, std::function<Color()> get,
                                  std::function<void(const Color&)> set, Color end, float duration);

  // Moves every tween of `phase` on by the frame's game or real time. The engine's service does this itself.
  void Advance(TweenPhase phase, double gameDelta, double realDelta);

  // Tweens that are alive, a sequence counting once.
  int count() const;
  // Kills every tween that drives a property of `target`.
  void KillTarget(const void* target);
  void KillAll();

  // Told of an exception that left a tween's callback; the tween is killed. Without it the exception goes on.
  // The engine's service counts these as the engine's faults.
  std::function<void(const std::exception&)> onFault;
  // Uniform draws for shakes, both ends included: the engine's generator for its service, a seeded one of
  // this runner's own otherwise.
  ShakeTween::Random random;
  // The draws for a shake of `object`: those of `random`, but the runner's own for an object of the
  // interface, whose shakes are only for show and so never move the game's dice.
  ShakeTween::Random RandomFor(const Object& object);

  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  friend class TweenCore;

  ValueTweenHandle<Color> ColorTo(Component& owner, ColorTarget& target, Color end, float duration);
  ValueTweenHandle<float> Fade(Component& owner, ColorTarget& target, float alpha, float duration);
  ValueTweenHandle<Vec3> Punch(Object& object, TweenProperty property, Vec3 offset, float duration);
  ShakeTweenHandle Shake(Object& object, TweenProperty property, Vec3 strength, float duration);

  Engine* engine_ = nullptr;
  // A runner without an engine still shakes repeatably.
  std::mt19937 generator_{20270104};
  void Adopt(const std::shared_ptr<TweenCore>& tween);
  void Claim(TweenCore& tween);
  void Release(TweenCore& tween);

  std::vector<std::shared_ptr<TweenCore>> live_;
  // The tween that last claimed each property. A tween leaves this map when it is killed, before it is freed.
  std::unordered_map<PropertyKey, TweenCore*> claims_;
  std::vector<std::pair<PropertyKey, TweenCore*>> scratchKeys_;
};

}  // namespace tarnbury
