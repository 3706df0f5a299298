/*
 * Builds left-handed projection and view matrices, and maps points between world and viewport
 * pixels by way of normalised device coordinates, which run from -1 to 1.
 */
#include "engine/render/projection.h"

namespace tarnbury {

Mat4 Projection::Matrix(float aspect) const {
  if (orthographic) return glm::orthoLH(-size * aspect, size * aspect, -size, size, near, far);
  return glm::perspectiveLH(fieldOfView * kDegToRad, aspect, near, far);
}

Mat4 ViewMatrix(Vec3 position, Quat rotation) { return glm::inverse(Compose(position, rotation, Vec3(1))); }

Vec3 WorldToScreen(const Mat4& view, const Mat4& projection, const Rect& viewport, Vec3 world) {
  const Vec4 eye = view * Vec4(world, 1);
  const Vec4 clip = projection * eye;
  const Vec2 ndc = Vec2(clip) / clip.w;
  // Depth comes from eye space, so it stays in world units rather than the projection's nonlinear
  // range.
  return {viewport.x + (ndc.x + 1) / 2 * viewport.width, viewport.y + (ndc.y + 1) / 2 * viewport.height,
          eye.z};
}

Ray ScreenToWorldRay(const Mat4& view, const Mat4& projection, const Rect& viewport, Vec2 pixel) {
  const Mat4 inverse = glm::inverse(projection * view);
  const Vec2 ndc = (pixel - viewport.min()) / viewport.size() * 2.f - 1.f;
  auto unproject = [&](float depth) {
    const Vec4 p = inverse * Vec4(ndc, depth, 1);
    return Vec3(p) / p.w;
  };
  // Depths -1 and 1 are the near and far planes; joining them gives the right direction for
  // parallel and perspective rays alike.
  const Vec3 near = unproject(-1), far = unproject(1);
  return {near, Normalized(far - near)};
}

Quat LotCameraRotation() { return Euler(kLotCameraPitch, kLotCameraYaw, 0); }

Vec3 LotCameraPosition(Vec3 focus, float distance) {
  // Steps back against the view direction: at 45 degrees, distance 10 puts the camera about 7.07
  // above the focus.
  return focus - LotCameraRotation() * kForward * distance;
}

}  // namespace tarnbury
