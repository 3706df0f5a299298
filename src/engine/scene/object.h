// A scene object: a named node with a transform, ordered children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/life_token.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace tarnbury {

class Component;
class Engine;
class Scene;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // 0..31; its own, never inherited.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Activity: an object is active in the hierarchy when it and all its ancestors are active and its scene
  // is running. Callbacks follow changes of that.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // The parent, or nullptr at the top of a scene.
  Object* parent() const;
  std::span<Object* const> children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Object* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  // Makes a new, active child at the end of the children.
  Object& AddChild(std::string name);
  // Moves this object under `parent` (nullptr: the top of its scene), optionally keeping its world pose.
  void SetParent(Object* parent, bool keepWorldPose = false);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Object& ancestor) const;
  // Follows a path of child names separated by "/"; finds inactive children too.
  Object* Find(std::string_view path) const;
  // "Top/Middle/This" from the top of the scene.
  std::string path() const;

  Scene* scene() const { return scene_; }
  Engine& engine() const;

  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  T* Get() const;
  template <class T>
  std::vector<T*> GetAll() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetInParent() const;
  std::span<const std::unique_ptr<Component>> components() const { return components_; }

  // Calls `visit` on this object and every descendant, parents before children.
  template <class F>
  void ForEachInTree(F&& visit);

  const Token& token() const { return token_; }

 private:
  friend class Component;
  friend class Engine;
  friend class Scene;
  friend class ObjectCopier;
  friend class Transform;

  Object(Engine& engine, std::string name, Object* parent);

  Component& Attach(std::unique_ptr<Component> component);
  void PropagateActive();
  void Activate();
  void Deactivate();
  // The children as they are now, so that a walk survives children leaving or arriving on the way.
  std::vector<Ref<Object>> ChildRefs() const;
  void SetSceneRecursive(Scene* scene);

  Engine* engine_;
  Token token_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  Transform transform_{*this};
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tarnbury

#include "engine/scene/component.h"

namespace tarnbury {

template <class T, class... Args>
T& Object::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "Add takes component types");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->template Describe<T>();
  return static_cast<T&>(Attach(std::move(component)));
}

namespace detail {
// Whether a component converts to T depends on its class alone, so each class is put to the run-time
// check once for each T: the searches that run every frame then pass over the components that are not
// a T at the cost of one lookup.
template <class T>
T* CastComponent(Component& component) {
  const std::uint32_t typeIndex = component.typeIndex();
  if constexpr (std::is_base_of_v<Component, T>) {
    if (typeIndex == ComponentTypeIndex<T>()) return static_cast<T*>(&component);
  }
  if (typeIndex == 0) return dynamic_cast<T*>(&component);
  // 0: not asked yet; 1: a T; -1: not a T.
  thread_local std::vector<std::int8_t> verdicts;
  if (typeIndex >= verdicts.size()) verdicts.resize(typeIndex + 1, 0);
  if (verdicts[typeIndex] < 0) return nullptr;
  T* cast = dynamic_cast<T*>(&component);
  verdicts[typeIndex] = cast ? 1 : -1;
  return cast;
}
}  // namespace detail

template <class T>
T* Object::Get() const {
  for (const auto& component : components_) {
    if (component->destroyed_) continue;
    if (T* found = detail::CastComponent<T>(*component)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetAll() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (component->destroyed_) continue;
    if (T* match = detail::CastComponent<T>(*component)) found.push_back(match);
  }
  return found;
}

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = Get<T>()) return own;
  for (Object* child : children_) {
    if (T* found = child->GetInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> found;
  const auto visit = [&](const Object& object, const auto& self) -> void {
    if (!includeInactive && !object.activeInHierarchy_) return;
    for (T* match : object.GetAll<T>()) found.push_back(match);
    for (const Object* child : object.children_) self(*child, self);
  };
  visit(*this, visit);
  return found;
}

template <class T>
T* Object::GetInParent() const {
  for (const Object* object = this; object; object = object->parent()) {
    if (T* found = object->Get<T>()) return found;
  }
  return nullptr;
}

template <class F>
void Object::ForEachInTree(F&& visit) {
  visit(*this);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit);
}

}  // namespace tarnbury
