/*
 * Converts points, sizes and rectangles between world, screen, viewport and canvas space. Screen
 * space is the meeting ground: one rectangle's point is taken to the screen and from there into
 * the other's local space, which lets the two have different parents and scales. The MakeSame
 * methods apply the results of the Convert methods to a rectangle.
 */
#include "util/ext/camera_extension.h"

#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "util/ext/geometry_extension.h"
#include "util/zor_math.h"

namespace tarnbury {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Takes x and y as fractions of the camera's pixel rectangle and z as the depth from the eye along
// the view direction, not the distance along the ray.
Vec3 ViewportToWorld(const Camera& camera, Vec3 viewport) {
  const Rect pixels = camera.pixelRect();
  const Ray ray = camera.ScreenToWorldRay(pixels.min() + Vec2(viewport) * pixels.size());
  // The point on the ray whose depth along the view is z.
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.transform().forward();
  const float along = glm::dot(ray.direction, forward);
  // A ray at right angles to the view never changes depth, and dividing by a value this small
  // would blow up.
  if (std::abs(along) < 1e-6f) return ray.origin;
  // The depth the ray's origin already has is subtracted first. If the origin is at the eye and
  // along is 0.5, a depth of 10 lies 20 units down the ray.
  return ray.At((viewport.z - glm::dot(ray.origin - eye, forward)) / along);
}

Vec3 WorldToViewport(const Camera& camera, Vec3 world) {
  const Rect pixels = camera.pixelRect();
  const Vec3 screen = camera.WorldToScreenPoint(world);
  return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

float RoundHalfEven(float value) { return static_cast<float>(ZorMath::Round(value)); }

RectTransform* ParentRect(const RectTransform& self) {
  Object* parent = self.object().parent();
  return parent ? parent->Get<RectTransform>() : nullptr;
}

}  // namespace

Rect CameraExtension::GetWorldRect(const Camera& camera) {
  const float o = camera.projection.size;
  const float a = camera.aspect();
  return {-o * a, -o, 2 * o * a, 2 * o};
}

// Both corners are taken at depth 0, so this suits an orthographic camera; in perspective all rays
// meet at the eye there.
Rect CameraExtension::GetScreenWorldRect(const Camera& camera) {
  const Vec3 low = ViewportToWorld(camera, {0, 0, 0});
  const Vec3 high = ViewportToWorld(camera, {1, 1, 0});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect CameraExtension::WorldToScreenRect(const Camera& camera, const Bounds& bounds) {
  // Starting from the opposite infinities lets the first corner set both ends. All the corners are
  // needed, since any of them may be the outermost on screen.
  Vec2 low{kInf}, high{-kInf};
  for (const Vec3& corner : BoundsExtension::GetVertices(bounds)) {
    const Vec2 screen(camera.WorldToScreenPoint(corner));
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  }
  return Rect::FromCorners(low, high);
}

Vec3 CameraExtension::WorldToCanvasPoint(const Camera& camera, const RectTransform& canvas, Vec3 position) {
  const Vec3 v = WorldToViewport(camera, position);
  const Vec2 size = canvas.sizeDelta();
  // The origin is the canvas's centre: on a canvas 800 wide, a viewport x of 0.25 gives 200 - 400
  // = -200. CanvasToWorldPoint reverses this and needs a canvas size that isn't zero.
  return {v.x * size.x - size.x / 2, v.y * size.y - size.y / 2, v.z};
}

Vec3 CameraExtension::CanvasToWorldPoint(const Camera& camera, const RectTransform& canvas, Vec3 position) {
  const Vec2 size = canvas.sizeDelta();
  return ViewportToWorld(camera, {position.x / size.x + 0.5f, position.y / size.y + 0.5f, position.z});
}

Vec2 RectTransformExtension::GetWorldSize(const RectTransform& self) {
  const auto corners = self.WorldCorners();
  return glm::abs(Vec2(corners[2]) - Vec2(corners[0]));
}

Rect RectTransformExtension::GetWorldRect(const RectTransform& self) {
  const auto corners = self.WorldCorners();
  const Vec2 a(corners[1]), b(corners[3]);
  // The corners are sorted because a flipped or turned rectangle can have them in either order.
  return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

Rect RectTransformExtension::GetScreenRect(const RectTransform& self) {
  const Rect rect = self.rect();
  const Vec2 a = self.LocalToScreen(rect.min());
  const Vec2 b = self.LocalToScreen(rect.max());
  const Vec2 ra{RoundHalfEven(a.x), RoundHalfEven(a.y)}, rb{RoundHalfEven(b.x), RoundHalfEven(b.y)};
  return Rect::FromCorners(glm::min(ra, rb), glm::max(ra, rb));
}

// Carries over the local origin of from, where ConvertCenterTo carries the middle of its
// rectangle. Both results are measured from the centre of to, and a point that can't be converted
// counts as the local origin of to.
Vec2 RectTransformExtension::ConvertAnchorTo(const RectTransform& from, const RectTransform& to) {
  const Vec2 screen = from.LocalToScreen({0, 0});
  return to.ScreenToLocal(screen).value_or(Vec2{0}) - to.rect().center();
}

Vec2 RectTransformExtension::ConvertCenterTo(const RectTransform& from, const RectTransform& to) {
  const Vec2 screen = from.LocalToScreen(from.rect().center());
  return to.ScreenToLocal(screen).value_or(Vec2{0}) - to.rect().center();
}

void RectTransformExtension::MakeSameAnchorAs(RectTransform& self, const RectTransform& to) {
  if (RectTransform* parent = ParentRect(self)) self.SetAnchoredPosition(ConvertAnchorTo(to, *parent));
}

void RectTransformExtension::MakeSameCenterAs(RectTransform& self, const RectTransform& source) {
  RectTransform* parent = ParentRect(self);
  if (!parent) return;
  const Vec2 c = ConvertCenterTo(source, *parent);
  // The anchored position places the rectangle's own origin, so the scaled distance from there to
  // its centre is taken off. If the centre lies 50 to the right at scale 2, a target of 300 gives
  // 200.
  self.SetAnchoredPosition(c - self.rect().center() * Vec2(self.transform().localScale()));
}

Vec2 RectTransformExtension::ConvertSizeTo(const RectTransform& from, const RectTransform& to) {
  // A width of 100 at scale 2 becomes 400 for a rectangle at scale 0.5. The scale of to must not
  // be zero on either axis.
  return from.rect().size() * Vec2(from.transform().lossyScale()) / Vec2(to.transform().lossyScale());
}

void RectTransformExtension::MakeSameSizeAs(RectTransform& self, const RectTransform& source) {
  self.SetSizeDelta(ConvertSizeTo(source, self));
}

Rect RectTransformExtension::ScreenRectToLocalRectInRectangle(const RectTransform& self, const Rect& rect) {
  Vec2 low{kInf}, high{-kInf};
  for (const Vec2& corner : RectExtension::GetVertices(rect)) {
    // Corners that can't be brought into local space are left out of the bounds.
    if (auto local = self.ScreenToLocal(corner)) {
      low = glm::min(low, *local);
      high = glm::max(high, *local);
    }
  }
  return Rect::FromCorners(low, high);
}

Rect RectTransformExtension::WorldBoundsToLocalRectInRectangle(const RectTransform& self,
                                                               const Bounds& bounds,
                                                               const Camera& fromCamera) {
  return ScreenRectToLocalRectInRectangle(self, CameraExtension::WorldToScreenRect(fromCamera, bounds));
}

// Shares the change between the two sides by the pivot, so the pivot stays where it is. Going from
// 100 to 140 wide with a pivot of 0.25 moves the low side by -10 and the high side by 30.
void RectTransformExtension::SetSize(RectTransform& self, Vec2 newSize) {
  const Vec2 delta = newSize - self.rect().size();
  const Vec2 pivot = self.pivot();
  self.SetOffsetMin(self.offsetMin() - delta * pivot);
  self.SetOffsetMax(self.offsetMax() + delta * (Vec2{1} - pivot));
}

bool RectTransformExtension::HitTest(const RectTransform& self, Vec2 screenPosition) {
  return GetScreenRect(self).Contains(screenPosition);
}

}  // namespace tarnbury
