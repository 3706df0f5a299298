// Observer<T>: a component that follows one global property by name, shows its value when it wakes and
// hears each change while it is enabled; and the two observers that switch objects and components.
#pragma once

#include <memory>
#include <string>

#include "core/properties/observable_property.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

template <class T>
class Observer : public Component {
 public:
  using Property = std::shared_ptr<ObservableProperty<T>>;

  // The registry name of the property to follow.
  std::string observableName;

  // The own property: looked up until found, then kept for the component's life, also while redirected.
  const Property& observableProperty() {
    if (!property_) property_ = FindObservableProperty();
    return property_;
  }

  virtual void UpdateValue(const T& value) = 0;

  // Follows `target` in place of the own property (a counter that climbs while the real amount is already
  // set), showing its value at once; ResetObserveTarget goes back to the own property. The observer holds at
  // most one subscription, and only while it is enabled.
  void ChangeObserveTarget(const Property& target) {
    Unsubscribe();
    redirect_ = target;
    if (!target) return;
    UpdateValue(target->Value());
    if (isActiveAndEnabled()) Subscribe(target);
  }
  void ResetObserveTarget(const Property& /*target*/) {
    Unsubscribe();
    redirect_.reset();
    const Property& own = observableProperty();
    if (!own) return;
    UpdateValue(own->Value());
    if (isActiveAndEnabled()) Subscribe(own);
  }

 protected:
  Observer() = default;
  // A copy follows the same name, but binds and subscribes afresh.
  Observer(const Observer& other) : Component(other), observableName(other.observableName) {}

  virtual Property FindObservableProperty() { return ObservableProperty<T>::GetGlobal(observableName); }

  void Awake() override {
    if (const Property& own = observableProperty()) UpdateValue(own->Value());
  }
  void OnEnable() override { Subscribe(redirect_ ? redirect_ : observableProperty()); }
  void OnDisable() override { Unsubscribe(); }

 private:
  void Subscribe(const Property& property) {
    Unsubscribe();
    if (!property) return;
    subscribed_ = property;
    listener_ = property->AddObserver(this, [this](const T& value) { UpdateValue(value); });
  }
  void Unsubscribe() {
    if (Property property = subscribed_.lock()) property->RemoveObserver(listener_);
    subscribed_.reset();
    listener_ = 0;
  }

  Property property_;
  Property redirect_;
  std::weak_ptr<ObservableProperty<T>> subscribed_;
  ListenerId listener_ = 0;
};

// Shows a flag by activating an object: `target`, or its own when none is set.
class ObserverActive : public Observer<bool> {
 public:
  Ref<Object> target;
  bool opposite = false;
  void UpdateValue(const bool& value) override;
};

// Shows a flag by enabling a component: `target`, or itself when none is set.
class ObserverEnable : public Observer<bool> {
 public:
  Ref<Component> target;
  bool opposite = false;
  void UpdateValue(const bool& value) override;
};

}  // namespace tarnbury
