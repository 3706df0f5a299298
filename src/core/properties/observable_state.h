// ObservableState<T>: a property whose base value is folded through an ordered list of modifiers into a
// final value with its own change event.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/properties/observable_property.h"

namespace tarnbury {

class StateModifier {
 public:
  enum class Type : int { Add = 0, PercentAdd = 1, PercentMul = 2 };

  StateModifier(Type type, float value) : type(type), value(value), order(static_cast<int>(type)) {}
  StateModifier(Type type, float value, int order) : type(type), value(value), order(order) {}

  // Negative when x goes first: higher orders go first.
  static int Compare(const StateModifier& x, const StateModifier& y) { return y.order - x.order; }

  Type type;
  // For the percentages, a fraction: 0.5 is 50 percent.
  float value;
  int order;
};

template <class T>
class ObservableState : public ObservableProperty<T> {
 public:
  using Base = ObservableProperty<T>;
  using ModifierHandle = std::shared_ptr<StateModifier>;

  const T& FinalValue() const { return finalValue_; }

  // Keeps the list sorted, higher orders first; modifiers of equal order keep the order they came in.
  void AddModifier(ModifierHandle modifier) {
    if (!modifiers_) modifiers_.emplace();
    modifiers_->push_back(std::move(modifier));
    std::stable_sort(
        modifiers_->begin(), modifiers_->end(),
        [](const ModifierHandle& a, const ModifierHandle& b) { return StateModifier::Compare(*a, *b) < 0; });
    UpdateFinalValue();
  }
  void RemoveModifier(const ModifierHandle& modifier) {
    if (!modifiers_) return;
    if (auto it = std::find(modifiers_->begin(), modifiers_->end(), modifier); it != modifiers_->end())
      modifiers_->erase(it);
    UpdateFinalValue();
  }
  void RemoveAllModifiers() {
    if (!modifiers_) return;
    modifiers_->clear();
    UpdateFinalValue();
  }

  ListenerId AddFinalValueObserver(typename Base::Listener listener) {
    return finalValueChangeEvent().Subscribe(std::move(listener));
  }
  template <class Owner>
  requires(std::is_base_of_v<Component, Owner> || std::is_base_of_v<Object, Owner>) ListenerId
      AddFinalValueObserver(const Owner* owner, typename Base::Listener listener) {
    return finalValueChangeEvent().Subscribe(owner, std::move(listener));
  }
  void RemoveFinalValueObserver(ListenerId id) { finalValueChangeEvent().Unsubscribe(id); }
  void RemoveAllFinalValueObservers() { finalValueChangeEvent().Clear(); }

 protected:
  explicit ObservableState(T value = T{}, std::string name = {}, bool global = false)
      : Base(std::move(value), std::move(name), global) {}

  void OnInitialised() override { finalValue_ = this->Value(); }
  void OnValueChanged(const T& value) override {
    Base::OnValueChanged(value);
    UpdateFinalValue();
  }
  virtual typename Base::ValueChangeEvent& finalValueChangeEvent() { return defaultFinalValueChangeEvent_; }
  virtual void OnFinalValueChanged(const T& value) { finalValueChangeEvent().Invoke(value); }
  virtual void UpdateFinalValue() = 0;

  void SetFinalValue(const T& value) { finalValue_ = value; }
  const std::optional<std::vector<ModifierHandle>>& modifiers() const { return modifiers_; }

 private:
  T finalValue_{};
  std::optional<std::vector<ModifierHandle>> modifiers_;
  typename Base::ValueChangeEvent defaultFinalValueChangeEvent_;
};

// The float and double states. The percentages are summed in single precision in both; a double state keeps
// its running amount in double precision.
template <class T>
class NumberObservableState : public ObservableState<T> {
 protected:
  using Base = ObservableProperty<T>;
  explicit NumberObservableState(T value = T{}, std::string name = {}, bool global = false)
      : ObservableState<T>(value, std::move(name), global) {}

  typename Base::ValueChangeEvent& valueChangeEvent() override { return onValueChanged_; }
  typename Base::ValueChangeEvent& finalValueChangeEvent() override { return onFinalValueChanged_; }

  void UpdateFinalValue() override {
    T acc = this->Value();
    float pct = 0;
    if (const auto& list = this->modifiers()) {
      for (const auto& modifier : *list) {
        const float v = modifier->value;
        switch (modifier->type) {
          case StateModifier::Type::PercentAdd:
            pct = pct + v;
            break;
          case StateModifier::Type::Add:
            acc = acc * static_cast<T>(1 + pct) + static_cast<T>(v);
            pct = 0;
            break;
          case StateModifier::Type::PercentMul:
            acc = acc * static_cast<T>((1 + pct) * (1 + v));
            pct = 0;
            break;
        }
      }
    }
    const T result = acc * static_cast<T>(1 + pct);
    // An exact comparison: a NaN result is a change every time.
    if (result != this->FinalValue()) {
      this->SetFinalValue(result);
      this->OnFinalValueChanged(result);
    }
  }

 private:
  typename Base::ValueChangeEvent onValueChanged_;
  typename Base::ValueChangeEvent onFinalValueChanged_;
};

using FloatObservableState = NumberObservableState<float>;
using DoubleObservableState = NumberObservableState<double>;

}  // namespace tarnbury
