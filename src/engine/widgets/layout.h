// Automatic layout: groups that place their children in a row, a column or a grid, elements that state the
// sizes they want, and fitters that size an object to its content or to an aspect ratio. Settings changed at
// run time take effect after SetLayoutDirty(); a canvas lays out only when something marked it dirty.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/widgets/alignment.h"

namespace tarnbury {

class Object;

// The sizes an object offers along one axis.
struct AxisSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};
// From its layout group or graphic, overridden by its LayoutElement. Axis 0 is x.
AxisSizes LayoutSizesOf(const Object& object, int axis);

class LayoutElement : public Component {
 public:
  // Negative values leave the size to the content.
  Vec2 minSize{-1};
  Vec2 preferredSize{-1};
  Vec2 flexibleSize{-1};
  // Left where it is by the layout group above it.
  bool ignoreLayout = false;

  void SetLayoutDirty() const;
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  // Along axis 0: left then right; along axis 1: top then bottom (layout runs from the top).
  float start(int axis) const { return axis == 0 ? left : top; }
  float total(int axis) const { return axis == 0 ? left + right : top + bottom; }
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

  // Places the children inside this object's rectangle.
  virtual void Arrange() = 0;
  virtual AxisSizes Sizes(int axis) const = 0;
  void SetLayoutDirty() const;

 protected:
  // Active children with a rectangle that do not ignore layout, in order.
  std::vector<Object*> LayoutChildren() const;
  // Puts a child `position` from the start edge (left, or top) of the padded area with `size` on `axis`.
  static void Place(Object& child, int axis, float position, float size);
  Rect ownRect() const;
};

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Whether the group sets the children's sizes (from their layout sizes) or leaves them.
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  // Whether children take the spare room, as if each had a flexible size of at least 1.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void Arrange() override;
  AxisSizes Sizes(int axis) const override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

 private:
  bool controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
  bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  AxisSizes ChildSizes(const Object& child, int axis) const;
  int axis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100};
  Vec2 spacing{0};
  Corner startCorner = Corner::UpperLeft;
  // Which way consecutive children go first.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  AxisSizes Sizes(int axis) const override;

 private:
  // Columns and rows for `count` children in the current rectangle.
  Vec2i Cells(int count) const;
};

class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;
};

class AspectRatioFitter : public Component {
 public:
  enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  Mode mode = Mode::None;
  // Width over height.
  float aspectRatio = 1;
};

// The canvas's layout pass: the group on `node` places its children; fitters on `node` size it within its
// parent's rectangle.
void ArrangeLayoutChildren(Object& node);
void ApplySizeFitters(Object& node, const Rect& parentRect);
// Whether a change of the object's preferred size can move anything, so that it needs a layout pass.
bool TakesPartInLayout(const Object& object);

}  // namespace tarnbury
