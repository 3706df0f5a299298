// Rectangles and points between the world, the screen and a canvas, and interface elements placed over
// each other. Interface points convert through their own canvas, so that a highlight lands on its target
// whatever the lot's camera does.
#pragma once

#include <optional>

#include "engine/base/math.h"

namespace tarnbury {

class Camera;
class RectTransform;

struct CameraExtension {
  // The orthographic view's extent centred on the world origin; the camera's position is not added.
  static Rect GetWorldRect(const Camera& camera);
  // The world rectangle between the view's lower-left and upper-right corners.
  static Rect GetScreenWorldRect(const Camera& camera);
  // The screen rectangle that encloses the box.
  static Rect WorldToScreenRect(const Camera& camera, const Bounds& bounds);
  // A world point in the units of a canvas-sized element, from its centre; z is the depth along the view.
  static Vec3 WorldToCanvasPoint(const Camera& camera, const RectTransform& canvas, Vec3 position);
  static Vec3 CanvasToWorldPoint(const Camera& camera, const RectTransform& canvas, Vec3 position);
};

struct RectTransformExtension {
  // Positive even when the element is turned.
  static Vec2 GetWorldSize(const RectTransform& self);
  static Rect GetWorldRect(const RectTransform& self);
  // In whole pixels, halves to the even neighbour.
  static Rect GetScreenRect(const RectTransform& self);
  // The point of `to`'s space, from the centre of its rectangle, on the screen where `from`'s pivot is.
  static Vec2 ConvertAnchorTo(const RectTransform& from, const RectTransform& to);
  // The same for the centre of `from`'s rectangle.
  static Vec2 ConvertCenterTo(const RectTransform& from, const RectTransform& to);
  static void MakeSameAnchorAs(RectTransform& self, const RectTransform& to);
  // Centres meet exactly when `self`'s anchors meet at the centre of its parent.
  static void MakeSameCenterAs(RectTransform& self, const RectTransform& source);
  static Vec2 ConvertSizeTo(const RectTransform& from, const RectTransform& to);
  static void MakeSameSizeAs(RectTransform& self, const RectTransform& source);
  // A screen rectangle in `self`'s local space; corners that cannot be converted are skipped.
  static Rect ScreenRectToLocalRectInRectangle(const RectTransform& self, const Rect& rect);
  static Rect WorldBoundsToLocalRectInRectangle(const RectTransform& self, const Bounds& bounds,
                                                const Camera& fromCamera);
  // Resizes about the pivot.
  static void SetSize(RectTransform& self, Vec2 newSize);
  static bool HitTest(const RectTransform& self, Vec2 screenPosition);
};

}  // namespace tarnbury
