/*
 * Keeps the object tree consistent: the links between parents and children, the scene each node
 * belongs to, and the activity that follows from its ancestors. A parent holds its children as raw
 * pointers and deletes them, while components are owned through unique_ptr. SetActive and
 * SetParent both end in PropagateActive, which compares the wanted state with activeInHierarchy_
 * and runs Activate or Deactivate down the subtree only on a change. Component callbacks run in
 * the middle of these walks and may alter the tree, so the walks keep re-checking where they
 * stand.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace tarnbury {

Object::Object(Engine& engine, std::string name, Object* parent)
    : engine_(&engine), token_(std::make_shared<LifeToken>()), name_(std::move(name)) {
  token_->target = this;
  if (parent) {
    parent_ = parent;
    scene_ = parent->scene_;
    parent->children_.push_back(this);
  }
}

Object::~Object() {
  // All components are marked and their tokens cleared before the first is freed, so a component
  // destructor that looks for a sibling finds it already gone. The object's own token is cleared
  // last, after its children.
  for (auto& component : components_) {
    component->destroyed_ = true;
    component->token_->target = nullptr;
  }
  components_.clear();
  for (Object* child : children_) delete child;
  token_->target = nullptr;
}

Engine& Object::engine() const { return *engine_; }

// A node whose parent has no parent sits directly under the scene's root object, so it reports
// none; path() stops there too and leaves the root's name out.
Object* Object::parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

Object& Object::AddChild(std::string name) {
  auto* child = new Object(*engine_, std::move(name), this);
  child->transform_.dirty_ = true;
  if (activeInHierarchy_) child->Activate();
  return *child;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActive();
}

void Object::PropagateActive() {
  const bool should = activeSelf_ && !destroying_ && (!parent_ || parent_->activeInHierarchy_);
  if (should && !activeInHierarchy_) Activate();
  if (!should && activeInHierarchy_) Deactivate();
}

void Object::Activate() {
  activeInHierarchy_ = true;
  // Walks by index because Awake may append components and reallocate the vector; the component
  // itself stays where it is on the heap.
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component& component = *components_[i];
    if (!component.awoken_) {
      // Set before the call, so that an activation nested inside Awake does not wake it a second
      // time.
      component.awoken_ = true;
      engine_->Guarded(&component, "Awake", [&] { component.Awake(); });
    }
    // Awake may have deactivated the object, shifted the list or already switched this component
    // on, hence the second look at each.
    if (activeInHierarchy_ && i < components_.size() && components_[i].get() == &component &&
        component.enabled_ && !component.on_) {
      engine_->TurnOn(component);
    }
  }
  // A child may leave (or bring others) while it switches on, as a manager that keeps itself across scenes
  // does: walk the children as they were, and skip those no longer here.
  for (const Ref<Object>& ref : ChildRefs()) {
    if (!activeInHierarchy_) break;
    Object* child = ref.TryGet();
    if (!child || child->parent_ != this) continue;
    if (child->activeSelf_ && !child->activeInHierarchy_ && !child->destroying_) child->Activate();
  }
}

void Object::Deactivate() {
  activeInHierarchy_ = false;
  // A callback that switches the object back on ends this walk, leaving the newer activation in
  // force.
  for (std::size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
    Component& component = *components_[i];
    if (component.on_) engine_->TurnOff(component);
    component.StopAllRoutines();
  }
  for (const Ref<Object>& ref : ChildRefs()) {
    if (activeInHierarchy_) break;
    Object* child = ref.TryGet();
    if (child && child->parent_ == this && child->activeInHierarchy_) child->Deactivate();
  }
}

std::vector<Ref<Object>> Object::ChildRefs() const {
  std::vector<Ref<Object>> refs;
  refs.reserve(children_.size());
  for (Object* child : children_) refs.emplace_back(child);
  return refs;
}

void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Object* child : children_) child->SetSceneRecursive(scene);
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  Object* newParent = parent ? parent : (scene_ ? scene_->root_.get() : nullptr);
  if (!newParent || newParent == parent_) return;
  // Moving under itself or a descendant would close a loop in the tree, so the call does nothing.
  if (newParent == this || newParent->IsChildOf(*this)) return;
  // The world pose is read while the old parent is still linked, and turned into local values once
  // the new one is.
  const Vec3 position = transform_.position();
  const Quat rotation = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  newParent->children_.push_back(this);
  if (newParent->scene_ != scene_) SetSceneRecursive(newParent->scene_);
  if (keepWorldPose) {
    // Directly under the scene root the parent scale counts as 1. Elsewhere a world scale of 6
    // under a parent scaled 2 becomes a local 3.
    const Vec3 parentScale = newParent->parent_ ? newParent->transform_.lossyScale() : Vec3{1};
    transform_.localPosition_ = newParent->transform_.InverseTransformPoint(position);
    transform_.localRotation_ = glm::normalize(glm::inverse(newParent->transform_.rotation()) * rotation);
    transform_.localScale_ = scale / parentScale;
  }
  transform_.dirty_ = false;
  transform_.Changed();
  PropagateActive();
}

int Object::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // The object is already out of the list, so the largest index means the end: with three
  // siblings, 1 << 30 is clamped to 2 and lands last.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* object = parent_; object; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (const Object* child : at->children_) {
      if (child->name_ == part && !child->destroying_) {
        next = child;
        break;
      }
    }
    at = next;
  }
  // A path that is empty or only slashes never leaves this object and yields nullptr. Among
  // children of the same name the first one not being destroyed is followed, without trying the
  // others if the rest of the path fails.
  return const_cast<Object*>(at == this ? nullptr : at);
}

std::string Object::path() const {
  std::string result = name_;
  for (const Object* object = parent(); object; object = object->parent())
    result = object->name_ + "/" + result;
  return result;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.object_ = this;
  components_.push_back(std::move(component));
  // On an inactive object Awake is left to the first Activate, which is why awoken_ is kept per
  // component.
  if (activeInHierarchy_) {
    attached.awoken_ = true;
    engine_->Guarded(&attached, "Awake", [&] { attached.Awake(); });
    if (activeInHierarchy_ && attached.enabled_ && !attached.on_ && !attached.destroyed_)
      engine_->TurnOn(attached);
  }
  return attached;
}

}  // namespace tarnbury
