#include "util/ext/nearby_search.h"

#include "engine/render/camera.h"

namespace tarnbury {

Object* NearbySearch::RayCast3D(Object& self, Vec3 direction, float maxDistance, LayerMask layerMask) {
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
  return hit && hit->collider && &hit->collider->object() == &self;
}

}  // namespace tarnbury
