// A tween changes a value over time: its timing (delay, loops, direction, time scale), its callbacks, and the
// handle through which callers configure and steer it. The `Tweens` runner owns every tween.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/motion/ease.h"
#include "engine/scene/life_token.h"

namespace tarnbury {

class Tweens;
class SequenceCore;
class Object;
class Component;

namespace detail {
const Token& TokenOf(const Object& object);
const Token& TokenOf(const Component& component);
}  // namespace detail

enum class LoopMode {
  Restart,
  // Every second pass runs backwards.
  Yoyo,
  // Every pass carries on from where the previous one ended.
  Incremental,
};
inline constexpr int kInfiniteLoops = -1;

// Which of the frame's passes moves a tween, and on which time.
enum class TweenPhase { Update, LateUpdate, FixedUpdate };
enum class TweenClock {
  Game,
  // Real time keeps running while the game's time scale is 0 (a paused game's menus).
  Real,
};

// One animatable property of one object. Of two tweens on the same key, the later one wins: when it begins
// it kills the earlier.
struct PropertyKey {
  const void* target = nullptr;
  std::uint32_t property = 0;

  explicit operator bool() const { return target != nullptr; }
  bool operator==(const PropertyKey&) const = default;
};

// The properties the engine's own tween helpers claim.
enum class TweenProperty : std::uint32_t { Position = 1, Rotation, Scale, Color, Custom = 1000 };
inline PropertyKey KeyOf(const void* target, TweenProperty property) {
  return {target, static_cast<std::uint32_t>(property)};
}

// The timing shared by a single tween and a sequence. Time is kept in double precision, so that endless loops
// do not drift.
class TweenCore {
 public:
  using Callback = std::function<void()>;

  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Settings.
  Ease ease = Ease::Linear;
  float delay = 0;
  // One pass, in seconds; for a speed-based tween, units per second until the tween begins.
  float duration = 0;
  int loops = 1;
  LoopMode loopMode = LoopMode::Restart;
  float timeScale = 1;
  TweenPhase phase = TweenPhase::Update;
  TweenClock clock = TweenClock::Game;
  bool speedBased = false;
  // Whether the runner kills the tween once it completes; one kept alive can be restarted or played back.
  bool autoKill = true;
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // The tween ends, as if killed, once its owner is destroyed, or once `alive` says the owner is gone.
  void SetOwner(Token owner) {
    owner_ = std::move(owner);
    owned_ = true;
  }
  void SetOwner(std::function<bool()> alive) { ownerAlive_ = std::move(alive); }

  // State.
  bool killed() const { return killed_; }
  bool paused() const { return paused_; }
  bool started() const { return started_; }
  bool completed() const { return completed_; }
  bool backwards() const { return backwards_; }
  bool playing() const { return !killed_ && !paused_ && !completed_; }
  double position() const { return position_; }
  double fullDuration() const;
  int completedLoops() const;
  SequenceCore* parent() const { return parent_; }

  // Control.
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  void PlayForward();
  void PlayBackwards();
  void Restart(bool includeDelay = true);
  void Rewind(bool includeDelay = true);
  // To the end of the last loop, with its callbacks. An endless tween has no end and ignores this.
  void Complete();
  // Jumps silently to `time` (seconds into all loops); it pauses there unless `andPlay`.
  void Goto(double time, bool andPlay = false);
  void Kill(bool complete = false);

  // The runner's step: `delta` seconds of the tween's clock, before its own time scale.
  void Step(double delta);

  // Moves to `position` within its loops, drawing its values; with `events`, it calls what it passes.
  void MoveTo(double position, bool events);

  // The properties the tween drives, for the later-tween-wins rule.
  virtual void CollectKeys(std::vector<std::pair<PropertyKey, TweenCore*>>& keys);
  PropertyKey key;

 protected:
  // Once, when the tween first begins after its delay: a value tween reads its start here.
  virtual void Begin() {}
  // Moves through one loop from `from` to `to` (times inside the loop, already mirrored for a backward pass).
  virtual void Traverse(int loop, double from, double to, bool events);
  // Draws the value at `time` inside pass number `loop`.
  virtual void Show(int loop, float time) = 0;
  // A restarting loop begins again: a sequence rewinds what it holds.
  virtual void OnLoopRestart(int /*loop*/, bool /*forward*/) {}
  virtual void OnKilled() {}

  float Eased(float time) const { return duration > 0 ? Evaluate(ease, time, 0, 1, duration) : 1; }
  bool OwnerAlive() const {
    return (!owned_ || (owner_ && owner_->target)) && (!ownerAlive_ || ownerAlive_());
  }
  void EnsureStarted(bool events);

 private:
  friend class Tweens;
  friend class SequenceCore;

  // Whether the tween moves backwards through pass `loop` when the clock runs forwards.
  bool Mirrored(int loop) const { return loopMode == LoopMode::Yoyo && loop % 2 != 0; }
  void Call(const Callback& callback, bool events) {
    if (events && callback && !killed_) callback();
  }

  Token owner_;
  std::function<bool()> ownerAlive_;
  Tweens* runner_ = nullptr;
  SequenceCore* parent_ = nullptr;
  double position_ = 0;
  double delayElapsed_ = 0;
  bool started_ = false;
  bool claimed_ = false;
  bool owned_ = false;
  bool paused_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool backwards_ = false;
};

// How a value type is interpolated and measured.
template <class T>
struct TweenTraits {
  static T Change(const T& from, const T& to) { return to - from; }
  static T At(const T& start, const T& change, float f) { return start + change * f; }
  static T Plus(const T& start, const T& change) { return start + change; }
  static float Distance(const T& from, const T& to) {
    if constexpr (std::is_arithmetic_v<T>) {
      return static_cast<float>(std::abs(to - from));
    } else {
      return glm::length(to - from);
    }
  }
};
template <>
struct TweenTraits<int> {
  // Halves round to the even neighbour, so a tween of counts never favours one direction.
  static int Change(int from, int to) { return to - from; }
  static int At(int start, int change, float f) { return RoundToInt(static_cast<float>(change) * f + start); }
  static int Plus(int start, int change) { return start + change; }
  static float Distance(int from, int to) { return static_cast<float>(std::abs(to - from)); }
};
template <>
struct TweenTraits<Color> {
  static Color Change(Color from, Color to) { return to - from; }
  static Color At(Color start, Color change, float f) { return start + change * f; }
  static Color Plus(Color start, Color change) { return start + change; }
  static float Distance(Color from, Color to) {
    const Color d = to - from;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
};
template <>
struct TweenTraits<Quat> {
  // The change is the shortest turn from start to end, kept as a rotation so that eases may overshoot it.
  static Quat Change(Quat from, Quat to);
  static Quat At(Quat start, Quat change, float f);
  static Quat Plus(Quat start, Quat change) { return glm::normalize(start * change); }
  // In degrees.
  static float Distance(Quat from, Quat to);
};

// A tween of one value, read and written through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Ops = TweenTraits<T>;

  ValueTween(Getter get, Setter set, T end) : get_(std::move(get)), set_(std::move(set)), target_(end) {}

  // The given end is a change from the start value.
  bool relative = false;

  // Runs from `from` to the value the property has now. The property takes `from` at once, so that nothing
  // shows the end value during a delay.
  void From(T from, bool relativeFrom = false) {
    end_ = get_();
    start_ = relativeFrom ? Ops::Plus(end_, from) : from;
    fromSet_ = true;
    set_(start_);
  }

  // Gives the tween a new end; the next pass starts from the current value.
  void ChangeEnd(T end) {
    target_ = end;
    fromSet_ = false;
    if (started()) Begin();
  }

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Begin() override {
    if (!fromSet_) {
      start_ = get_();
      end_ = relative ? Ops::Plus(start_, target_) : target_;
    }
    change_ = Ops::Change(start_, end_);
    if (speedBased) duration = duration > 0 ? Ops::Distance(start_, end_) / duration : 0;
  }
  void Show(int loop, float time) override {
    const float passes = loopMode == LoopMode::Incremental ? static_cast<float>(loop) : 0.f;
    const float f = Eased(time);
    if (ease == Ease::Punch) {
      set_(Ops::At(start_, change_, f));
    } else {
      set_(Ops::At(start_, change_, passes + f));
    }
  }

 private:
  Getter get_;
  Setter set_;
  T target_;
  T start_{}, end_{}, change_{};
  bool fromSet_ = false;
};

// Shakes a vector value about its start with random offsets that die down by the ease, back to the start.
class ShakeTween final : public TweenCore {
 public:
  using Getter = std::function<Vec3()>;
  using Setter = std::function<void(const Vec3&)>;
  // A uniform draw from `min` to `max`, both included.
  using Random = std::function<float(float min, float max)>;

  ShakeTween(Getter get, Setter set, Vec3 strength, Random random)
      : get_(std::move(get)), set_(std::move(set)), strength_(strength), random_(std::move(random)) {}

  // Draws a new offset on every n-th frame only.
  int everyNthFrame = 1;

 protected:
  void Begin() override {
    start_ = get_();
    frames_ = 0;
  }
  void Show(int loop, float time) override;

 private:
  Getter get_;
  Setter set_;
  Vec3 strength_;
  Random random_;
  Vec3 start_{};
  int frames_ = 0;
};

template <class Self>
class TweenControls;
class Tween;

// The caller's handle to a tween: it configures the tween before it begins and steers it afterwards. A handle
// outlives its tween safely: once the tween is killed every call does nothing.
template <class Self>
class TweenControls {
 public:
  TweenControls() = default;
  explicit TweenControls(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  bool active() const { return Live() != nullptr; }
  bool playing() const {
    return Apply([](TweenCore& t) { return t.playing(); }, false);
  }
  bool completed() const {
    return Apply([](TweenCore& t) { return t.completed(); }, false);
  }
  // Seconds into all loops, the delay left out.
  double elapsed() const {
    return Apply([](TweenCore& t) { return t.position(); }, 0.0);
  }
  float duration() const {
    return Apply([](TweenCore& t) { return t.duration; }, 0.f);
  }
  int completedLoops() const {
    return Apply([](TweenCore& t) { return t.completedLoops(); }, 0);
  }

  Self& SetEase(Ease ease) {
    return Set([&](TweenCore& t) { t.ease = ease; });
  }
  Self& SetDelay(float seconds) {
    return Set([&](TweenCore& t) { t.delay = seconds; });
  }
  Self& SetLoops(int count, LoopMode mode = LoopMode::Restart) {
    return Set([&](TweenCore& t) {
      t.loops = count;
      t.loopMode = mode;
    });
  }
  Self& SetTimeScale(float scale) {
    return Set([&](TweenCore& t) { t.timeScale = scale; });
  }
  // The duration given is a speed in units per second; the tween's length follows from the distance.
  Self& SetSpeedBased(bool speedBased = true) {
    return Set([&](TweenCore& t) { t.speedBased = speedBased; });
  }
  Self& SetUpdate(TweenPhase phase, TweenClock clock = TweenClock::Game) {
    return Set([&](TweenCore& t) {
      t.phase = phase;
      t.clock = clock;
    });
  }
  Self& SetAutoKill(bool autoKill) {
    return Set([&](TweenCore& t) { t.autoKill = autoKill; });
  }
  // Ends the tween once its owner is destroyed.
  Self& SetOwner(const Object& owner) {
    return Set([&](TweenCore& t) { t.SetOwner(detail::TokenOf(owner)); });
  }
  Self& SetOwner(const Component& owner) {
    return Set([&](TweenCore& t) { t.SetOwner(detail::TokenOf(owner)); });
  }
  // ...or once `owner` (anything that tests false once what it stands for is gone) is gone.
  template <class Owner>
  requires(!std::is_base_of_v<Object, Owner> &&
           !std::is_base_of_v<Component, Owner>) Self& SetOwner(Owner owner) {
    return Set([&](TweenCore& t) { t.SetOwner([owner] { return static_cast<bool>(owner); }); });
  }
  // Claims a property, so that a later tween of the same key kills this one.
  Self& SetTarget(PropertyKey key) {
    return Set([&](TweenCore& t) { t.key = key; });
  }

  Self& OnStart(TweenCore::Callback fn) {
    return Set([&](TweenCore& t) { t.onStart = std::move(fn); });
  }
  Self& OnUpdate(TweenCore::Callback fn) {
    return Set([&](TweenCore& t) { t.onUpdate = std::move(fn); });
  }
  Self& OnStepComplete(TweenCore::Callback fn) {
    return Set([&](TweenCore& t) { t.onStepComplete = std::move(fn); });
  }
  Self& OnComplete(TweenCore::Callback fn) {
    return Set([&](TweenCore& t) { t.onComplete = std::move(fn); });
  }
  Self& OnKill(TweenCore::Callback fn) {
    return Set([&](TweenCore& t) { t.onKill = std::move(fn); });
  }

  Self& Pause() {
    return Set([](TweenCore& t) { t.Pause(); });
  }
  Self& Play() {
    return Set([](TweenCore& t) { t.Play(); });
  }
  Self& PlayForward() {
    return Set([](TweenCore& t) { t.PlayForward(); });
  }
  Self& PlayBackwards() {
    return Set([](TweenCore& t) { t.PlayBackwards(); });
  }
  Self& Restart(bool includeDelay = true) {
    return Set([&](TweenCore& t) { t.Restart(includeDelay); });
  }
  Self& Rewind(bool includeDelay = true) {
    return Set([&](TweenCore& t) { t.Rewind(includeDelay); });
  }
  Self& Complete() {
    return Set([](TweenCore& t) { t.Complete(); });
  }
  Self& Goto(double time, bool andPlay = false) {
    return Set([&](TweenCore& t) { t.Goto(time, andPlay); });
  }
  void Kill(bool complete = false) {
    if (TweenCore* t = Live()) t->Kill(complete);
  }

  operator Tween() const;  // NOLINT(google-explicit-constructor): any handle is a plain tween handle
  std::shared_ptr<TweenCore> core() const { return core_.lock(); }

 protected:
  TweenCore* Live() const {
    TweenCore* t = core_.lock().get();
    return t && !t->killed() ? t : nullptr;
  }
  template <class F, class R>
  R Apply(F f, R fallback) const {
    const std::shared_ptr<TweenCore> t = core_.lock();
    return t && !t->killed() ? f(*t) : fallback;
  }
  template <class F>
  Self& Set(F f) {
    if (const std::shared_ptr<TweenCore> t = core_.lock(); t && !t->killed()) f(*t);
    return static_cast<Self&>(*this);
  }

  std::weak_ptr<TweenCore> core_;
};

class Tween : public TweenControls<Tween> {
 public:
  using TweenControls::TweenControls;
};

template <class Self>
TweenControls<Self>::operator Tween() const {
  return Tween(core_);
}

// The handle of a value tween, which can also run from a given value or by a change.
template <class T>
class ValueTweenHandle : public TweenControls<ValueTweenHandle<T>> {
  using Base = TweenControls<ValueTweenHandle<T>>;

 public:
  using Base::Base;

  ValueTweenHandle& SetRelative(bool relative = true) {
    if (ValueTween<T>* t = Value()) t->relative = relative;
    return *this;
  }
  // See ValueTween::From.
  ValueTweenHandle& From(T from, bool relativeFrom = false) {
    if (ValueTween<T>* t = Value()) t->From(from, relativeFrom);
    return *this;
  }
  ValueTweenHandle& ChangeEnd(T end) {
    if (ValueTween<T>* t = Value()) t->ChangeEnd(end);
    return *this;
  }

 private:
  ValueTween<T>* Value() const { return static_cast<ValueTween<T>*>(this->Live()); }
};

class ShakeTweenHandle : public TweenControls<ShakeTweenHandle> {
 public:
  using TweenControls::TweenControls;
  ShakeTweenHandle& SetEveryNthFrame(int frames) {
    if (auto* t = static_cast<ShakeTween*>(Live())) t->everyNthFrame = std::max(1, frames);
    return *this;
  }
};

}  // namespace tarnbury

template <>
struct std::hash<tarnbury::PropertyKey> {
  std::size_t operator()(const tarnbury::PropertyKey& key) const noexcept {
    return std::hash<const void*>{}(key.target) * 31 + key.property;
  }
};
