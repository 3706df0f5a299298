// Labels that ease towards a new number, counting through the values between, and the observers that bind
// such a label, or a plain text, to a named global property.
#pragma once

#include <functional>
#include <string>

#include "core/lerp_scalar.h"
#include "core/properties/observer.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Text;

// The text of an easing label: `format` filled with the shown value, unless a `formatter` writes it.
template <class Lerp, class T>
class NumberText : public Lerp {
 public:
  std::string format;
  // When set, the format is this key's localized text.
  std::string formatKey;
  std::function<std::string(T)> formatter;

  // Writes the text when it differs from what is shown.
  virtual void UpdateText();
  virtual std::string GetTextOfValue() const = 0;

 protected:
  explicit NumberText(std::string defaultFormat) : format(std::move(defaultFormat)) {}
  void Awake() override;
  void OnValueChanging() override {
    UpdateText();
    Lerp::OnValueChanging();
  }

  Ref<Text> text_;
};

class BigNumberText : public NumberText<LerpDouble, double> {
 public:
  BigNumberText() : NumberText("{0}") {}
  // "+" before values above zero.
  bool displayPositiveSymbol = false;
  int pointNum = 3;
  std::string GetTextOfValue() const override;
};

class FloatText : public NumberText<LerpFloat, float> {
 public:
  FloatText() : NumberText("{0:F2}") {}
  std::string GetTextOfValue() const override;
};

class IntText : public NumberText<LerpInt, int> {
 public:
  IntText() : NumberText("{0:D}") {}
  std::string GetTextOfValue() const override;
};

// A float label with a maximum: its format takes the value as {0} and the maximum as {1}.
class ProgressText : public FloatText {
 public:
  float maxValue = 1;
  float progress() const { return maxValue != 0 ? value() / maxValue : 0; }
  // Jumps to `current`, kept within 0 and the maximum.
  void SetProgress(float current);
  void SetProgress(float current, float max);
  std::string GetTextOfValue() const override;
};

// Binds an easing label on the same object to a global number: it starts on the value and eases to changes.
template <class T, class Label>
class ObserverNumberText : public Observer<T> {
 public:
  void UpdateValue(const T& value) override {
    if (Label* label = label_.TryGet()) label->SetTargetValue(value);
  }

 protected:
  void Awake() override {
    if (Label* label = this->object().template Get<Label>()) label_ = *label;
    Observer<T>::Awake();
    if (const auto& property = this->observableProperty()) {
      if (Label* label = label_.TryGet()) label->SetValue(property->Value());
    }
  }

 private:
  Ref<Label> label_;
};

class ObserverBigNumberText : public ObserverNumberText<double, BigNumberText> {};
class ObserverFloatText : public ObserverNumberText<float, FloatText> {};
class ObserverIntText : public ObserverNumberText<int, IntText> {};

// Shows a global text; an empty one leaves the old text unless `allowEmpty`.
class ObserverText : public Observer<std::string> {
 public:
  bool allowEmpty = false;
  void UpdateValue(const std::string& value) override;

 protected:
  void Awake() override;

 private:
  Ref<Text> text_;
};

}  // namespace tarnbury
