/*
 * Checks a horizontally paged view: how many pages the cells fill, where each cell lies, and which
 * page a drag or a glide ends on. Make builds the view and its content together, and the tests
 * then move the content or ask the view for a page. Positions fall as pages advance: page 1 rests
 * at x = -300.
 */
#include "ui/widgets/paged_view.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/pointer_handlers.h"
#include "engine/widgets/rect_transform.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// A view a page of 300 wide, over 3 x 3 cells a page.
class PagedView : public testing::UiTest {
 protected:
  void Make(int cells) {
    Object& viewObject = AddUiChild(*safeArea, "View");
    viewObject.SetActive(false);
    RectOf(viewObject).Place({0.5f, 0.5f}, {0, 0}, {300, 300});
    view = &viewObject.Add<PaginationView>();
    view->horizontal = true;
    view->vertical = false;
    Object& content = AddUiChild(viewObject, "Content");
    RectTransform& rect = RectOf(content);
    // Anchored and pivoted at the left edge, so an anchored x of 0 shows the first page and each
    // further page lies 300 to the left.
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({300, 0});
    pages = &content.Add<PaginationViewContent>();
    pages->calRectSize = true;
    // Assigned before activation so that the first page count is reported too.
    pages->OnPageCountChange = [this](int count) { counts.push_back(count); };
    for (int i = 0; i < cells; ++i) AddUiChild(content, "Cell").Add<Image>();
    view->content = rect;
    viewObject.SetActive(true);
    Frame();
  }
  PaginationView* view = nullptr;
  PaginationViewContent* pages = nullptr;
  std::vector<int> counts;
};

TEST_F(PagedView, CountsWholePagesOfCells) {
  // A page holds nine cells: 7 fit on one, 10 need a second, 18 fill exactly two without opening a
  // third, and no cells make no page.
  const std::pair<int, int> cases[] = {{7, 1}, {10, 2}, {0, 0}, {18, 2}};
  for (auto [cells, expected] : cases) {
    Make(cells);
    EXPECT_EQ(pages->PageCount(), expected) << cells;
    EXPECT_FLOAT_EQ(pages->PageWith, 300);
    // Puts the view away before the next case adds another to the same safe area.
    view->object().SetActive(false);
  }
}

TEST_F(PagedView, LaysCellsOutPageByPage) {
  Make(10);
  // Cell 9 (the tenth) opens the second page at its top left.
  Object& tenth = *pages->object().child(9);
  // Two gaps of 10 leave 280 for three cells, about 93.33 each. The middle cell of the first page
  // is therefore centred at 150, and the tenth cell at about 346.67.
  const float cell = (300 - 2 * 10) / 3.f;
  EXPECT_NEAR(RectOf(tenth).sizeDelta().x, cell, 1e-3f);
  EXPECT_NEAR(RectOf(tenth).anchoredPosition().x, 300 + cell / 2, 1e-3f);
  EXPECT_NEAR(RectOf(*pages->object().child(4)).anchoredPosition().x, cell + 10 + cell / 2, 1e-3f);
}

TEST_F(PagedView, ADragEndsOnTheNearestPageAfterItsExtension) {
  Make(20);
  // The drag is extended by 100, a third of a page, before rounding: -60 becomes -160, past the
  // halfway point of -150, while -40 becomes -140 and returns. Pages to the right come out
  // negative.
  const std::pair<float, int> cases[] = {{-60, -1}, {-40, 0}};
  for (auto [x, page] : cases) {
    view->oldX = 0;
    EXPECT_EQ(view->PageForDragEnd(x), page) << x;
  }
}

TEST_F(PagedView, ADragMovesOnlyWhenLongEnoughAndADragBackReturns) {
  Make(20);
  // The content's pivot lies half a view left of the view's centre, so its local and anchored x differ.
  ASSERT_NE(view->content->transform().localPosition().x, view->content->anchoredPosition().x);
  PointerEvent event;
  auto dragBy = [&](float by) {
    // The event carries no movement, so the content is shifted by hand between the start and the
    // end of the drag.
    view->OnBeginDrag(event);
    RectTransform& c = *view->content;
    c.SetAnchoredPosition({c.anchoredPosition().x + by, c.anchoredPosition().y});
    view->OnEndDrag(event);
    Run(3);
    return c.anchoredPosition().x;
  };
  // Each drag is stretched by a third of a page from where the last one ended.
  EXPECT_EQ(dragBy(-20), 0) << "a short drag stays on its page";
  EXPECT_EQ(dragBy(-150), -300) << "a long one turns it";
  // From -300 the content is at -280, extended to -180, which is still nearer to -300 than to 0.
  EXPECT_EQ(dragBy(20), -300) << "a short drag back stays, and never moves on";
  EXPECT_EQ(dragBy(150), 0) << "a long drag back turns back";
}

TEST_F(PagedView, AGlideStopsExactlyOnItsPage) {
  Make(20);
  // Twenty cells need three pages, and the content is sized to hold them all.
  EXPECT_FLOAT_EQ(RectOf(pages->object()).rect().width, 900);
  view->Moveto(1);
  Run(3);
  // Compared exactly: the glide must land on the page position, not merely come close.
  EXPECT_EQ(view->content->anchoredPosition().x, -300);
}

}  // namespace
}  // namespace tarnbury
