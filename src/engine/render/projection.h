// Camera arithmetic that needs no scene: projections, view matrices, and the look of the lot's camera.
#pragma once

#include "engine/base/math.h"

namespace tarnbury {

struct Projection {
  bool orthographic = true;
  // Half the view's height in world units, when orthographic.
  float size = 5;
  // The vertical field of view in degrees, when in perspective.
  float fieldOfView = 60;
  float near = 0.3f;
  float far = 1000;

  Mat4 Matrix(float aspect) const;
};

// The world as seen from a camera at `position` turned by `rotation`, looking along its +z.
Mat4 ViewMatrix(Vec3 position, Quat rotation);

// Pixels from the bottom-left of `viewport` (in pixels) and depth in world units along the view (z).
Vec3 WorldToScreen(const Mat4& view, const Mat4& projection, const Rect& viewport, Vec3 world);
// From a pixel (x, y from the bottom-left) into the world, starting on the near plane.
Ray ScreenToWorldRay(const Mat4& view, const Mat4& projection, const Rect& viewport, Vec2 pixel);

// The lot's camera: a rig turned -30 degrees about y carries a camera pitched 45 degrees down, so every
// building shows its roof and two walls.
inline constexpr float kLotCameraYaw = -30;
inline constexpr float kLotCameraPitch = 45;
// Faces turned further down than this normal are never seen by a camera at that pitch, whatever its yaw.
inline constexpr float kLotCameraUnseenNormalY = -0.75f;
Quat LotCameraRotation();
// Where the lot's camera stands to look at `focus` from `distance` away.
Vec3 LotCameraPosition(Vec3 focus, float distance);

}  // namespace tarnbury
