/*
 * Turns stored anchors, pivot, position and size into a rectangle and a local position, and
 * converts points between that rectangle, its canvas and the window. Setters store fields and mark
 * the canvas dirty; the result appears once Resolve() has run with the parent's rectangle. Readers
 * such as rect() have the canvas settle pending layout first, so a value read after a setter is
 * current. Drive() and DriveSize() skip the marking, because they run inside a layout pass.
 */
#include "engine/widgets/rect_transform.h"

#include <stdexcept>

#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"

namespace tarnbury {

namespace {
// Below this a plane is treated as edge-on: it has no area on the screen to hit.
constexpr float kEdgeOn = 1e-5f;
}  // namespace

std::optional<Vec2> PlaneMap::Invert(Vec2 q) const {
  const float det = a * d - b * c;
  // The determinant is the factor by which the map scales area. A plane turned a quarter about y
  // has a and c near 0, so it is near 0 too, and dividing by it would give huge or infinite
  // coordinates.
  if (std::abs(det) < kEdgeOn) return std::nullopt;
  const Vec2 p = q - Vec2{tx, ty};
  return Vec2{(d * p.x - b * p.y) / det, (a * p.y - c * p.x) / det};
}

// The other fields stay as they are, so moving an anchor moves or resizes the element instead of
// keeping it in place.
void RectTransform::SetAnchorMin(Vec2 anchor) {
  anchorMin_ = anchor;
  SetLayoutDirty();
}
void RectTransform::SetAnchorMax(Vec2 anchor) {
  anchorMax_ = anchor;
  SetLayoutDirty();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  SetLayoutDirty();
}
void RectTransform::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  SetLayoutDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  SetLayoutDirty();
}
void RectTransform::SetSizeDelta(Vec2 size) {
  sizeDelta_ = size;
  SetLayoutDirty();
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  // Moves the low corner while the high one stays. With pivot 0.5, size 100 and position 0,
  // raising the offset from -50 to -40 gives size 90 and position 5, so offsetMax() is still 50.
  const Vec2 change = offset - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += change * (Vec2{1} - pivot_);
  SetLayoutDirty();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  SetLayoutDirty();
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
  anchorMin_ = Vec2{0};
  anchorMax_ = Vec2{1};
  sizeDelta_ = -(insetMin + insetMax);
  // Chosen so that offsetMin() comes out as insetMin and offsetMax() as -insetMax, whatever the
  // pivot.
  anchoredPosition_ = insetMin * (Vec2{1} - pivot_) - insetMax * pivot_;
  SetLayoutDirty();
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin_ = anchorMax_ = anchor;
  anchoredPosition_ = position;
  sizeDelta_ = size;
  SetLayoutDirty();
}

void RectTransform::Drive(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
}

void RectTransform::DriveSize(int axis, float size) {
  // Keeps the anchors: the size between them is added to.
  const Rect parent = parentRect();
  // Anchors 0 and 1 in a parent 300 wide span 300, so a wanted size of 120 stores a delta of -180.
  const float span = (anchorMax_[axis] - anchorMin_[axis]) * parent.size()[axis];
  sizeDelta_[axis] = size - span;
}

Rect RectTransform::parentRect() const {
  if (Object* parent = object().parent()) {
    // Reads the stored rectangle, since rect() would ask the canvas for layout in the middle of a
    // pass. The parent must therefore be resolved before its children.
    if (auto* rect = parent->Get<RectTransform>()) return rect->rect_;
  }
  return {};
}

Rect RectTransform::rect() const {
  if (Canvas* owner = canvas()) owner->EnsureLayout();
  return rect_;
}

// The parent's rectangle has its pivot at the origin, so pivotAt is directly the local position.
// With a parent from -100 to 100, anchors 0 and 1, pivot 0.5 and delta -20, the size is 180, the
// pivot lands at 0 and rect_ starts at -90.
void RectTransform::Resolve(const Rect& parent) {
  const Vec2 lowAnchor = parent.min() + anchorMin_ * parent.size();
  const Vec2 highAnchor = parent.min() + anchorMax_ * parent.size();
  const Vec2 size = highAnchor - lowAnchor + sizeDelta_;
  const Vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot_ + anchoredPosition_;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const Vec3 local = transform().localPosition();
  // Writes the transform only on a real change, and keeps z, which layout does not own.
  if (local.x != pivotAt.x || local.y != pivotAt.y) transform().SetLocalPosition({pivotAt, local.z});
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
  // Must come before the matrix is taken: pending layout can still move the transform.
  const Rect r = rect();
  Canvas* owner = canvas();
  const PlaneMap map = PlaneMap::From(owner ? owner->LocalToCanvas(object()) : transform().localToWorld());
  return {map.Apply(r.min()), map.Apply({r.x, r.y + r.height}), map.Apply(r.max()),
          map.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::ScreenRect() const {
  Canvas* owner = canvas();
  Vec2 low{std::numeric_limits<float>::max()};
  Vec2 high{std::numeric_limits<float>::lowest()};
  // Rotation can make any corner the extreme one, so all four are compared.
  for (Vec2 corner : CanvasCorners()) {
    const Vec2 pixel = owner ? owner->CanvasToScreen(corner) : corner;
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  return Rect::FromCorners(low, high);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
  Canvas* owner = canvas();
  if (!owner) return std::nullopt;
  owner->EnsureLayout();
  return PlaneMap::From(owner->LocalToCanvas(object())).Invert(owner->ScreenToCanvas(screenPoint));
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
  Canvas* owner = canvas();
  if (!owner) return local;
  owner->EnsureLayout();
  return owner->CanvasToScreen(PlaneMap::From(owner->LocalToCanvas(object())).Apply(local));
}

Canvas* RectTransform::canvas() const { return object().GetInParent<Canvas>(); }

void RectTransform::SetLayoutDirty() const {
  if (Canvas* owner = canvas()) owner->MarkLayoutDirty();
}

Object& AddUiChild(Object& parent, std::string name) {
  Object& child = parent.AddChild(std::move(name));
  child.SetLayer(parent.layer());
  child.Add<RectTransform>();
  return child;
}

RectTransform& RectOf(Object& object) {
  auto* rect = object.Get<RectTransform>();
  if (!rect) throw std::logic_error("'" + object.name() + "' has no rectangle");
  return *rect;
}

}  // namespace tarnbury
