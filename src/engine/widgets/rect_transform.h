// Where an interface element sits inside its parent's rectangle: anchors, pivot, position and size. Its
// canvas resolves these, parents first, into a rectangle and the object's transform.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/math.h"
// The interface lives on kUiLayer, the layer that takes taps away from the lot.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"

namespace tarnbury {

class Canvas;
class Object;

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  // The pivot's offset from the point between the anchors that the pivot names.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  // The size beyond the distance between the anchors.
  Vec2 sizeDelta() const { return sizeDelta_; }
  // The lower-left and upper-right corners' offsets from their anchors.
  Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2{1} - pivot_); }

  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 size);
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Anchors at the parent's corners, inset by the offsets (positive insets move inwards).
  void Stretch(Vec2 insetMin = Vec2{0}, Vec2 insetMax = Vec2{0});
  // Fixed size at one anchor point.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  // The rectangle in the object's own space, the pivot at the origin.
  Rect rect() const;
  // The size it takes inside a parent rectangle of that size.
  Vec2 SizeIn(Vec2 parentSize) const { return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_; }
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vec3, 4> WorldCorners() const;
  // The same corners in the canvas's units, origin at its bottom left.
  std::array<Vec2, 4> CanvasCorners() const;
  // The box around the corners in window pixels, origin bottom left.
  Rect ScreenRect() const;
  // A window pixel (origin bottom left) in this object's plane, seen straight on; none when the plane is
  // edge-on (a card turned a quarter about y).
  std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
  Vec2 LocalToScreen(Vec2 local) const;

  // For layout controllers during a layout pass: sets the placement without asking for another pass.
  void Drive(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);
  // The same for one axis's size (0 is x), keeping the anchors.
  void DriveSize(int axis, float size);

  // The canvas that lays this out; nullptr outside any.
  Canvas* canvas() const;
  // Asks the canvas to lay itself out again before its next use.
  void SetLayoutDirty() const;

 private:
  friend class Canvas;
  void Resolve(const Rect& parentRect);
  Rect parentRect() const;

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0};
  Vec2 sizeDelta_{100};
  Rect rect_;
};

// A new child with a rectangle, on the parent's layer.
Object& AddUiChild(Object& parent, std::string name);
// The object's rectangle; throws when it has none.
RectTransform& RectOf(Object& object);

// The affine map from a local plane to canvas units, taken along the view axis; invertible unless edge-on.
struct PlaneMap {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static PlaneMap From(const Mat4& localToCanvas) {
    return {localToCanvas[0][0], localToCanvas[1][0], localToCanvas[0][1],
            localToCanvas[1][1], localToCanvas[3][0], localToCanvas[3][1]};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  std::optional<Vec2> Invert(Vec2 q) const;
};

}  // namespace tarnbury
