// The runner that owns every tween and moves it in its phase of the frame.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/motion/sequence.h"
#include "engine/motion/tween.h"

namespace tarnbury {

class Tweens {
 public:
  Tweens() = default;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  virtual ~Tweens() = default;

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

  // Moves every tween of `phase` on by the frame's game or real time.
  void Advance(TweenPhase phase, double gameDelta, double realDelta);

  // Tweens that are alive, a sequence counting once.
  int count() const;
  // Kills every tween that drives a property of `target`.
  void KillTarget(const void* target);
  void KillAll();

  // Told of an exception that left a tween's callback; the tween is killed. Without it the exception goes on.
  std::function<void(const std::exception&)> onFault;

 private:
  friend class TweenCore;

  void Adopt(const std::shared_ptr<TweenCore>& tween);
  void Claim(TweenCore& tween);
  void Release(TweenCore& tween);

  std::vector<std::shared_ptr<TweenCore>> live_;
  // The tween that last claimed each property. A tween leaves this map when it is killed, before it is freed.
  std::unordered_map<PropertyKey, TweenCore*> claims_;
  std::vector<std::pair<PropertyKey, TweenCore*>> scratchKeys_;
};

}  // namespace tarnbury
