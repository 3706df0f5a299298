/*
 * Applies a followed flag to an object's active or a component's enabled state.
 */
#include "core/properties/observer.h"

#include "engine/scene/object.h"

namespace tarnbury {

void ObserverActive::UpdateValue(const bool& value) {
  Object& switched = target ? *target : object();
  // With `opposite` set, true switches off and false on.
  switched.SetActive(value != opposite);
}

void ObserverEnable::UpdateValue(const bool& value) {
  Component& switched = target ? *target : static_cast<Component&>(*this);
  switched.SetEnabled(value != opposite);
}

}  // namespace tarnbury
