/*
 * Checks the numbers that layout produces: anchored rectangles at two window sizes, the row,
 * column and grid groups, the two fitters, and when text counts as overflowing. A rect is measured
 * from the object's own pivot, while ScreenRect is in window pixels with y growing upwards, so the
 * same box has different numbers in each. Reading a rectangle after a change gives the new layout
 * without a frame. Settings written straight to a component's fields are followed by
 * SetLayoutDirty where a finished layout has to be redone.
 */
#include <gtest/gtest.h>

#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using testing::UiTest;

// Compares each number within 0.01, because scaling and sharing out space leave small float
// errors.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

class Anchors : public UiTest {};

TEST_F(Anchors, ResolveToTheSameLayoutAtTwoWindowSizes) {
  // A bar stretched along the top, 20 in from each side, and a 200-square badge in the lower-right corner.
  Object& bar = AddUiChild(root(), "Bar");
  // Anchors spread over the whole top edge make the size delta relative to the canvas width: -40
  // leaves 1040 of 1080.
  RectOf(bar).SetAnchors({0, 1}, {1, 1});
  RectOf(bar).SetPivot({0.5f, 1});
  RectOf(bar).SetSizeDelta({-40, 150});
  RectOf(bar).SetAnchoredPosition({0, -10});
  Object& badge = AddUiChild(root(), "Badge");
  RectOf(badge).SetAnchors({1, 0}, {1, 0});
  RectOf(badge).SetPivot({1, 0});
  RectOf(badge).SetSizeDelta({200, 200});
  Object& inner = AddUiChild(bar, "Inner");
  RectOf(inner).Stretch({10, 10}, {30, 10});

  struct Case {
    Vec2 window;
    float scale;
    Vec2 canvasSize;
  };
  // Half the reference size scales by a half; a wider window, matched half by width and half by height,
  // gives a canvas wider than the reference.
  const Case cases[] = {{{540, 960}, 0.5f, {1080, 1920}}, {{1440, 1920}, std::sqrt(1440.f / 1080), {0, 0}}};
  // In the second case the width ratio is 1440 / 1080 and the height ratio 1, and their even blend
  // is the square root of the product, about 1.155. That makes the canvas about 1247 wide.
  for (const Case& c : cases) {
    events.SetScreen(UiScreen::Window(c.window));
    const Vec2 size = canvas->size();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // A zero size marks a case whose canvas size is not written out; the product with the scale
    // below still checks its width.
    if (c.canvasSize.x > 0) {
      EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
    }
    EXPECT_NEAR(size.x * canvas->scaleFactor(), c.window.x, 0.01f);
    // The pivot is at the top centre, so the bar runs from -150 up to 0 and equally far to both
    // sides.
    ExpectRect(RectOf(bar).rect(), {-(size.x - 40) / 2, -150, size.x - 40, 150});
    EXPECT_NEAR(bar.transform().localPosition().x, size.x / 2, 0.01f);
    EXPECT_NEAR(bar.transform().localPosition().y, size.y - 10, 0.01f);
    ExpectRect(RectOf(badge).rect(), {-200, 0, 200, 200});
    // The insets take 10 + 30 from the bar's width and 10 + 10 from its height of 150, and a
    // centred pivot puts the lower edge at -65.
    ExpectRect(RectOf(inner).rect(), {-(size.x - 80) / 2, -65, size.x - 80, 130});
    // On screen, the badge's box is in the window's lower-right corner.
    const float s = canvas->scaleFactor();
    ExpectRect(RectOf(badge).ScreenRect(), {c.window.x - 200 * s, 0, 200 * s, 200 * s});
  }
}

TEST_F(Anchors, OffsetsMoveOneEdgeAndLayoutRunsOnlyWhenMarked) {
  Object& box = Box(root(), "Box", {0, 0}, {100, 100});
  // Settles the first layout, so that the count taken next grows only with later changes.
  engine.Step(testing::kFrame);
  const int before = canvas->layoutBuilds();
  engine.Step(testing::kFrame);
  engine.Step(testing::kFrame);
  EXPECT_EQ(canvas->layoutBuilds(), before);
  RectOf(box).SetOffsetMax({80, 50});
  // The left edge stays at -50 and the right moves from 50 to 80, so the width is 130; measured
  // from the centred pivot, the box starts at -65.
  ExpectRect(RectOf(box).rect(), {-65, -50, 130, 100});
  EXPECT_EQ(RectOf(box).offsetMin(), Vec2(-50, -50));
  EXPECT_EQ(canvas->layoutBuilds(), before + 1);
  // Switching a child off changes the structure and lays out again; nothing else does.
  Box(root(), "Other", {0, 0}, {10, 10}).SetActive(false);
  engine.Step(testing::kFrame);
  // Adding the child and switching it off fall between the same two frames and share one build.
  EXPECT_EQ(canvas->layoutBuilds(), before + 2);
  engine.Step(testing::kFrame);
  EXPECT_EQ(canvas->layoutBuilds(), before + 2);
}

class Layouts : public UiTest {
 protected:
  // Makes a child whose wishes come from a LayoutElement. The flexible value applies to both axes,
  // and an item left at -1 takes no share of spare width.
  Object& Item(Object& parent, std::string name, Vec2 preferred, float flexible = -1) {
    Object& item = AddUiChild(parent, std::move(name));
    auto& element = item.Add<LayoutElement>();
    element.preferredSize = preferred;
    element.flexibleSize = Vec2{flexible};
    return item;
  }
};

TEST_F(Layouts, HorizontalGroupPlacesSizesAndShares) {
  Object& row = Box(root(), "Row", {0, 0}, {600, 100});
  auto& group = row.Add<HorizontalLayoutGroup>();
  group.padding = {10, 10, 5, 5};
  group.spacing = 20;
  group.controlChildWidth = group.controlChildHeight = true;
  // Spare width goes only to items that ask for it, while forced height stretches each item from
  // its preferred 40 to the 90 inside the padding.
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = true;
  Item(row, "A", {100, 40});
  Item(row, "B", {150, 40}, 1);
  Item(row, "C", {100, 40});
  // 580 inside the padding, 40 of it gaps; B takes the 190 left over.
  const float left = -300;
  ExpectRect(RectOf(*row.Find("A")).ScreenRect(), {540 + left + 10, 960 - 45, 100, 90});
  EXPECT_NEAR(RectOf(*row.Find("B")).rect().width, 340, 0.01f);
  EXPECT_NEAR(RectOf(*row.Find("C")).ScreenRect().x, 540 + left + 10 + 100 + 20 + 340 + 20, 0.01f);

  // Too little room: sizes fall back from preferred towards minimum.
  RectOf(row).SetSizeDelta({220, 100});
  // 220 less 20 of padding and 40 of gaps leaves 160 for a preferred total of 350, so A shrinks in
  // proportion to about 45.7.
  EXPECT_NEAR(RectOf(*row.Find("A")).rect().width, 100 * 160.f / 350, 0.01f);
}

TEST_F(Layouts, VerticalGroupAlignsAndAFitterSizesItsContent) {
  Object& column = Box(root(), "Column", {0, 0}, {300, 100});
  auto& group = column.Add<VerticalLayoutGroup>();
  group.spacing = 10;
  group.padding = {0, 0, 20, 20};
  group.childAlignment = Alignment::UpperCenter;
  group.controlChildHeight = true;
  group.childForceExpandHeight = false;
  group.childForceExpandWidth = false;
  // The fitter overrides the column's starting height of 100 with what the group asks for.
  column.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
  for (const char* name : {"A", "B", "C"}) {
    Object& item = Item(column, name, {0, 80});
    RectOf(item).SetSizeDelta({100, 0});
  }
  EXPECT_NEAR(RectOf(column).rect().height, 20 + 80 * 3 + 10 * 2 + 20, 0.01f);
  const Rect b = RectOf(*column.Find("B")).ScreenRect();
  EXPECT_NEAR(b.center().x, 540, 0.01f);
  // B's top lies below the top padding, A's 80 and one gap, 110 in all.
  EXPECT_NEAR(b.y + b.height, RectOf(column).ScreenRect().max().y - 20 - 80 - 10, 0.01f);
  // An inactive child takes no room.
  column.Find("A")->SetActive(false);
  engine.Step(testing::kFrame);
  EXPECT_NEAR(RectOf(column).rect().height, 20 + 80 * 2 + 10 + 20, 0.01f);
}

TEST_F(Layouts, GridFillsRowsFromItsStartCorner) {
  Object& grid = Box(root(), "Grid", {0, 0}, {330, 400});
  auto& layout = grid.Add<GridLayoutGroup>();
  layout.cellSize = {100, 50};
  layout.spacing = {10, 10};
  for (int i = 0; i < 5; ++i) AddUiChild(grid, "Cell" + std::to_string(i));
  const Rect area = RectOf(grid).ScreenRect();
  // Three to a row in 330; the fourth starts the second row.
  const Rect fourth = RectOf(*grid.Find("Cell3")).ScreenRect();
  // The bottom of the second row is 50 + 10 + 50 = 110 below the top of the grid.
  ExpectRect(fourth, {area.x, area.max().y - 110, 100, 50});
  EXPECT_NEAR(RectOf(*grid.Find("Cell2")).ScreenRect().x, area.x + 220, 0.01f);
  layout.startCorner = GridLayoutGroup::Corner::LowerRight;
  // The corner is a plain field, so the finished layout has to be marked before it is redone.
  layout.SetLayoutDirty();
  // The block of cells stays in the upper left; it fills from its own lower right.
  ExpectRect(RectOf(*grid.Find("Cell0")).ScreenRect(), {area.x + 220, area.max().y - 110, 100, 50});
  layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 2;
  // Axis 1 is vertical: five cells in two columns need three rows, which is 170 with the gaps.
  EXPECT_NEAR(layout.Sizes(1).preferred, 3 * 50 + 2 * 10, 0.01f);
}

TEST_F(Layouts, AspectFitterKeepsItsRatioInsideTheParent) {
  Object& frame = Box(root(), "Frame", {0, 0}, {400, 300});
  Object& picture = AddUiChild(frame, "Picture");
  auto& fitter = picture.Add<AspectRatioFitter>();
  fitter.mode = AspectRatioFitter::Mode::FitInParent;
  fitter.aspectRatio = 2;
  // At a ratio of 2 the full width of 400 needs a height of 200, which fits in 300. Enveloping
  // starts from the full height of 300 instead and lets the width run out to 600.
  ExpectRect(RectOf(picture).rect(), {-200, -100, 400, 200});
  fitter.mode = AspectRatioFitter::Mode::EnvelopeParent;
  RectOf(picture).SetLayoutDirty();
  ExpectRect(RectOf(picture).rect(), {-300, -150, 600, 300});
}

TEST_F(Layouts, TextOverflowsOnlyWhenItCannotShrinkToFit) {
  Object& label = Box(root(), "Label", {0, 0}, {400, 60});
  auto& text = label.Add<Text>();
  text.SetFontSize(40);
  text.SetWrap(false);
  // 20 characters at 40 take 400 under the plain measure.
  text.SetText("Twenty characters!!!");
  // Each character is 20 wide at size 40, so the text fills the 400 exactly, and an exact fit is
  // no overflow.
  EXPECT_FALSE(text.overflow());
  text.SetText("Twenty-one characters");
  EXPECT_TRUE(text.overflow());
  text.SetBestFit(true, 28);
  // 21 characters need 420 at size 40 but fit once the size drops to about 38, above the floor of
  // 28.
  EXPECT_FALSE(text.overflow());
  EXPECT_LT(text.shownFontSize(), 40);
  text.SetText("Far too long to fit at any size we allow");
  // 40 characters at the smallest size of 28 still take 560.
  EXPECT_TRUE(text.overflow());
  // Markup takes no room.
  text.SetBestFit(false, 28);
  text.SetText("<b>Twenty characters!!!</b>");
  // With the tags counted, the 27 characters would take 540 and overflow.
  EXPECT_FALSE(text.overflow());
}

}  // namespace
}  // namespace tarnbury
