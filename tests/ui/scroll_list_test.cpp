#include "ui/widgets/scroll_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/scroll_rect.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// A row that remembers how often it was filled, and with what.
class CountingRow : public ScrollListItem {
 public:
  void Load() override { ++loads; }
  int loads = 0;
};

// A view 1000 tall over rows 100 tall, 10 apart: nine rows and a part fill it.
class ScrollListTest : public testing::UiTest {
 protected:
  ScrollList& MakeList(int count, int perLine = 1, float viewHeight = 1000) {
    Object& view = AddUiChild(*safeArea, "View");
    RectOf(view).Place({0.5f, 0.5f}, {0, 0}, {660, viewHeight});
    view.Add<RectMask2D>();
    scroll = &view.Add<ScrollRect>();
    scroll->movementType = ScrollRect::Movement::Unrestricted;
    scroll->inertia = false;
    content = &AddUiChild(view, "Content");
    content->SetActive(false);
    RectTransform& rect = RectOf(*content);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    if (perLine == 1) {
      auto& column = content->Add<VerticalLayoutGroup>();
      column.spacing = 10;
      column.childForceExpandHeight = false;
    } else {
      auto& grid = content->Add<GridLayoutGroup>();
      grid.cellSize = {200, 100};
      grid.spacing = {10, 10};
      grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
      grid.constraintCount = perLine;
    }
    content->Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Object& row = AddUiChild(*content, "Row");
    RectOf(row).SetSizeDelta({perLine == 1 ? 660.f : 200.f, 100});
    row.Add<LayoutElement>().preferredSize = {perLine == 1 ? 660.f : 200.f, 100};
    row.Add<CountingRow>();
    scroll->content = rect;
    ScrollList& list = content->Add<ScrollList>();
    list.itemCount = count;
    content->SetActive(true);
    Run(0.5);
    return list;
  }
  std::vector<int> Indexes() const {
    std::vector<int> shown;
    for (Object* child : content->children()) shown.push_back(child->Get<ScrollListItem>()->index);
    return shown;
  }
  // Moves the list up (later rows into view) by `step` a frame, as a drag would.
  void ScrollDown(ScrollList& list, float distance, float step) {
    list.BeginDrag();
    RectTransform& rect = RectOf(*content);
    for (float moved = 0; moved < distance; moved += step) {
      rect.SetAnchoredPosition(rect.anchoredPosition() + Vec2{0, step});
      Frame();
    }
    list.EndDrag();
  }

  ScrollRect* scroll = nullptr;
  Object* content = nullptr;
};

TEST_F(ScrollListTest, TenThousandItemsKeepOnlyAScreenfulOfRowsWhileScrolling) {
  ScrollList& list = MakeList(10000);
  // Nine and a bit rows fill the view; one line more waits at the edge.
  const int pool = list.rowObjects();
  EXPECT_GE(pool, 10);
  EXPECT_LE(pool, 12);
  EXPECT_TRUE(list.outOfViewportRange());

  ScrollDown(list, 110 * 3000, 55);
  EXPECT_EQ(list.rowObjects(), pool);
  const std::vector<int> shown = Indexes();
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1);
  // The rows follow the scroll: the first row object shows about the 3000th item.
  EXPECT_NEAR(shown.front(), 3000, 2);
  EXPECT_EQ(content->child(0)->name(), std::to_string(shown.front() + 1));
}

TEST_F(ScrollListTest, AShortListBuildsEveryRowAndNeverRecycles) {
  ScrollList& list = MakeList(3);
  EXPECT_EQ(list.rowObjects(), 3);
  ScrollDown(list, 600, 50);
  EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollListTest, ThePartialLastLineOfAGridHidesItsEmptyPlaces) {
  // A view of two lines and a bit: three lines of rows, recycled a line at a time.
  ScrollList& list = MakeList(10, 3, 200);
  ASSERT_EQ(list.constraintCount(), 3);
  ASSERT_EQ(list.rowObjects(), 9);
  ScrollDown(list, 600, 55);
  const std::vector<int> shown = Indexes();
  ASSERT_GE(shown.size(), 3u);
  // Index 9 opens the last line; its two empty places stay invisible and let taps through.
  const int last = content->childCount() - 1;
  EXPECT_EQ(shown[static_cast<std::size_t>(last - 2)], 9);
  for (int i = last - 1; i <= last; ++i) {
    CanvasGroup* group = content->child(i)->Get<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts);
  }
}

TEST_F(ScrollListTest, RemoveAtNumbersTheRemainingRowsWithoutTheRemovedOne) {
  ScrollList& list = MakeList(5);
  ASSERT_EQ(list.rowObjects(), 5);
  list.RemoveAt(1);
  // The row is out of the list at once, though its object goes only at the end of the frame.
  EXPECT_EQ(list.rowObjects(), 4);
  EXPECT_EQ(list.itemCount, 4);
  EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3}));
  Frame();
  EXPECT_EQ(content->childCount(), 4);
  EXPECT_EQ(content->child(3)->name(), "4");
}

TEST_F(ScrollListTest, RowsShrinkWithTheirDistanceFromTheMarkerAndTheNearestSnaps) {
  Object& marker = AddUiChild(*safeArea, "Marker");
  RectOf(marker).Place({0.5f, 0.5f}, {0, 0}, {660, 220});
  Object& view = AddUiChild(*safeArea, "View");
  RectOf(view).Place({0.5f, 0.5f}, {0, 0}, {660, 1000});
  auto& scrollView = view.Add<ScrollRect>();
  scrollView.inertia = false;
  content = &AddUiChild(view, "Content");
  content->SetActive(false);
  RectTransform& rect = RectOf(*content);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  auto& column = content->Add<VerticalLayoutGroup>();
  column.spacing = 10;
  column.childForceExpandHeight = false;
  content->Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
  Object& row = AddUiChild(*content, "Row");
  RectOf(row).SetSizeDelta({660, 100});
  row.Add<LayoutElement>().preferredSize = {660, 100};
  row.Add<CountingRow>();
  scrollView.content = rect;
  ScrollList& list = content->Add<ScrollList>();
  list.itemCount = 20;
  list.snapCenter = RectOf(marker);
  // Far enough down that the list can bring it to the middle without leaving its top end.
  list.initIndex = 5;
  content->SetActive(true);
  Run(3);
  // Row object 5 went onto the marker and took the full scale; one 110 away is half a marker off.
  ScrollListItem* at = content->child(5)->Get<ScrollListItem>();
  EXPECT_NEAR(at->transform().position().y, marker.transform().position().y, 1);
  EXPECT_NEAR(at->transform().localScale().x, 1, 1e-3f);
  EXPECT_NEAR(content->child(6)->transform().localScale().x, 1 - 110.f / 220 * 0.25f, 0.01f);
  EXPECT_NEAR(content->child(0)->transform().localScale().x, 0.75f, 1e-3f);
  EXPECT_EQ(list.currentIndex, 5);
  EXPECT_TRUE(at->canvasGroup().interactable);
  EXPECT_FALSE(content->child(6)->Get<ScrollListItem>()->canvasGroup().interactable);
}

TEST_F(ScrollListTest, ScrollingBothWaysIsRefused) {
  Object& view = AddUiChild(*safeArea, "View");
  auto& both = view.Add<ScrollRect>();
  both.horizontal = true;
  Object& inner = AddUiChild(view, "Content");
  inner.SetActive(false);
  AddUiChild(inner, "Row").Add<CountingRow>();
  inner.Add<VerticalLayoutGroup>();
  inner.Add<ScrollList>().itemCount = 5;
  inner.SetActive(true);
  Run(0.2);
  EXPECT_EQ(inner.childCount(), 1);
  EXPECT_EQ(inner.child(0)->Get<CountingRow>()->loads, 0);
}

}  // namespace
}  // namespace tarnbury
