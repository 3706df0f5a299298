// Interpolated scalars: components that ease a shown number towards a target frame by frame, so that
// counters and bars glide instead of jumping.
#pragma once

#include <cmath>
#include <cstdlib>

#include "core/properties/equality_comparers.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/event.h"

namespace tarnbury {

template <class T>
class LerpScalar : public Component {
 public:
  using LerpEvent = Event<T>;

  const T& targetValue() const { return targetValue_; }
  // An equal target (NaN equal to NaN) changes nothing.
  void SetTargetValue(T value) {
    if (Same(value, targetValue_)) return;
    targetValue_ = value;
    OnTargetValueChanged();
  }
  const T& value() const { return value_; }
  // Jumps there at once, raising both events.
  virtual void SetValue(T value) {
    SetTargetValue(value);
    value_ = value;
    OnValueChanging();
    OnValueChanged();
  }

  // Raised with the shown value on every step, and when it arrives or jumps.
  LerpEvent onValueChanging;
  LerpEvent onValueChanged;

 protected:
  virtual void OnTargetValueChanged() = 0;
  virtual void OnValueChanging() { onValueChanging.Invoke(value_); }
  virtual void OnValueChanged() { onValueChanged.Invoke(value_); }

  // The share of the remaining distance that this frame covers.
  float StepFraction(float changeSpeed) const {
    const float k = static_cast<float>(engine().time().deltaTime) * changeSpeed;
    return std::clamp(k, 0.f, 1.f);
  }
  static bool Same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
      return equality::FloatEqual(a, b);
    } else {
      return a == b;
    }
  }

  T targetValue_{};
  T value_{};
};

// Eases a double or float; the last hundredth of a change is covered by one snap.
template <class F>
class LerpFloating : public LerpScalar<F> {
 public:
  static constexpr F TOL = F(0.01);
  float changeSpeed = 10;

  void SetValue(F value) override {
    minDiff_ = 0;
    LerpScalar<F>::SetValue(value);
  }

 protected:
  void OnTargetValueChanged() override { minDiff_ = std::abs(this->targetValue_ - this->value_) * TOL; }
  void Update() override {
    const F d = std::abs(this->targetValue_ - this->value_);
    if (d < minDiff_) {
      this->value_ = this->targetValue_;
      this->OnValueChanging();
      this->OnValueChanged();
      return;
    }
    const float k = this->StepFraction(changeSpeed);
    this->value_ = this->value_ + (this->targetValue_ - this->value_) * static_cast<F>(k);
    this->OnValueChanging();
  }

 private:
  F minDiff_ = 0;
};

class LerpDouble : public LerpFloating<double> {};
class LerpFloat : public LerpFloating<float> {};

class LerpInt : public LerpScalar<int> {
 public:
  static constexpr float TOL = 0.01f;
  float changeSpeed = 10;

  void SetValue(int value) override {
    fValue_ = static_cast<float>(value);
    minDiff_ = 0;
    LerpScalar<int>::SetValue(value);
  }

 protected:
  void OnTargetValueChanged() override {
    minDiff_ = static_cast<float>(std::abs(Wrapped(targetValue_, value_))) * TOL;
  }
  void Update() override {
    if (static_cast<float>(std::abs(Wrapped(targetValue_, value_))) < minDiff_) {
      value_ = targetValue_;
      fValue_ = static_cast<float>(targetValue_);
      OnValueChanging();
      OnValueChanged();
      return;
    }
    const float k = StepFraction(changeSpeed);
    fValue_ = fValue_ + (static_cast<float>(targetValue_) - fValue_) * k;
    value_ = RoundToInt(fValue_);
    OnValueChanging();
  }

 private:
  // The difference in 32-bit integers, wrapping as the machine does.
  static int Wrapped(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
  }
  float fValue_ = 0;
  float minDiff_ = 0;
};

}  // namespace tarnbury
