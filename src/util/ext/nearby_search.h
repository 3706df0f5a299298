// Searches of the physics world around an object: the nearest, all, or each collider in a sphere, ray
// casts from the object, and whether a screen point sees the object first.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace tarnbury {

class Camera;

struct NearbySearch {
  // The candidate's object (or its T, nullptr when it has none) and `self`.
  template <class C>
  using Condition = std::function<bool(C*, Object&)>;

  // The nearest accepted collider's object within `radius`, never `self`; the first of equally near ones.
  static Object* FindNearest3D(Object& self, float radius, LayerMask layerMask = kEverything,
                               const Condition<Object>& condition = {}) {
    return Nearest<Object>(self, radius, layerMask, condition, [](Collider& c) { return &c.object(); });
  }
  // Objects without a T are passed over.
  template <class T>
  static T* FindNearest3D(Object& self, float radius, LayerMask layerMask = kEverything,
                          const Condition<T>& condition = {}) {
    return Nearest<T>(self, radius, layerMask, condition, [](Collider& c) { return c.object().Get<T>(); });
  }
  // One entry per accepted collider, in the order the world lists them.
  static std::vector<Object*> FindAllNearby3D(Object& self, float radius, LayerMask layerMask = kEverything,
                                              const Condition<Object>& condition = {}) {
    std::vector<Object*> found;
    Visit<Object>(
        self, radius, layerMask, condition, [](Collider& c) { return &c.object(); },
        [&](Object* o) { found.push_back(o); });
    return found;
  }
  // A collider whose object has no T gives a nullptr entry when the condition accepts it.
  template <class T>
  static std::vector<T*> FindAllNearby3D(Object& self, float radius, LayerMask layerMask = kEverything,
                                         const Condition<T>& condition = {}) {
    std::vector<T*> found;
    Visit<T>(
        self, radius, layerMask, condition, [](Collider& c) { return c.object().Get<T>(); },
        [&](T* t) { found.push_back(t); });
    return found;
  }
  // Calls `action` for each accepted candidate; returns how many colliders the query found in all.
  static int ForEachAllNearby3D(Object& self, float radius, const std::function<void(Object*)>& action,
                                LayerMask layerMask = kEverything, const Condition<Object>& condition = {}) {
    return Visit<Object>(
        self, radius, layerMask, condition, [](Collider& c) { return &c.object(); }, action);
  }
  template <class T>
  static int ForEachAllNearby3D(Object& self, float radius, const std::function<void(T*)>& action,
                                LayerMask layerMask = kEverything, const Condition<T>& condition = {}) {
    return Visit<T>(
        self, radius, layerMask, condition, [](Collider& c) { return c.object().Get<T>(); }, action);
  }

  // The object of the first collider hit from `self`'s position; `self`'s own collider counts.
  static Object* RayCast3D(Object& self, Vec3 direction, float maxDistance,
                           LayerMask layerMask = kDefaultRaycastLayers);
  static Object* RayCast3D(Object& self, float maxDistance, LayerMask layerMask = kDefaultRaycastLayers) {
    return RayCast3D(self, self.transform().forward(), maxDistance, layerMask);
  }
  // Whether the ray through that pixel hits `self` before anything else.
  static bool HitTest(Object& self, const Camera& camera, Vec2 screenPosition);

 private:
  template <class C, class Get, class Act>
  static int Visit(Object& self, float radius, LayerMask mask, const Condition<C>& condition, Get get,
                   Act act) {
    const std::vector<Collider*> colliders =
        self.engine().Service<Physics>().OverlapSphere(self.transform().position(), radius, mask);
    for (Collider* collider : colliders) {
      if (&collider->object() == &self) continue;
      C* candidate = get(*collider);
      if (condition && !condition(candidate, self)) continue;
      act(candidate);
    }
    return static_cast<int>(colliders.size());
  }
  template <class C, class Get>
  static C* Nearest(Object& self, float radius, LayerMask mask, const Condition<C>& condition, Get get) {
    C* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const Vec3 from = self.transform().position();
    for (Collider* collider : self.engine().Service<Physics>().OverlapSphere(from, radius, mask)) {
      if (&collider->object() == &self) continue;
      C* candidate = get(*collider);
      if (!candidate || (condition && !condition(candidate, self))) continue;
      const float distance = glm::distance(from, collider->transform().position());
      if (distance < bestDistance) {
        bestDistance = distance;
        best = candidate;
      }
    }
    return best;
  }
};

}  // namespace tarnbury
