// The base of every behaviour attached to a scene object, with the life-cycle callbacks the engine calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/life_token.h"
#include "engine/scene/routine.h"

namespace tarnbury {

class Engine;
class Object;
class Transform;

namespace detail {
std::uint32_t NextComponentTypeIndex();
// A small number for each component class, from 1 in the order the classes are first added.
template <class T>
std::uint32_t ComponentTypeIndex() {
  static const std::uint32_t index = NextComponentTypeIndex();
  return index;
}
}  // namespace detail

// Which per-frame lists a component is in. A component enters a list only when its class overrides that
// callback: the base implementations mark themselves empty on their first call and the engine drops them.
enum FrameHook : std::uint8_t { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };

class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  // The object's name.
  const std::string& name() const;
  // The class's name without its namespace, as "ParkingSpace".
  std::string typeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return on_; }
  bool destroyed() const { return destroyed_; }

  // Takes the routine's first step at once; it then runs each frame until it ends, its object is
  // deactivated or this component is destroyed. Disabling the component does not stop it.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  const Token& token() const { return token_; }
  // The number of the component's own class (0 when it was never described), for CastComponent.
  std::uint32_t typeIndex() const { return typeIndex_; }

 protected:
  Component();
  // Copies are made while a subtree is copied: fields are copied, the life cycle starts afresh and
  // routines are not copied.
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { emptyHooks_ |= kUpdateHook; }
  virtual void FixedUpdate() { emptyHooks_ |= kFixedUpdateHook; }
  virtual void LateUpdate() { emptyHooks_ |= kLateUpdateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class Object;
  friend class ObjectCopier;
  friend class RoutineRunner;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  template <class T>
  void Describe() {
    type_ = &typeid(T);
    typeIndex_ = detail::ComponentTypeIndex<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
      clone_ = [](const Component& original) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(original));
      };
    }
  }

  Object* object_ = nullptr;
  Token token_;
  const std::type_info* type_ = nullptr;
  // 0 for a component whose class was never described.
  std::uint32_t typeIndex_ = 0;
  Cloner clone_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool on_ = false;
  bool destroyed_ = false;
  std::uint8_t emptyHooks_ = 0;
  std::int32_t hookSlots_[3] = {-1, -1, -1};
  std::vector<RoutineHandle> routines_;
};

// Destroys at the end of the frame; destroying twice is harmless.
void Destroy(Object& object);
void Destroy(Component& component);
// Destroys at once. Not for use on an ancestor of the object whose callback is running.
void DestroyImmediate(Object& object);
void DestroyImmediate(Component& component);

}  // namespace tarnbury
