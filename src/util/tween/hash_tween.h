// Tweens configured by a table of named settings, run on the engine's tween core: colour, fade, move, user
// interface move, rotation, scale, shake and bare values on one scene object. Each tween reports its steps
// and the ends of its passes by method name to the components of its object that listen for such reports,
// and the tweens of an object can be stopped, paused and resumed by their kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/motion/ease.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Component;
class Object;

// The ease numbers that settings tables and stored tween settings use.
enum class TweenEaseType : std::int32_t {
  easeInQuad = 0,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear = 21,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch,
};
// The engine's curve for an ease number; numbers that name none are linear.
Ease ToEase(TweenEaseType type);

enum class TweenLoopType : std::int32_t { none = 0, loop = 1, pingPong = 2 };

// The axes a move by an amount or a rotation shake runs along.
enum class Space : std::int32_t { World = 0, Self = 1 };

using TweenArg = std::variant<std::monostate, bool, int, float, double, Vec2, Vec3, Color, std::string,
                              Ref<Object>, Ref<Component>>;

// Settings by name, in the order given.
class TweenArgs {
 public:
  // From alternating names and values. A list of odd length, or a name that is not text, is refused with an
  // error in the log.
  static std::optional<TweenArgs> Hash(std::vector<TweenArg> list);

  void Set(std::string key, TweenArg value);
  const TweenArg* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // The value as T, numbers converting among themselves; `fallback` when it is missing or of another kind.
  template <class T>
  T Get(std::string_view key, T fallback) const;
  const std::vector<std::pair<std::string, TweenArg>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, TweenArg>> entries_;
};

// A component that takes the reports of tweens on its object by method name. The value is the current one
// for a value tween's step, the "oncompleteparams" setting for the end of a pass, and empty otherwise.
class TweenReportReceiver {
 public:
  virtual void ReceiveTweenReport(std::string_view method, const TweenArg& value) = 0;

 protected:
  ~TweenReportReceiver() = default;
};

// The operations. Each starts one tween on `target` at once; its delay is counted from now. Settings read:
// "time" (seconds, default 1), "delay", "easetype" (a TweenEaseType number), "looptype", "onupdate",
// "oncomplete" and "oncompleteparams", and those named with each operation.
struct HashTween {
  // "color"; "includechildren" (default true) tints the colours below the object too.
  static void ColorTo(Object& target, const TweenArgs& args);
  // "alpha"; "includechildren" as for ColorTo.
  static void FadeTo(Object& target, const TweenArgs& args);
  // "amount", along the axes of "space" (a Space number, default world).
  static void MoveBy(Object& target, const TweenArgs& args);
  // "position", in the parent's space when "islocal" is set.
  static void MoveTo(Object& target, const TweenArgs& args);
  // The anchored position of the object's rectangle, by "amount" or to "position" (x and y of a 3-vector).
  static void MoveUIBy(Object& target, const TweenArgs& args);
  static void MoveUITo(Object& target, const TweenArgs& args);
  // Turns by "amount" degrees, about the object's own axes when "islocal" is set, else the world's.
  static void RotateAdd(Object& target, const TweenArgs& args);
  // The local scale to "scale".
  static void ScaleTo(Object& target, const TweenArgs& args);
  // Random jolts of up to "amount" that die down to where the value was when the shake began: the local
  // or world position by "islocal", the local or world angles by "space", or the local scale.
  static void ShakePosition(Object& target, const TweenArgs& args);
  static void ShakeRotation(Object& target, const TweenArgs& args);
  static void ShakeScale(Object& target, const TweenArgs& args);
  // From "from" to "to" (floats, 2- or 3-vectors or colours), each step reported with its value.
  static void ValueTo(Object& target, const TweenArgs& args);

  // The tweens of one kind on an object: "color" (colour and fade), "move", "moveui", "rotate", "scale",
  // "shake" or "value".
  static void Stop(Object& target, std::string_view type);
  static void Pause(Object& target, std::string_view type);
  static void Resume(Object& target, std::string_view type);
  // Tweens of that kind still running on the object.
  static int Count(const Object& target, std::string_view type);
};

}  // namespace tarnbury
