// The six planes of what a camera (or the sun's shadow camera) sees, for culling boxes.
#pragma once

#include <array>

#include "engine/base/math.h"

namespace tarnbury {

class Frustum {
 public:
  // From a projection times view matrix with GL's -1..1 depth.
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box lies wholly outside one plane; a box near a corner may pass.
  bool Intersects(const Bounds& box) const;

 private:
  std::array<Vec4, 6> planes_;  // inward-facing: a point p is inside when dot(plane.xyz, p) + plane.w >= 0
};

// The box that holds `box` once moved by `transform`.
Bounds TransformBounds(const Bounds& box, const Mat4& transform);
// The smallest box holding both.
Bounds Encapsulate(const Bounds& a, const Bounds& b);

}  // namespace tarnbury
