// The bases through which the game's long-lived parts are reached by type, one instance per type:
// BaseManager<T> for managers that outlive scene loads, and SingleInstance<T> for plain objects.
#pragma once

#include <memory>
#include <string>

#include "core/core_reset.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace tarnbury {

namespace detail {
// "tarnbury::WalletManager" -> "WalletManager".
std::string SimpleTypeName(const std::type_info& type);

// The bound instance of a manager or singleton type, forgotten by ResetCoreState.
template <class T>
Ref<T>& InstanceSlot() {
  static Ref<T> slot = [] {
    AddCoreReset([] { InstanceSlot<T>().Reset(); });
    return Ref<T>{};
  }();
  return slot;
}
}  // namespace detail

// The manager of type T: found among the scene's active objects, or made from the template registered
// under T's simple name. The first one to wake is kept across scene loads and initialised; any later one
// removes its object. A derived class that overrides Awake calls this one first.
template <class T>
class BaseManager : public Component {
 public:
  // The instance, made when needed; nullptr (with a warning) when there is neither an object nor a template.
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
    const Object* original = engine->LoadTemplate(name);
    if (!original || !original->Get<T>()) {
      LogWarning("Cannot find manager instance of {} in scene or resources", name);
      return nullptr;
    }
    Object& copy = engine->Instantiate(*original);
    copy.SetName(original->name());
    T* made = copy.Get<T>();
    // Bound already when the copy woke inside the call; an inactive copy is bound now and set up when it
    // wakes.
    if (!slot) slot = *made;
    return made;
  }
  // True while no live instance is bound; never searches or makes one.
  static bool HaveBeenDestroyedOrHaveNotInstantiated() { return !detail::InstanceSlot<T>(); }

 protected:
  BaseManager() = default;
  // A copy is a new candidate: it has not been set up.
  BaseManager(const BaseManager& other) : Component(other) {}

  // The manager's own set-up, once, when it becomes the instance.
  virtual void Initialize() {}

  void Awake() override {
    auto& slot = detail::InstanceSlot<T>();
    T* self = static_cast<T*>(this);
    if (!slot) {
      slot = *self;
    } else if (slot.TryGet() != self) {
      Destroy(object());
      return;
    }
    // Bound before it woke (found by a lookup, or copied while inactive): it is still kept and set up, once.
    if (initialised_) return;
    initialised_ = true;
    engine().DontDestroyOnLoad(object());
    Initialize();
  }

 private:
  bool initialised_ = false;
};

// A plain object made on first use by its parameterless constructor.
template <class T>
class SingleInstance {
 public:
  static T& instance() {
    auto& held = Held();
    if (!held) held = std::make_unique<T>();
    return *held;
  }

 private:
  static std::unique_ptr<T>& Held() {
    static std::unique_ptr<T> held = [] {
      detail::AddCoreReset([] { Held().reset(); });
      return std::unique_ptr<T>{};
    }();
    return held;
  }
};

}  // namespace tarnbury
