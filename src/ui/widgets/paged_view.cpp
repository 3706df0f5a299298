/*
 * Scrolls a grid of cells sideways page by page, with a row of dots that follows and steers it.
 * The content's Arrange places the cells and publishes the page width and count; the view uses the
 * width to find its resting places, and the bar uses the count to make its dots. After a drag the
 * view glides to a page and reports it to the bar, while a dot switched on calls Moveto. Content
 * positions run negative towards later pages, whereas the bar counts pages from zero upwards.
 */
#include "ui/widgets/paged_view.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"

namespace tarnbury {

void PaginationView::Awake() {
  ScrollRect::Awake();
  // Without inertia the base class adds no motion of its own after a drag, leaving the content to
  // the glide.
  inertia = false;
  movementType = Movement::Clamped;
}

PaginationViewContent* PaginationView::ScrollViewContent() {
  if (!content_ && content) {
    if (auto* found = content->object().Get<PaginationViewContent>()) content_ = *found;
  }
  return content_.TryGet();
}

void PaginationView::Moveto(int page) {
  PaginationViewContent* pages = ScrollViewContent();
  // Takes a page counted upwards, hence the minus: page 2 at a width of 600 lies at -1200.
  GlideTo(-(pages ? pages->PageWith : 0) * static_cast<float>(page));
}

void PaginationView::OnBeginDrag(PointerEvent& event) {
  if (!canmove) return;
  ScrollRect::OnBeginDrag(event);
  // A glide still running would pull the content away from the finger.
  StopRoutine(glide_);
}

void PaginationView::OnDrag(PointerEvent& event) {
  if (canmove) ScrollRect::OnDrag(event);
}

int PaginationView::PageForDragEnd(float x) {
  PaginationViewContent* pages = ScrollViewContent();
  const float w = pages ? pages->PageWith : 0;
  if (w <= 0) return 0;
  // Pushes the position further to the side on which it lies from oldX, so that less than half a
  // page of dragging can turn it. With w 600, paginationDynamics 5 and oldX -620, an x of -800
  // becomes -920; -920 / 600 - 0.5 is -2.03, cut to page -2.
  const float extended = x - oldX < 0 ? x - w / paginationDynamics : x + w / paginationDynamics;
  oldX = extended;
  const int page = static_cast<int>(std::trunc(extended / w - 0.5f));
  oldp = page;
  return page;
}

void PaginationView::OnEndDrag(PointerEvent& event) {
  if (!canmove) return;
  ScrollRect::OnEndDrag(event);
  if (!content) return;
  // The page is read in the frame the glide moves the content in: its anchored position, which the pivot
  // and the anchors do not shift.
  const int page = PageForDragEnd(content->anchoredPosition().x);
  PaginationViewContent* pages = ScrollViewContent();
  // The page is already zero or negative for later pages, so no minus is needed here as in Moveto;
  // listeners get its absolute value.
  GlideTo((pages ? pages->PageWith : 0) * static_cast<float>(page));
  if (OnPagePosChange) OnPagePosChange(std::abs(page));
}

void PaginationView::GlideTo(float goal) {
  // At most one glide may move the content, so a new goal replaces the old one.
  StopRoutine(glide_);
  if (!content) return;
  glide_ = StartRoutine([](PaginationView& view, float to) -> Routine {
    co_await NextFrame();
    RectTransform& c = *view.content;
    float moving = c.anchoredPosition().x;
    while (c.anchoredPosition().x != to) {
      // Covers a fixed share of the remaining distance each frame: towards -600 with an elasticity
      // of 0.1, the content goes to -60, then -114. The share must be above zero for it to arrive.
      moving += (to - moving) * view.elasticity;
      // Shrinking steps would take very long to meet the goal, so the last half unit is jumped;
      // the loop ends on exact equality.
      if (std::abs(to - moving) < 0.5f) moving = to;
      c.SetAnchoredPosition({moving, c.anchoredPosition().y});
      co_await NextFrame();
    }
  }(*this, goal));
}

void PaginationViewContent::SetPageCount(int count) {
  if (count == pageCount_) return;
  pageCount_ = count;
  if (OnPageCountChange) OnPageCountChange(count);
}

void PaginationViewContent::Arrange() {
  // Both counts are divisors below.
  if (MaxHCount <= 0 || MaxVCount <= 0) return;
  const Rect own = ownRect();
  // A content sized to hold every page measures its page from the view it scrolls in.
  float width = own.width;
  if (calRectSize) {
    if (Object* parent = object().parent(); parent && parent->Get<RectTransform>())
      width = RectOf(*parent).rect().width;
  }
  const std::vector<Object*> cells = LayoutChildren();
  if (chidFroceExpantWith)
    gridsize.x = (width - space.x * static_cast<float>(MaxHCount - 1) - padding.left - padding.right) /
                 static_cast<float>(MaxHCount);
  if (chidFroceExpantHeight)
    gridsize.y = (own.height - space.y * static_cast<float>(MaxVCount - 1) - padding.top - padding.bottom) /
                 static_cast<float>(MaxVCount);
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    // Cells fill a row, then the rows of a page, then the next page. With 3 columns and 2 rows,
    // cell 7 is in row 2, hence on page 1, in column 1 of its first row.
    const int row = i / MaxHCount, page = row / MaxVCount, column = i % MaxHCount,
              rowOnPage = row % MaxVCount;
    const float pageWidth = gridsize.x * static_cast<float>(MaxHCount) +
                            space.x * static_cast<float>(MaxHCount - 1) + padding.left + padding.right;
    // Place measures from the padded start; these positions already count the margins.
    const float x = static_cast<float>(page) * pageWidth + padding.left +
                    static_cast<float>(column) * (gridsize.x + space.x);
    const float y = padding.top + static_cast<float>(rowOnPage) * (gridsize.y + space.y);
    Place(*cells[static_cast<std::size_t>(i)], 0, x, gridsize.x);
    Place(*cells[static_cast<std::size_t>(i)], 1, y, gridsize.y);
  }
  const int perPage = MaxHCount * MaxVCount;
  // Rounds up: 7 cells at 6 per page make 2 pages, and no cells make none.
  const int pages = (static_cast<int>(cells.size()) + perPage - 1) / perPage;
  SetPageCount(pages);
  PageWith = width;
  if (calRectSize) {
    RectTransform& rect = RectOf(object());
    // A changed size asks for one more pass, in which the rectangle has it.
    const float wanted = PageWith * static_cast<float>(pages);
    // Writing only a changed width keeps the extra layout pass from asking for another one
    // forever.
    if (rect.sizeDelta().x != wanted) rect.SetSizeDelta({wanted, rect.sizeDelta().y});
  }
}

AxisSizes PaginationViewContent::Sizes(int) const { return {}; }

void PaginationViewBar::Awake() {
  if (object().childCount() > 0) {
    if (auto* toggle = object().child(0)->Get<Toggle>()) {
      button_ = *toggle;
      // The first child serves only as the template for the dots; its copies are made active one
      // by one.
      toggle->object().SetActive(false);
    }
  }
}

void PaginationViewBar::Start() {
  if (PaginationView* view = scrollViewPage.TryGet()) {
    view->OnPagePosChange = [this](int page) { OnPagePosChange(page); };
    if (PaginationViewContent* pages = view->ScrollViewContent()) {
      pages->OnPageCountChange = [this](int count) { OnPageCountChange(count); };
      // SetPageCount reports changes only, so a count settled before this Start has to be fetched.
      OnPageCountChange(pages->PageCount());
    }
  }
}

void PaginationViewBar::OnDestroy() {
  if (PaginationView* view = scrollViewPage.TryGet()) {
    // The callbacks capture this bar, so they must not outlive it.
    view->OnPagePosChange = nullptr;
    if (PaginationViewContent* pages = view->ScrollViewContent()) pages->OnPageCountChange = nullptr;
  }
}

void PaginationViewBar::ClickPage(bool on, int page) {
  // The dot that goes off reports too; only the one that comes on moves the view.
  if (on && scrollViewPage) scrollViewPage->Moveto(page);
}

void PaginationViewBar::OnPageCountChange(int count) {
  if (ischange_ || !button_) return;
  ischange_ = true;
  // Arrange reports the count in the middle of a layout pass, so the dots are made or removed a
  // frame later, not inside it.
  StartRoutine([](PaginationViewBar& bar, int wanted) -> Routine {
    co_await NextFrame();
    while (static_cast<int>(bar.btns_.size()) < wanted) {
      Object& copy = bar.engine().Instantiate(bar.button_->object(), &bar.object());
      copy.SetActive(true);
      Toggle* toggle = copy.Get<Toggle>();
      // A copy joins the template's group, so that one dot is lit at a time.
      toggle->SetGroup(bar.button_->group());
      // Taken before the dot is added, so the first one gets page 0; the handler keeps its own
      // copy.
      const int page = static_cast<int>(bar.btns_.size());
      toggle->onValueChanged.Subscribe(&bar, [&bar, page](bool on) { bar.ClickPage(on, page); });
      bar.btns_.push_back(toggle);
    }
    while (static_cast<int>(bar.btns_.size()) > wanted) {
      Toggle* last = bar.btns_.back();
      // Cleared first, so that a dot on its way out can no longer scroll the view.
      last->onValueChanged.Clear();
      Destroy(last->object());
      bar.btns_.pop_back();
    }
    // The page shown lights its dot when none is lit yet.
    if (!bar.btns_.empty() && bar.btns_.front()->group() && !bar.btns_.front()->group()->AnyOn())
      bar.btns_.front()->SetIsOn(true);
    co_await NextFrame();
    bar.ischange_ = false;
  }(*this, count));
}

void PaginationViewBar::OnPagePosChange(int page) {
  LogInfo("page {}", page);
  // The dots appear a frame after the count, so the page may not have one yet. If lighting it
  // calls ClickPage, Moveto aims at the same place as the glide after the drag.
  if (page >= 0 && page < static_cast<int>(btns_.size()))
    btns_[static_cast<std::size_t>(page)]->SetIsOn(true);
}

}  // namespace tarnbury
