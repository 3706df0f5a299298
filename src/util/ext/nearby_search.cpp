/*
 * Casts rays from an object or through a screen point and reports which object was hit. The hit
 * tests build on each other: the pointer gives a pixel, the main camera is looked up for it, and
 * the last overload casts the camera's ray and compares the hit with the object. Services and
 * camera are fetched anew on every call.
 */
#include "util/ext/nearby_search.h"

#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace tarnbury {

Object* NearbySearch::RayCast3D(Object& self, Vec3 direction, float maxDistance, LayerMask layerMask) {
  // The direction is brought to unit length here, whereas RayCast2D hands its own on unchanged.
  auto hit = self.engine().Service<Physics>().Raycast({self.transform().position(), Normalized(direction)},
                                                      maxDistance, layerMask);
  return hit && hit->collider ? &hit->collider->object() : nullptr;
}

Object* NearbySearch::RayCast2D(Object& self, Vec2 direction, float maxDistance, LayerMask layerMask) {
  auto hit = self.engine().Service<Physics2D>().Raycast(Vec2{self.transform().position()}, direction,
                                                        maxDistance, layerMask);
  return hit ? &hit->collider->object() : nullptr;
}

bool NearbySearch::HitTest(Object& self, const Camera& camera, Vec2 screenPosition) {
  auto hit = self.engine().Service<Physics>().Raycast(camera.ScreenToWorldRay(screenPosition));
  // The first hit must be on `self` itself; a collider on a child object gives false.
  return hit && hit->collider && &hit->collider->object() == &self;
}

bool NearbySearch::HitTest(Object& self, Vec2 screenPosition) {
  const Camera* camera = MainCamera(self.engine());
  return camera && HitTest(self, *camera, screenPosition);
}

bool NearbySearch::HitTest(Object& self) {
  // The pointer is the first finger while one is down (the mouse's button is that finger), else the mouse.
  const Input& input = self.engine().Service<Input>();
  const Touch* finger = input.FindTouch(0);
  return HitTest(self, finger ? finger->position : input.mousePosition());
}

Camera* NearbySearch::MainCamera(Engine& engine) {
  Camera* first = nullptr;
  for (Camera* camera : engine.Service<Renderer>().cameras()) {
    // This check comes before the tag, so a camera with a target is passed over even when tagged.
    // The first one left without the tag is only remembered, since a tagged one may follow.
    if (camera->target) continue;
    if (camera->object().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace tarnbury
