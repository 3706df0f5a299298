// Small helpers: angles into one turn, a named object's component, and a picture file as a texture.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/base/reflection.h"
#include "engine/scene/engine.h"

namespace tarnbury {

class Texture;

struct ZorUtil {
  // Into (-180, 180].
  static float NormalizeAngle(float angle) {
    while (angle > 180) angle -= 360;
    while (angle <= -180) angle += 360;
    return angle;
  }
  // The registered type of that name, as the reflection registry knows it; nullptr when none is. A name
  // qualified by a module ("Game.Car") finds a type registered under that whole name only: the game is
  // one module.
  static const ReflectedType* GetType(std::string_view typeName) { return Reflection::Find(typeName); }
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
  // The PNG or JPEG picture in that file, as large as it is, on the graphics device. nullptr, with a
  // logged reason, when the file is missing, is another kind of file, does not decode or there is no
  // graphics context.
  static std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& localFilePath);
};

}  // namespace tarnbury
