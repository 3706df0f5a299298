// Small helpers: angles into one turn, and a named object's component.
#pragma once

#include <string_view>

#include "engine/scene/engine.h"

namespace tarnbury {

struct ZorUtil {
  // Into (-180, 180].
  static float NormalizeAngle(float angle) {
    while (angle > 180) angle -= 360;
    while (angle <= -180) angle += 360;
    return angle;
  }
  // The T of the first active object of that name in the running scenes that has one; nullptr otherwise.
  template <class T>
  static T* GetInstance(std::string_view name) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (T* found : engine->FindAllByType<T>()) {
      if (found->object().name() == name) return found;
    }
    return nullptr;
  }
};

}  // namespace tarnbury
