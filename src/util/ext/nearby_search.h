// Searches of the physics worlds around an object: the nearest, all, or each collider in a sphere (or, in
// the plane, a circle), ray casts from the object, and whether a screen point sees the object first.
#pragma once

#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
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
    return Nearest<Object>(self, Sphere3D(self, radius, layerMask), condition, ObjectOf);
  }
  // Objects without a T are passed over.
  template <class T>
  static T* FindNearest3D(Object& self, float radius, LayerMask layerMask = kEverything,
                          const Condition<T>& condition = {}) {
    return Nearest<T>(self, Sphere3D(self, radius, layerMask), condition, ComponentOf<T>);
  }
  // One entry per accepted collider, in the order the world lists them.
  static std::vector<Object*> FindAllNearby3D(Object& self, float radius, LayerMask layerMask = kEverything,
                                              const Condition<Object>& condition = {}) {
    return All<Object>(self, Sphere3D(self, radius, layerMask), condition, ObjectOf);
  }
  // A collider whose object has no T gives a nullptr entry when the condition accepts it.
  template <class T>
  static std::vector<T*> FindAllNearby3D(Object& self, float radius, LayerMask layerMask = kEverything,
                                         const Condition<T>& condition = {}) {
    return All<T>(self, Sphere3D(self, radius, layerMask), condition, ComponentOf<T>);
  }
  // Calls `action` for each accepted candidate; returns how many colliders the query found in all.
  static int ForEachAllNearby3D(Object& self, float radius, const std::function<void(Object*)>& action,
                                LayerMask layerMask = kEverything, const Condition<Object>& condition = {}) {
    return Visit<Object>(self, Sphere3D(self, radius, layerMask), condition, ObjectOf, action);
  }
  template <class T>
  static int ForEachAllNearby3D(Object& self, float radius, const std::function<void(T*)>& action,
                                LayerMask layerMask = kEverything, const Condition<T>& condition = {}) {
    return Visit<T>(self, Sphere3D(self, radius, layerMask), condition, ComponentOf<T>, action);
  }

  // The same searches among the plane's colliders, in a circle about the object's x and y; distances are
  // measured over x and y alone.
  static Object* FindNearest2D(Object& self, float radius, LayerMask layerMask = kEverything,
                               const Condition<Object>& condition = {}) {
    return Nearest<Object>(self, Circle(self, radius, layerMask), condition, ObjectOf);
  }
  template <class T>
  static T* FindNearest2D(Object& self, float radius, LayerMask layerMask = kEverything,
                          const Condition<T>& condition = {}) {
    return Nearest<T>(self, Circle(self, radius, layerMask), condition, ComponentOf<T>);
  }
  static std::vector<Object*> FindAllNearby2D(Object& self, float radius, LayerMask layerMask = kEverything,
                                              const Condition<Object>& condition = {}) {
    return All<Object>(self, Circle(self, radius, layerMask), condition, ObjectOf);
  }
  template <class T>
  static std::vector<T*> FindAllNearby2D(Object& self, float radius, LayerMask layerMask = kEverything,
                                         const Condition<T>& condition = {}) {
    return All<T>(self, Circle(self, radius, layerMask), condition, ComponentOf<T>);
  }
  static int ForEachAllNearby2D(Object& self, float radius, const std::function<void(Object*)>& action,
                                LayerMask layerMask = kEverything, const Condition<Object>& condition = {}) {
    return Visit<Object>(self, Circle(self, radius, layerMask), condition, ObjectOf, action);
  }
  template <class T>
  static int ForEachAllNearby2D(Object& self, float radius, const std::function<void(T*)>& action,
                                LayerMask layerMask = kEverything, const Condition<T>& condition = {}) {
    return Visit<T>(self, Circle(self, radius, layerMask), condition, ComponentOf<T>, action);
  }

  // The same searches filling the caller's buffer, which bounds the colliders examined; the searches that
  // run often keep one buffer rather than make a list each time.
  static Object* FindNearest3DNonAlloc(Object& self, float radius, std::span<Collider*> colliders,
                                       LayerMask layerMask = kEverything,
                                       const Condition<Object>& condition = {}) {
    return Nearest<Object>(self, Sphere3D(self, radius, layerMask, colliders), condition, ObjectOf);
  }
  template <class T>
  static T* FindNearest3DNonAlloc(Object& self, float radius, std::span<Collider*> colliders,
                                  LayerMask layerMask = kEverything, const Condition<T>& condition = {}) {
    return Nearest<T>(self, Sphere3D(self, radius, layerMask, colliders), condition, ComponentOf<T>);
  }
  static std::vector<Object*> FindAllNearby3DNonAlloc(Object& self, float radius,
                                                      std::span<Collider*> colliders,
                                                      LayerMask layerMask = kEverything,
                                                      const Condition<Object>& condition = {}) {
    return All<Object>(self, Sphere3D(self, radius, layerMask, colliders), condition, ObjectOf);
  }
  template <class T>
  static std::vector<T*> FindAllNearby3DNonAlloc(Object& self, float radius, std::span<Collider*> colliders,
                                                 LayerMask layerMask = kEverything,
                                                 const Condition<T>& condition = {}) {
    return All<T>(self, Sphere3D(self, radius, layerMask, colliders), condition, ComponentOf<T>);
  }
  static int ForEachAllNearby3D(Object& self, float radius, std::span<Collider*> colliders,
                                const std::function<void(Object*)>& action, LayerMask layerMask = kEverything,
                                const Condition<Object>& condition = {}) {
    return Visit<Object>(self, Sphere3D(self, radius, layerMask, colliders), condition, ObjectOf, action);
  }
  template <class T>
  static int ForEachAllNearby3D(Object& self, float radius, std::span<Collider*> colliders,
                                const std::function<void(T*)>& action, LayerMask layerMask = kEverything,
                                const Condition<T>& condition = {}) {
    return Visit<T>(self, Sphere3D(self, radius, layerMask, colliders), condition, ComponentOf<T>, action);
  }
  static Object* FindNearest2DNonAlloc(Object& self, float radius, std::span<Collider2D*> colliders,
                                       LayerMask layerMask = kEverything,
                                       const Condition<Object>& condition = {}) {
    return Nearest<Object>(self, Circle(self, radius, layerMask, colliders), condition, ObjectOf);
  }
  template <class T>
  static T* FindNearest2DNonAlloc(Object& self, float radius, std::span<Collider2D*> colliders,
                                  LayerMask layerMask = kEverything, const Condition<T>& condition = {}) {
    return Nearest<T>(self, Circle(self, radius, layerMask, colliders), condition, ComponentOf<T>);
  }
  static std::vector<Object*> FindAllNearby2DNonAlloc(Object& self, float radius,
                                                      std::span<Collider2D*> colliders,
                                                      LayerMask layerMask = kEverything,
                                                      const Condition<Object>& condition = {}) {
    return All<Object>(self, Circle(self, radius, layerMask, colliders), condition, ObjectOf);
  }
  template <class T>
  static std::vector<T*> FindAllNearby2DNonAlloc(Object& self, float radius, std::span<Collider2D*> colliders,
                                                 LayerMask layerMask = kEverything,
                                                 const Condition<T>& condition = {}) {
    return All<T>(self, Circle(self, radius, layerMask, colliders), condition, ComponentOf<T>);
  }
  static int ForEachAllNearby2D(Object& self, float radius, std::span<Collider2D*> colliders,
                                const std::function<void(Object*)>& action, LayerMask layerMask = kEverything,
                                const Condition<Object>& condition = {}) {
    return Visit<Object>(self, Circle(self, radius, layerMask, colliders), condition, ObjectOf, action);
  }
  template <class T>
  static int ForEachAllNearby2D(Object& self, float radius, std::span<Collider2D*> colliders,
                                const std::function<void(T*)>& action, LayerMask layerMask = kEverything,
                                const Condition<T>& condition = {}) {
    return Visit<T>(self, Circle(self, radius, layerMask, colliders), condition, ComponentOf<T>, action);
  }

  // The object of the first collider hit from `self`'s position; `self`'s own collider counts.
  static Object* RayCast3D(Object& self, Vec3 direction, float maxDistance,
                           LayerMask layerMask = kDefaultRaycastLayers);
  static Object* RayCast3D(Object& self, float maxDistance, LayerMask layerMask = kDefaultRaycastLayers) {
    return RayCast3D(self, self.transform().forward(), maxDistance, layerMask);
  }
  template <class T>
  static T* RayCast3D(Object& self, Vec3 direction, float maxDistance,
                      LayerMask layerMask = kDefaultRaycastLayers) {
    Object* hit = RayCast3D(self, direction, maxDistance, layerMask);
    return hit ? hit->Get<T>() : nullptr;
  }
  template <class T>
  static T* RayCast3D(Object& self, float maxDistance, LayerMask layerMask = kDefaultRaycastLayers) {
    return RayCast3D<T>(self, self.transform().forward(), maxDistance, layerMask);
  }
  // The object of the first plane collider met from `self`'s x and y; `self`'s own collider counts, and is
  // met at once when it holds the start.
  static Object* RayCast2D(Object& self, Vec2 direction, float maxDistance,
                           LayerMask layerMask = kDefaultRaycastLayers);
  // Along the object's right axis.
  static Object* RayCast2D(Object& self, float maxDistance, LayerMask layerMask = kDefaultRaycastLayers) {
    return RayCast2D(self, Vec2{self.transform().right()}, maxDistance, layerMask);
  }
  template <class T>
  static T* RayCast2D(Object& self, Vec2 direction, float maxDistance,
                      LayerMask layerMask = kDefaultRaycastLayers) {
    Object* hit = RayCast2D(self, direction, maxDistance, layerMask);
    return hit ? hit->Get<T>() : nullptr;
  }
  template <class T>
  static T* RayCast2D(Object& self, float maxDistance, LayerMask layerMask = kDefaultRaycastLayers) {
    return RayCast2D<T>(self, Vec2{self.transform().right()}, maxDistance, layerMask);
  }
  // Whether the ray through that pixel hits `self` before anything else.
  static bool HitTest(Object& self, const Camera& camera, Vec2 screenPosition);
  // The same through the main camera (tagged "MainCamera", else the first that draws to the screen), and
  // at the pointer: the first finger while one is down, else the mouse. False without a camera.
  static bool HitTest(Object& self, Vec2 screenPosition);
  static bool HitTest(Object& self);
  static Camera* MainCamera(Engine& engine);

 private:
  // What a query found: each collider's object and the distance from `self` to the collider's position.
  struct Found {
    Object* object;
    float distance;
  };
  static std::vector<Found> Sphere3D(Object& self, float radius, LayerMask mask) {
    std::vector<Found> found;
    const Vec3 from = self.transform().position();
    for (Collider* c : self.engine().Service<Physics>().OverlapSphere(from, radius, mask))
      found.push_back({&c->object(), glm::distance(from, c->transform().position())});
    return found;
  }
  static std::vector<Found> Circle(Object& self, float radius, LayerMask mask) {
    std::vector<Found> found;
    const Vec2 from{self.transform().position()};
    for (Collider2D* c : self.engine().Service<Physics2D>().OverlapCircle(from, radius, mask))
      found.push_back({&c->object(), glm::distance(from, Vec2{c->transform().position()})});
    return found;
  }
  // The first colliders the query lists, as many as `buffer` holds, written into it.
  static std::vector<Found> Sphere3D(Object& self, float radius, LayerMask mask,
                                     std::span<Collider*> buffer) {
    std::vector<Found> found;
    const Vec3 from = self.transform().position();
    const std::vector<Collider*> all = self.engine().Service<Physics>().OverlapSphere(from, radius, mask);
    for (std::size_t i = 0; i < all.size() && i < buffer.size(); ++i) {
      buffer[i] = all[i];
      found.push_back({&all[i]->object(), glm::distance(from, all[i]->transform().position())});
    }
    return found;
  }
  static std::vector<Found> Circle(Object& self, float radius, LayerMask mask,
                                   std::span<Collider2D*> buffer) {
    std::vector<Found> found;
    const Vec2 from{self.transform().position()};
    const std::vector<Collider2D*> all = self.engine().Service<Physics2D>().OverlapCircle(from, radius, mask);
    for (std::size_t i = 0; i < all.size() && i < buffer.size(); ++i) {
      buffer[i] = all[i];
      found.push_back({&all[i]->object(), glm::distance(from, Vec2{all[i]->transform().position()})});
    }
    return found;
  }
  static Object* ObjectOf(Object& o) { return &o; }
  template <class T>
  static T* ComponentOf(Object& o) {
    return o.Get<T>();
  }

  template <class C, class Get, class Act>
  static int Visit(Object& self, const std::vector<Found>& found, const Condition<C>& condition, Get get,
                   Act act) {
    for (const Found& f : found) {
      if (f.object == &self) continue;
      C* candidate = get(*f.object);
      if (condition && !condition(candidate, self)) continue;
      act(candidate);
    }
    return static_cast<int>(found.size());
  }
  template <class C, class Get>
  static std::vector<C*> All(Object& self, const std::vector<Found>& found, const Condition<C>& condition,
                             Get get) {
    std::vector<C*> all;
    Visit<C>(self, found, condition, get, [&](C* c) { all.push_back(c); });
    return all;
  }
  template <class C, class Get>
  static C* Nearest(Object& self, const std::vector<Found>& found, const Condition<C>& condition, Get get) {
    C* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Found& f : found) {
      if (f.object == &self) continue;
      C* candidate = get(*f.object);
      if (!candidate || (condition && !condition(candidate, self))) continue;
      if (f.distance < bestDistance) {
        bestDistance = f.distance;
        best = candidate;
      }
    }
    return best;
  }
};

}  // namespace tarnbury
