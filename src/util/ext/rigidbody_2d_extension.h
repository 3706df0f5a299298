// A push away from a point, for bodies of the plane: strongest at the point, nothing at the edge of its
// reach.
#pragma once

#include "engine/physics/body_2d.h"

namespace tarnbury {

struct Rigidbody2DExtension {
  // A body at the point itself has no direction to go and gets nothing; one at or beyond the radius neither.
  static void AddExplosionForce(RigidBody2D& body, float explosionForce, Vec3 explosionPosition,
                                float explosionRadius, ForceMode2D mode = ForceMode2D::Force) {
    const Vec3 offset = body.transform().position() - explosionPosition;
    const float distance = glm::length(offset);
    const float falloff = 1 - distance / explosionRadius;
    if (!(falloff > 0)) return;
    const Vec3 direction = distance > 0.00001f ? offset / distance : Vec3{0};
    body.AddForce(Vec2{direction.x, direction.y} * explosionForce * falloff, mode);
  }
};

}  // namespace tarnbury
