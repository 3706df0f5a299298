/*
 * Walks the child lists of scene objects to collect, find, switch, relayer or destroy children.
 * Recursive changes treat a child before its own children. The overload taking a layer name
 * resolves it once and hands the number to the numeric overload, which does the walking. Searches
 * stop at the first match in sibling order, while Show, Hide and Blink share one helper that
 * applies a change to each renderer it gathers.
 */
#include "util/ext/transform_extension.h"

#include "engine/base/log.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace tarnbury {

std::vector<Object*> ExtendTransform::GetChildren(Object& trans, const char* name) {
  // A null name means the object itself, so the warning below is reached only with a real name to
  // print.
  Object* parent = name ? trans.Find(name) : &trans;
  std::vector<Object*> children;
  if (!parent) {
    LogWarning("\"{}\" has no child \"{}\"", trans.path(), name);
    return children;
  }
  children.reserve(static_cast<std::size_t>(parent->childCount()));
  for (Object* child : parent->children()) children.push_back(child);
  return children;
}

void TransformExtension::DestroyAllChildren(Object& self) {
  // Destruction waits for the end of the frame, so the list being walked stays intact.
  for (Object* child : self.children()) Destroy(*child);
}

void TransformExtension::SetActiveAllChildren(Object& self, bool active, bool recursive) {
  // A copy: activation callbacks may add or move children.
  const std::vector<Object*> children(self.children().begin(), self.children().end());
  for (Object* child : children) {
    child->SetActive(active);
    // The nested call copies the child's list after the child was switched, so grandchildren added
    // by its activation callbacks are included.
    if (recursive) SetActiveAllChildren(*child, active, recursive);
  }
}

void TransformExtension::SetLayerAllChildren(Object& self, int layer, bool recursive) {
  for (Object* child : self.children()) {
    child->SetLayer(layer);
    if (recursive) SetLayerAllChildren(*child, layer, recursive);
  }
}

void TransformExtension::SetLayerAllChildren(Object& self, std::string_view layerName, bool recursive) {
  const int layer = NameToLayer(layerName);
  if (layer < 0) {
    LogWarning("There is no layer named \"{}\"", layerName);
    return;
  }
  SetLayerAllChildren(self, layer, recursive);
}

Object* TransformExtension::FindChild(const Object& self,
                                      const std::function<bool(const Object&)>& predicate) {
  for (Object* child : self.children()) {
    if (predicate(*child)) return child;
  }
  return nullptr;
}

Object* TransformExtension::FindFirstActiveChild(const Object& self) {
  for (Object* child : self.children()) {
    if (child->activeSelf()) return child;
  }
  return nullptr;
}

Object* TransformExtension::FindFirstInactiveChild(const Object& self) {
  for (Object* child : self.children()) {
    if (!child->activeSelf()) return child;
  }
  return nullptr;
}

namespace {
template <class Change>
void ForEachRenderer(Object& self, Change change) {
  for (MeshRenderer* r : self.GetAllInChildren<MeshRenderer>()) change(*r);
  for (SpriteRenderer* r : self.GetAllInChildren<SpriteRenderer>()) change(*r);
  for (ParticleSystem* r : self.GetAllInChildren<ParticleSystem>()) change(*r);
}
}  // namespace

void TransformExtension::Show(Object& self) {
  ForEachRenderer(self, [](Component& r) { r.SetEnabled(true); });
}
void TransformExtension::Hide(Object& self) {
  ForEachRenderer(self, [](Component& r) { r.SetEnabled(false); });
}
void TransformExtension::Blink(Object& self) {
  // Renderers flip by their own state: one on and one off become one off and one on, not alike.
  ForEachRenderer(self, [](Component& r) { r.SetEnabled(!r.enabled()); });
}

}  // namespace tarnbury
