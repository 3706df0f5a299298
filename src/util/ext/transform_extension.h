// Searches and bulk changes over the children of a scene object: the first free child of a pool, a named
// descendant's component, switching or relayering whole subtrees.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace tarnbury {

struct ExtendTransform {
  // The direct children, in sibling order, of `trans` or of its descendant at the path `name`; empty when
  // there is no such descendant.
  static std::vector<Object*> GetChildren(Object& trans, const char* name = nullptr);
  // The same children's components of type T, with nullptr for a child without one, so that indices match.
  template <class T>
  static std::vector<T*> GetChildren(Object& trans, const char* name = nullptr) {
    std::vector<T*> found;
    for (Object* child : GetChildren(trans, name)) found.push_back(child->Get<T>());
    return found;
  }
};

struct TransformExtension {
  // Destroyed at the end of the frame; `self` stays.
  static void DestroyAllChildren(Object& self);
  // Depth first when recursive; `self` is not changed.
  static void SetActiveAllChildren(Object& self, bool active, bool recursive);
  static void SetLayerAllChildren(Object& self, int layer, bool recursive);
  // By the layer's name; an unknown name is logged and changes nothing.
  static void SetLayerAllChildren(Object& self, std::string_view layerName, bool recursive);
  template <class T>
  static void SetEnabledComponentsInChildren(Object& self, bool enabled, bool recursive) {
    for (Object* child : self.children()) {
      if (T* component = child->Get<T>()) component->SetEnabled(enabled);
      if (recursive) SetEnabledComponentsInChildren<T>(*child, enabled, recursive);
    }
  }

  // The component of the child or descendant at `name`, or nullptr.
  template <class T>
  static T* Find(const Object& self, std::string_view name) {
    Object* found = self.Find(name);
    return found ? found->Get<T>() : nullptr;
  }
  static Object* FindChild(const Object& self, const std::function<bool(const Object&)>& predicate);
  // The predicate receives nullptr for a child without a T.
  template <class T>
  static T* FindChild(const Object& self, const std::function<bool(T*)>& predicate) {
    for (Object* child : self.children()) {
      T* component = child->Get<T>();
      if (predicate(component)) return component;
    }
    return nullptr;
  }
  // Only the child's own flag counts, not whether its parents are active.
  static Object* FindFirstActiveChild(const Object& self);
  static Object* FindFirstInactiveChild(const Object& self);
  // Children without a T are passed over.
  template <class T>
  static T* FindFirstActiveChild(const Object& self) {
    return FindChild<T>(self, [](T* c) { return c && c->object().activeSelf(); });
  }
  template <class T>
  static T* FindFirstInactiveChild(const Object& self) {
    return FindChild<T>(self, [](T* c) { return c && !c->object().activeSelf(); });
  }

  // Every mesh, sprite and particle renderer on `self` and its active descendants is switched on, off, or to
  // the other state.
  static void Show(Object& self);
  static void Hide(Object& self);
  static void Blink(Object& self);
};

}  // namespace tarnbury
