// Singleton<T>: the one component of type T in the game scene, found among the active objects or made by
// the resource manager from the template named after T. It lives and dies with its scene.
#pragma once

#include <string>

#include "core/base_manager.h"
#include "core/resource_manager.h"

namespace tarnbury {

template <class T>
class Singleton : public Component {
 public:
  // The instance; nullptr, said at information level, when there is neither an object nor a template.
  static T* instance() {
    auto& slot = detail::InstanceSlot<T>();
    if (T* bound = slot.TryGet()) return bound;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    if (T* found = engine->FindByType<T>()) {
      slot = *found;
      return found;
    }
    const std::string name = detail::SimpleTypeName(typeid(T));
    ResourceManager* resources = ResourceManager::instance();
    T* made = resources ? resources->Instantiate<T>(name) : nullptr;
    if (made) {
      slot = *made;
    } else {
      LogInfo("Cannot find singleton instance of {} in scene or resources", name);
    }
    return made;
  }
  static T* GetInstance() { return instance(); }

 protected:
  Singleton() = default;
  Singleton(const Singleton& other) = default;
};

}  // namespace tarnbury
