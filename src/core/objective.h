// Objectives: whether a global number property has reached a target, and how far it has come since the
// objective was made or reset. Quests are built from them.
#pragma once

#include <memory>
#include <string>

#include "core/numeric_operation.h"
#include "core/properties/observable_property.h"
#include "engine/base/log.h"

namespace tarnbury {

enum class TargetCheckMethod : std::int32_t { NoMoreThan = -1, Equal = 0, NoLessThan = 1 };

class IObjective {
 public:
  virtual ~IObjective() = default;
  virtual ObservableProperty<bool>& completed() const = 0;
  virtual ObservableProperty<float>& progress() const = 0;
  virtual double init() const = 0;
  virtual double current() const = 0;
  virtual double target() const = 0;
  virtual void Reset() = 0;
};

template <class T>
class Objective : public IObjective {
 public:
  // Watches the property registered under `name` in T's registry. An unregistered name is warned of, and
  // the objective stays open.
  Objective(const std::string& name, T targetValue, TargetCheckMethod method)
      : completed_(MakeProperty<ObservableProperty<bool>>(false)),
        progress_(MakeProperty<ObservableProperty<float>>(0.f)),
        currentValue_(ObservableProperty<T>::GetGlobal(name)),
        targetValue_(targetValue),
        method_(method) {
    if (!currentValue_) {
      LogWarning("An objective watches \"{}\", which is not registered", name);
      return;
    }
    initValue_ = currentValue_->Value();
    listener_ = currentValue_->AddObserver([this](const T& value) { UpdateValue(value); });
    UpdateValue(currentValue_->Value());
  }
  ~Objective() override {
    if (currentValue_) currentValue_->RemoveObserver(listener_);
  }
  Objective(const Objective&) = delete;
  Objective& operator=(const Objective&) = delete;

  ObservableProperty<bool>& completed() const final { return *completed_; }
  ObservableProperty<float>& progress() const final { return *progress_; }
  double init() const final { return Ops().ToDouble(initValue_); }
  double current() const final { return currentValue_ ? Ops().ToDouble(currentValue_->Value()) : 0; }
  double target() const final { return Ops().ToDouble(targetValue_); }

  // Measures progress from the value as it stands and opens the objective again, so that a quest that
  // starts over can be completed again.
  void Reset() override {
    if (currentValue_) initValue_ = currentValue_->Value();
    completed_->SetValue(false);
    progress_->SetValue(0);
  }

 protected:
  virtual bool CheckTarget(T value) const {
    const int c = Ops().Compare(value, targetValue_);
    switch (method_) {
      case TargetCheckMethod::Equal:
        return c == 0;
      case TargetCheckMethod::NoLessThan:
        return c >= 0;
      case TargetCheckMethod::NoMoreThan:
        return c <= 0;
    }
    return false;
  }
  // Completion latches: once met, later changes are ignored until a reset.
  virtual void UpdateValue(T value) {
    if (completed_->Value()) return;
    if (CheckTarget(value)) {
      completed_->SetValue(true);
      progress_->SetValue(1);
    } else {
      progress_->SetValue(Ops().ProgressOf(value, initValue_, targetValue_));
    }
  }

  static const NumericOperation<T>& Ops() { return *NumericOperation<T>::Default(); }

  std::shared_ptr<ObservableProperty<bool>> completed_;
  std::shared_ptr<ObservableProperty<float>> progress_;
  std::shared_ptr<ObservableProperty<T>> currentValue_;
  T targetValue_;
  TargetCheckMethod method_;
  T initValue_{};
  ListenerId listener_ = 0;
};

}  // namespace tarnbury
