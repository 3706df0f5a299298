// The shadow that a small moving thing lays on flat ground. Each corner is carried down along the sunlight
// to the ground; the convex hull of the corners then stands for all of the thing's triangles when it covers
// little more than they do (a car, a figure's body), at a fraction of the cost of drawing them. Where it
// would cover much more (a ring of markers, a frame), the triangles that face the sun are kept instead.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/mesh.h"

namespace tarnbury {

struct GroundShadow {
  // The convex outline, anticlockwise in (x, z); or empty, and then
  std::vector<Vec2> outline;
  // the sun-facing triangles, three corners each, in the order that faces up.
  std::vector<Vec2> triangles;

  bool empty() const { return outline.empty() && triangles.empty(); }
};

// The hull is used while it covers at most this share more than the triangles facing the sun, counted on
// a grid of this many cells along the hull's longer side.
inline constexpr float kGroundShadowHullSlack = 0.1f;
inline constexpr int kGroundShadowGrid = 16;
// A kept outline has at most this many corners.
inline constexpr int kGroundShadowCorners = 8;

// The shadow, on the ground plane at `groundHeight`, of `mesh` placed by `model`, its corners carried along
// `sunDirection` (which must point downwards); corners below the ground stay where they are.
GroundShadow GroundShadowOf(const Mesh& mesh, const Mat4& model, const Vec3& sunDirection,
                            float groundHeight);

// Adds the shadow to `shadow` as triangles lying on the ground, facing up.
void AppendGroundShadow(Mesh& shadow, const GroundShadow& ground, float groundHeight);

}  // namespace tarnbury
