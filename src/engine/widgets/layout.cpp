/*
 * Measures objects and places them for linear and grid groups and for size fitters. LayoutSizesOf
 * answers how large an object wants to be, asking a group for its Sizes, which in turn measures
 * its children; Arrange then divides the group's own rectangle and writes results through Place.
 * Positions are counted from the left and the top edge, whatever the child's pivot.
 * ApplySizeFitters and ArrangeLayoutChildren each handle a single node, so walking the tree is up
 * to the caller.
 */
#include "engine/widgets/layout.h"

#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

namespace {

// Takes the first component that is active and enabled; a disabled one does not hide a later one.
template <class T>
T* Enabled(const Object& object) {
  for (T* found : object.GetAll<T>()) {
    if (found->isActiveAndEnabled()) return found;
  }
  return nullptr;
}

Vec2 ParentSize(const Object& object) {
  if (Object* parent = object.parent()) {
    if (auto* rect = parent->Get<RectTransform>()) return rect->rect().size();
  }
  return Vec2{0};
}

// Resolves the size against the parent's current rectangle; without a parent rectangle that counts
// as zero.
Vec2 CurrentSize(const Object& object) {
  auto* rect = object.Get<RectTransform>();
  return rect ? rect->SizeIn(ParentSize(object)) : Vec2{0};
}

void MarkDirty(const Component& component) {
  if (Canvas* canvas = component.object().GetInParent<Canvas>()) canvas->MarkLayoutDirty();
}

}  // namespace

// Sources rank from weak to strong: graphics give a preferred size only when no enabled group is
// present, and a LayoutElement overrides either, value by value.
AxisSizes LayoutSizesOf(const Object& object, int axis) {
  AxisSizes sizes;
  if (LayoutGroup* group = Enabled<LayoutGroup>(object)) {
    sizes = group->Sizes(axis);
  } else {
    for (Graphic* graphic : object.GetAll<Graphic>()) {
      if (!graphic->isActiveAndEnabled()) continue;
      if (auto preferred = graphic->PreferredSize())
        sizes.preferred = std::max(sizes.preferred, (*preferred)[axis]);
    }
  }
  if (LayoutElement* element = Enabled<LayoutElement>(object)) {
    // Negative means not set, so an explicit 0 does override.
    if (element->minSize[axis] >= 0) sizes.min = element->minSize[axis];
    if (element->preferredSize[axis] >= 0) sizes.preferred = element->preferredSize[axis];
    if (element->flexibleSize[axis] >= 0) sizes.flexible = element->flexibleSize[axis];
  }
  // Preferred may not drop below min, since Arrange interpolates from one to the other: min 80
  // with preferred 50 becomes 80.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

void LayoutElement::SetLayoutDirty() const { MarkDirty(*this); }
void LayoutGroup::SetLayoutDirty() const { MarkDirty(*this); }

// Sizes and Arrange both take their children from here, so they agree on who takes up space.
std::vector<Object*> LayoutGroup::LayoutChildren() const {
  std::vector<Object*> found;
  for (Object* child : object().children()) {
    if (!child->activeInHierarchy() || !child->Get<RectTransform>()) continue;
    if (LayoutElement* element = Enabled<LayoutElement>(*child); element && element->ignoreLayout) continue;
    found.push_back(child);
  }
  return found;
}

Rect LayoutGroup::ownRect() const {
  auto* rect = object().Get<RectTransform>();
  return rect ? rect->rect() : Rect{};
}

// Changes one axis and passes the other back as read, so a child needs one call per axis.
void LayoutGroup::Place(Object& child, int axis, float position, float size) {
  RectTransform& rect = RectOf(child);
  Vec2 anchorMin = rect.anchorMin();
  Vec2 anchorMax = rect.anchorMax();
  Vec2 anchored = rect.anchoredPosition();
  Vec2 sizeDelta = rect.sizeDelta();
  const float pivot = rect.pivot()[axis];
  if (axis == 0) {
    anchorMin.x = anchorMax.x = 0;
    // The anchored position refers to the pivot: position 10, size 40 and pivot 0.5 give 30.
    anchored.x = position + pivot * size;
  } else {
    anchorMin.y = anchorMax.y = 1;
    // The anchor is the top edge and y points up, hence the minus sign. Position 10, size 40 and
    // pivot 0.25 give -(10 + 30) = -40.
    anchored.y = -(position + (1 - pivot) * size);
  }
  sizeDelta[axis] = size;
  rect.Drive(anchorMin, anchorMax, anchored, sizeDelta);
}

AxisSizes LinearLayoutGroup::ChildSizes(const Object& child, int axis) const {
  // A size the group does not control is fixed: min and preferred are both the current size, and
  // it takes no spare room.
  if (!controls(axis)) {
    const float size = CurrentSize(child)[axis];
    return {size, size, 0};
  }
  AxisSizes sizes = LayoutSizesOf(child, axis);
  if (expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.f);
  return sizes;
}

AxisSizes LinearLayoutGroup::Sizes(int axis) const {
  const std::vector<Object*> children = LayoutChildren();
  AxisSizes total;
  for (const Object* child : children) {
    const AxisSizes sizes = ChildSizes(*child, axis);
    // Along the group's axis children add up; across it the largest one decides.
    if (axis == axis_) {
      total.min += sizes.min;
      total.preferred += sizes.preferred;
      total.flexible += sizes.flexible;
    } else {
      total.min = std::max(total.min, sizes.min);
      total.preferred = std::max(total.preferred, sizes.preferred);
      total.flexible = std::max(total.flexible, sizes.flexible);
    }
  }
  // The empty check keeps the unsigned size() - 1 from wrapping round.
  const float gaps =
      axis == axis_ && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
  total.min += padding.total(axis) + gaps;
  total.preferred += padding.total(axis) + gaps;
  return total;
}

void LinearLayoutGroup::Arrange() {
  std::vector<Object*> children = LayoutChildren();
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const Rect own = ownRect();
  const Vec2 fraction = AlignmentFraction(childAlignment);
  // Along the axis, layout runs left to right or top to bottom.
  const auto along = [&](int axis) { return axis == 0 ? fraction.x : 1 - fraction.y; };

  const int main = axis_;
  const int cross = 1 - axis_;
  std::vector<AxisSizes> sizes;
  AxisSizes total;
  for (const Object* child : children) {
    sizes.push_back(ChildSizes(*child, main));
    total.min += sizes.back().min;
    total.preferred += sizes.back().preferred;
    total.flexible += sizes.back().flexible;
  }
  const float gaps = spacing * static_cast<float>(children.size() - 1);
  const float inner = own.size()[main] - padding.total(main) - gaps;
  std::vector<float> lengths;
  for (const AxisSizes& size : sizes) {
    float length = size.preferred;
    if (controls(main)) {
      // Too little room: every child gives up the same share of the way from preferred to min.
      // With min 20 and 20, preferred 60 and 100 and room for 100, t is (100 - 40) / 120 = 0.5, so
      // the lengths are 40 and 60. Below the total min, t stays 0 and the children overflow.
      if (inner < total.preferred) {
        const float range = total.preferred - total.min;
        const float t = range > 0 ? Clamp01((inner - total.min) / range) : 0;
        length = size.min + (size.preferred - size.min) * t;
      } else if (total.flexible > 0) {
        // Spare room goes out by flexible weight: 30 left over with weights 1 and 2 adds 10 and
        // 20.
        length += (inner - total.preferred) * size.flexible / total.flexible;
      }
    }
    lengths.push_back(length);
  }
  float used = 0;
  for (float length : lengths) used += length;
  // What is still unused shifts the whole row by the alignment; on overflow it is negative and the
  // row spills over by the same rule.
  float at = padding.start(main) + (inner - used) * along(main);

  const float crossInner = own.size()[cross] - padding.total(cross);
  for (std::size_t i = 0; i < children.size(); ++i) {
    // The main axis is placed before the cross size is asked, so a size that depends on the main
    // length sees the new one.
    Place(*children[i], main, at, lengths[i]);
    at += lengths[i] + spacing;
    float crossLength = CurrentSize(*children[i])[cross];
    if (controls(cross)) {
      const AxisSizes crossSizes = LayoutSizesOf(*children[i], cross);
      // A child that may stretch takes the full cross room. Otherwise it keeps its preferred size
      // within the room, but not below its min; the inner max also keeps the clamp bounds in order
      // when the room is smaller than that min.
      crossLength =
          expands(cross) || crossSizes.flexible > 0
              ? crossInner
              : std::clamp(crossSizes.preferred, crossSizes.min, std::max(crossSizes.min, crossInner));
    }
    Place(*children[i], cross, padding.start(cross) + (crossInner - crossLength) * along(cross), crossLength);
  }
}

Vec2i GridLayoutGroup::Cells(int count) const {
  if (count <= 0) return {0, 0};
  // A count below 1 would divide by zero in the rounding.
  const int wanted = std::max(1, constraintCount);
  // Rounds up, so a partly filled line counts: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
  const auto rounding = [](int a, int b) { return (a + b - 1) / b; };
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return {wanted, rounding(count, wanted)};
    case Constraint::FixedRowCount:
      return {rounding(count, wanted), wanted};
    case Constraint::Flexible:
      break;
  }
  const Vec2 inner = ownRect().size() - Vec2{padding.total(0), padding.total(1)};
  if (startAxis == Axis::Horizontal) {
    // n cells have only n - 1 gaps, so one gap is added to the room first: 320 wide with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. At least one column remains, however narrow the
    // grid.
    const int columns = std::max(1, static_cast<int>((inner.x + spacing.x) / (cellSize.x + spacing.x)));
    return {std::min(columns, count), rounding(count, columns)};
  }
  const int rows = std::max(1, static_cast<int>((inner.y + spacing.y) / (cellSize.y + spacing.y)));
  return {rounding(count, rows), std::min(rows, count)};
}

AxisSizes GridLayoutGroup::Sizes(int axis) const {
  const int count = static_cast<int>(LayoutChildren().size());
  int cells = Cells(count)[axis];
  // Just the axis along which lines are filled is replaced, 7 children giving 3 cells; the other
  // axis keeps the count Cells derives from the current rectangle.
  if (constraint == Constraint::Flexible && axis == (startAxis == Axis::Horizontal ? 0 : 1)) {
    // Asked before it has a size, a free grid prefers to be square.
    cells = count > 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))) : 0;
  }
  const float extent = cells > 0 ? cells * cellSize[axis] + (cells - 1) * spacing[axis] : 0;
  // The min is a single cell, however many children there are.
  const float least = count > 0 ? cellSize[axis] : 0;
  return {least + padding.total(axis), extent + padding.total(axis), 0};
}

void GridLayoutGroup::Arrange() {
  const std::vector<Object*> children = LayoutChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const Vec2i cells = Cells(count);
  const Rect own = ownRect();
  const Vec2 block{cells.x * cellSize.x + (cells.x - 1) * spacing.x,
                   cells.y * cellSize.y + (cells.y - 1) * spacing.y};
  const Vec2 inner = own.size() - Vec2{padding.total(0), padding.total(1)};
  const Vec2 fraction = AlignmentFraction(childAlignment);
  // The block of cells is aligned as a whole. Place counts down from the top, so the upward
  // vertical fraction is turned round.
  const Vec2 start{padding.left + (inner.x - block.x) * fraction.x,
                   padding.top + (inner.y - block.y) * (1 - fraction.y)};
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < count; ++i) {
    // With three columns filled row by row, child 4 lands in column 1 of row 1. Filling by columns
    // swaps the roles of / and %.
    int column = startAxis == Axis::Horizontal ? i % cells.x : i / cells.y;
    int row = startAxis == Axis::Horizontal ? i / cells.x : i % cells.y;
    // Mirrored within the full block, so a short last line also starts at the chosen corner.
    if (fromRight) column = cells.x - 1 - column;
    if (fromBottom) row = cells.y - 1 - row;
    Place(*children[i], 0, start.x + column * (cellSize.x + spacing.x), cellSize.x);
    Place(*children[i], 1, start.y + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

void ArrangeLayoutChildren(Object& node) {
  if (LayoutGroup* group = Enabled<LayoutGroup>(node)) group->Arrange();
}

// The content fitter goes first, because the aspect fitter derives one side from the size the node
// has after it.
void ApplySizeFitters(Object& node, const Rect& parentRect) {
  auto* rect = node.Get<RectTransform>();
  if (!rect) return;
  if (ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(node)) {
    const ContentSizeFitter::Fit fits[] = {fitter->horizontalFit, fitter->verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
      if (fits[axis] == ContentSizeFitter::Fit::Unconstrained) continue;
      const AxisSizes sizes = LayoutSizesOf(node, axis);
      rect->DriveSize(axis, fits[axis] == ContentSizeFitter::Fit::MinSize ? sizes.min : sizes.preferred);
    }
  }
  AspectRatioFitter* aspect = Enabled<AspectRatioFitter>(node);
  if (!aspect || aspect->mode == AspectRatioFitter::Mode::None || aspect->aspectRatio <= 0) return;
  const float ratio = aspect->aspectRatio;
  const Vec2 size = rect->SizeIn(parentRect.size());
  switch (aspect->mode) {
    case AspectRatioFitter::Mode::WidthControlsHeight:
      rect->DriveSize(1, size.x / ratio);
      break;
    case AspectRatioFitter::Mode::HeightControlsWidth:
      rect->DriveSize(0, size.y * ratio);
      break;
    case AspectRatioFitter::Mode::FitInParent:
    case AspectRatioFitter::Mode::EnvelopeParent: {
      const Vec2 parent = parentRect.size();
      const bool fit = aspect->mode == AspectRatioFitter::Mode::FitInParent;
      // One comparison serves both modes, as enveloping picks the opposite side. A 200 by 100
      // parent with ratio 1 is not narrower than the ratio, so fitting goes by height to 100 by
      // 100 and enveloping by width to 200 by 200.
      const bool byWidth = fit == (parent.x / std::max(parent.y, 1e-6f) < ratio);
      const Vec2 wanted = byWidth ? Vec2{parent.x, parent.x / ratio} : Vec2{parent.y * ratio, parent.y};
      // Anchors span the parent, so the delta is the difference from its size: 100 wanted in 200
      // gives -100, centred by the zero offset when the pivot is in the middle.
      rect->Drive(Vec2{0}, Vec2{1}, Vec2{0}, wanted - parent);
      break;
    }
    case AspectRatioFitter::Mode::None:
      break;
  }
}

// True for a node that sizes itself to its content or whose parent has an enabled group; an aspect
// fitter alone does not count.
bool TakesPartInLayout(const Object& object) {
  if (Enabled<ContentSizeFitter>(object)) return true;
  const Object* parent = object.parent();
  return parent && Enabled<LayoutGroup>(*parent);
}

}  // namespace tarnbury
