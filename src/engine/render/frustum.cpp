/*
 * Culls boxes against a view: six planes are taken from a view-projection matrix once, and each
 * box is then tested against them. The free functions move and merge boxes.
 */
#include "engine/render/frustum.h"

namespace tarnbury {

Frustum::Frustum(const Mat4& m) {
  const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  // A point is inside when -w <= x <= w in clip space, which gives row3 + row0 and row3 - row0; y
  // and z follow suit.
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vec4& plane : planes_) plane /= std::max(glm::length(Vec3(plane)), 1e-20f);
}

bool Frustum::Intersects(const Bounds& box) const {
  const Vec3 extents = box.extents();
  for (const Vec4& plane : planes_) {
    const Vec3 normal(plane);
    // The box's half-size along the normal: extents {1, 2, 3} against {0, -1, 0} reach 2.
    const float reach = glm::dot(glm::abs(normal), extents);
    if (glm::dot(normal, box.center) + plane.w + reach < 0) return false;
  }
  return true;
}

Bounds TransformBounds(const Bounds& box, const Mat4& transform) {
  const Vec3 center(transform * Vec4(box.center, 1));
  const glm::mat3 linear(transform);
  // Absolute values stop rotated axes from cancelling out, so the new box still holds every
  // corner.
  const glm::mat3 absolute{glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2])};
  return {center, 2.f * (absolute * box.extents())};
}

Bounds Encapsulate(const Bounds& a, const Bounds& b) {
  return Bounds::FromCorners(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

}  // namespace tarnbury
