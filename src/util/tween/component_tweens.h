// The component tweens a designer drops on an object: its colour, transparency, position, interface
// position, rotation, scale, a shake, or a bare value handed to listeners.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "util/tween/tween_base.h"

namespace tarnbury {

class Image;

class TweenColor : public TweenBase {
 public:
  Color color = kWhite;
  bool includeChildren = true;
  void PlayNow() override;
  std::string_view Type() const override { return "color"; }
};

// Reports as a colour tween, so stopping either stops both.
class TweenFade : public TweenBase {
 public:
  float alpha = 0;
  bool includeChildren = true;
  void PlayNow() override;
  std::string_view Type() const override { return "color"; }
};

class TweenMove : public TweenBase {
 public:
  // A distance to move by in offset mode, otherwise the place to move to.
  Vec3 position{0};
  bool offsetMode = true;
  bool localSpace = true;
  // In offset mode, the distance is scaled by the object's world scale when played; `position` itself is
  // left as the designer set it, so that every play moves as far.
  bool useLossyScale = true;
  Ref<Object> lookTarget;
  float lookTime = 0;
  void PlayNow() override;
  std::string_view Type() const override { return "move"; }
};

// Moves the anchored position of the object's rectangle by or to the x and y of `position`.
class TweenMoveUI : public TweenBase {
 public:
  Vec3 position{0};
  bool offsetMode = true;
  void PlayNow() override;
  std::string_view Type() const override { return "moveui"; }
};

class TweenRotate : public TweenBase {
 public:
  // Degrees to turn by.
  Vec3 rotation{0};
  bool localSpace = true;
  void PlayNow() override;
  std::string_view Type() const override { return "rotate"; }
};

class TweenScale : public TweenBase {
 public:
  Vec3 scale{1};
  void PlayNow() override;
  std::string_view Type() const override { return "scale"; }
};

class TweenShake : public TweenBase {
 public:
  enum class ShakeType { Position = 0, Rotation = 1, Scale = 2 };

  Vec3 amount{0};
  ShakeType shakeType = ShakeType::Position;
  bool localSpace = true;
  bool resetOnComplete = true;
  // Where the shake started, written back by Reset. A play during a running shake keeps the first origin
  // and starts again from it, so that the shaken value is never taken for the rest value.
  Vec3 origin{0};

  void PlayNow() override;
  std::string_view Type() const override { return "shake"; }
  void Reset();

 protected:
  void OnComplete(TweenBase* tween) override;

 private:
  Vec3 Current() const;
  bool hasOrigin_ = false;
};

// A value from `from` to `to`, reported on every step.
template <class T>
class TweenValue : public TweenBase {
 public:
  T from{};
  T to{};

  void PlayNow() override {
    std::vector<TweenArg> settings{std::string("from"), from, std::string("to"), to};
    for (TweenArg& arg : Timing()) settings.push_back(std::move(arg));
    Run(&HashTween::ValueTo, std::move(settings));
  }
  std::string_view Type() const override { return "value"; }

  void ReceiveTweenReport(std::string_view method, const TweenArg& value) override {
    if (method == "OnValueUpdate") {
      if (const T* v = std::get_if<T>(&value)) OnValueUpdate(*v);
      return;
    }
    TweenBase::ReceiveTweenReport(method, value);
  }

 protected:
  virtual void OnValueUpdate(T value) = 0;
  std::string_view UpdateMethod() const override { return "OnValueUpdate"; }
};

class TweenFloat : public TweenValue<float> {
 public:
  using OnValueUpdateEvent = Event<float>;
  OnValueUpdateEvent onValueUpdate;

 protected:
  void OnValueUpdate(float value) override { onValueUpdate.Invoke(value); }
};

// Fills the image on its own object by the value.
class TweenFillAmount : public TweenFloat {
 public:
  Ref<Image> image;

 protected:
  void Awake() override;
  void OnValueUpdate(float value) override;
};

}  // namespace tarnbury
