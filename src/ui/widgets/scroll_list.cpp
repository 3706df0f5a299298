/*
 * Shows a long list with few row objects, just enough to overflow the view, and moves them from
 * one end to the other as the user drags. Awake measures the template and layout and hooks the
 * view's drag events; Start, or Update once the view has a size, picks the axis and builds the
 * first rows. From then on Update tops up rows, reads the drag direction, applies the pending
 * scroll or snaps to the marker, and then recycles a line. Once rows have been recycled, an item's
 * index and its row's position among the children differ.
 */
#include "ui/widgets/scroll_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "util/ext/event_trigger_extension.h"

namespace tarnbury {
namespace {

Rect WorldRect(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  Vec2 lo{corners[0]}, hi{corners[0]};
  for (const Vec3& c : corners) {
    lo = glm::min(lo, Vec2{c});
    hi = glm::max(hi, Vec2{c});
  }
  return Rect::FromCorners(lo, hi);
}

void EnsureLayout(const RectTransform& rect) {
  if (Canvas* canvas = rect.canvas()) canvas->EnsureLayout();
}

float Round(float v) { return std::nearbyint(v); }

}  // namespace

// A negative index marks an empty place: it is stored and the row is named, but nothing is loaded.
void ScrollListItem::Init(int newIndex) {
  index = newIndex;
  object().SetName(std::to_string(newIndex + 1));
  if (newIndex >= 0) Load();
}

RectTransform& ScrollListItem::rect() {
  if (!rect_) rect_ = RectOf(object());
  return *rect_;
}

CanvasGroup& ScrollListItem::canvasGroup() {
  if (!group_) {
    CanvasGroup* group = object().Get<CanvasGroup>();
    group_ = group ? *group : object().Add<CanvasGroup>();
  }
  return *group_;
}

Object& ScrollList::contentObject() const { return content->object(); }

// Without a set template the first row serves as one, so new rows are copies of whatever it holds
// at that moment.
Object* ScrollList::TemplateObject() const {
  if (Object* set = itemTemplate.TryGet()) return set;
  return contentObject().childCount() > 0 ? contentObject().child(0) : nullptr;
}

// `position` counts children, not items. Null for a place out of range or a child that is not a
// list item.
ScrollListItem* ScrollList::ItemAt(int position) const {
  Object& c = contentObject();
  if (position < 0 || position >= c.childCount()) return nullptr;
  return c.child(position)->Get<ScrollListItem>();
}

ScrollListItem* ScrollList::firstItem() const { return ItemAt(0); }
ScrollListItem* ScrollList::lastItem() const { return ItemAt(contentObject().childCount() - 1); }
int ScrollList::rowObjects() const { return content ? contentObject().childCount() : 0; }

bool ScrollList::scrolling() const {
  return scrollRect_ && glm::length(scrollRect_->velocity()) >= stopSpeed;
}

Rect ScrollList::viewportRect() const {
  if (!scrollRect_) return {};
  RectTransform* view = scrollRect_->viewport.TryGet();
  if (!view) view = scrollRect_->object().Get<RectTransform>();
  return view ? WorldRect(*view) : Rect{};
}

float ScrollList::ViewportAlongAxis() const { return viewportSize_[axis()]; }

void ScrollList::Awake() {
  rect_ = RectOf(object());
  if (auto* fitter = object().Get<ContentSizeFitter>()) fitter_ = *fitter;
  if (!content) content = *rect_;
  if (auto* group = contentObject().Get<LayoutGroup>()) layout_ = *group;
  if (layout_) {
    const Padding& p = layout_->padding;
    contentSize_ = {p.left + p.right, p.top + p.bottom};
  }
  if (auto* view = object().GetInParent<ScrollRect>()) {
    scrollRect_ = *view;
    Object& viewObject = view->object();
    EventTrigger* trigger = viewObject.Get<EventTrigger>();
    if (!trigger) trigger = &viewObject.Add<EventTrigger>();
    EventTriggerExtension::BindEvent(*trigger, EventTriggerType::BeginDrag, this,
                                     [this](PointerEvent&) { BeginDrag(); });
    EventTriggerExtension::BindEvent(*trigger, EventTriggerType::Drag, this,
                                     [this](PointerEvent&) { Drag(); });
    EventTriggerExtension::BindEvent(*trigger, EventTriggerType::EndDrag, this,
                                     [this](PointerEvent&) { EndDrag(); });
  }
  if (Object* row = TemplateObject()) {
    if (auto* r = row->Get<RectTransform>()) itemSize_ = r->sizeDelta();
  }
  if (auto* grid = dynamic_cast<GridLayoutGroup*>(layout_.TryGet())) {
    itemSize_ = grid->cellSize;
    itemSpacing_ = grid->spacing;
    constraintCount_ = std::max(1, grid->constraintCount);
    using Corner = GridLayoutGroup::Corner;
    // direction_ tells on which side the rows start: x is -1 from the right, y is 1 from the
    // bottom. ShiftLeadingMargin and the drag check in Update depend on it.
    if (grid->startCorner == Corner::UpperRight || grid->startCorner == Corner::LowerRight) direction_.x = -1;
    if (grid->startCorner == Corner::LowerLeft) direction_.y = 1;
  } else if (auto* linear = dynamic_cast<LinearLayoutGroup*>(layout_.TryGet())) {
    if (dynamic_cast<HorizontalLayoutGroup*>(linear)) {
      itemSpacing_.x = linear->spacing;
    } else {
      itemSpacing_.y = linear->spacing;
    }
  }
  itemOffset_ = {Round(itemSize_.x + itemSpacing_.x), Round(itemSize_.y + itemSpacing_.y)};
  if (backwardButton) backwardButton->onClick.Subscribe(this, [this] { ScrollBackward(); });
  if (forwardButton) forwardButton->onClick.Subscribe(this, [this] { ScrollForward(); });
}

void ScrollList::Start() {
  if (!scrollRect_) {
    LogError("{}: ScrollList needs a scroll view among its parents", object().path());
    broken_ = true;
    return;
  }
  if (scrollRect_->horizontal && scrollRect_->vertical) {
    InitAxis();
    return;
  }
  // Set before the first try, which clears it once the view has a size; until then Update tries
  // again each frame.
  waitingForViewport_ = true;
  BuildWhenLaidOut();
}

// A list that starts before its view has been laid out (a panel that has only just opened) waits for the
// view's size, since rows are counted against it.
void ScrollList::BuildWhenLaidOut() {
  RectTransform* view = scrollRect_->viewport.TryGet();
  if (!view) view = scrollRect_->object().Get<RectTransform>();
  EnsureLayout(*view);
  viewportSize_ = view->rect().size();
  if (viewportSize_[scrollRect_->vertical ? 1 : 0] <= 0) return;
  waitingForViewport_ = false;
  if (!InitAxis()) return;
  // Speed 0 makes this a jump. It only sets the goal, which SnapCheck applies in the next Update,
  // and does nothing when initIndex has no row object.
  Scroll(initIndex, 0);
}

bool ScrollList::InitAxis() {
  if (scrollRect_->horizontal && scrollRect_->vertical) {
    LogError("ScrollList cannot support to scroll both horizontal and vertical");
    broken_ = true;
    return false;
  }
  vertical_ = scrollRect_->vertical;
  const int a = axis(), cross = 1 - a;
  const Padding padding = layout_ ? layout_->padding : Padding{};
  contentSize_ = {padding.left + padding.right, padding.top + padding.bottom};
  // Across the scroll axis the size is fixed: 3 cells of 100 with spacing 10 take 320 plus the
  // padding.
  contentSize_[cross] += itemSize_[cross] * constraintCount_ + itemSpacing_[cross] * (constraintCount_ - 1);
  const int existing = contentObject().childCount();
  for (int index = 0; index < itemCount && !outOfViewportRange_; ++index) {
    Object& row = index < existing ? *contentObject().child(index) : NewRow();
    if (auto* item = row.Get<ScrollListItem>()) item->Init(index);
    GrowContent(index);
  }
  FitContent();
  return true;
}

Object& ScrollList::NewRow() {
  Object* model = TemplateObject();
  if (!model) throw std::runtime_error(object().path() + ": ScrollList has no row template");
  Object& row = engine().Instantiate(*model, &contentObject());
  row.SetActive(true);
  return row;
}

void ScrollList::GrowContent(int index) {
  // Only the last cell of a line adds to the length, so with 3 cells a line that is indexes 2, 5
  // and 8.
  if ((index + 1) % constraintCount_ != 0) return;
  const int a = axis();
  // Tested before the line is added, so one spare line is built beyond the one that overflows the
  // view. With a view of 300, rows of 100, spacing 10 and no padding, the size goes 100, 210, 320;
  // the fourth row sees 320 > 300, sets the flag and makes it 430.
  if (contentSize_[a] > ViewportAlongAxis()) outOfViewportRange_ = true;
  const bool firstLine = index + 1 == constraintCount_;
  if (!firstLine) contentSize_[a] += itemSpacing_[a];
  contentSize_[a] += itemSize_[a];
}

void ScrollList::FitContent() {
  if (fitter_) rect_->SetLayoutDirty();
  if (layout_) layout_->SetLayoutDirty();
  EnsureLayout(*rect_);
}

int ScrollList::AddItem() {
  Object& row = NewRow();
  const int index = contentObject().childCount() - 1;
  if (auto* item = row.Get<ScrollListItem>()) item->Init(index);
  return index;
}

float ScrollList::AnchoredAlongAxis() const { return rect_->anchoredPosition()[axis()]; }

void ScrollList::Update() {
  if (broken_ || !scrollRect_) return;
  if (waitingForViewport_) {
    BuildWhenLaidOut();
    return;
  }
  const int a = axis();
  // Fill: one row a frame until the rows overflow the view by a line.
  if (!outOfViewportRange_ && rowObjects() < itemCount) {
    GrowContent(AddItem());
    if (contentSize_[a] > ViewportAlongAxis() && rowObjects() < itemCount) {
      GrowContent(AddItem());
      outOfViewportRange_ = true;
    }
    FitContent();
  }
  // EndDrag leaves dragged_ set, so the direction is also followed while the list glides on after
  // the finger is lifted.
  if (dragged_) {
    const float now = AnchoredAlongAxis();
    const float moved = now - lastPosition_[a];
    if (moved == 0) {
      state_ = State::Idle;
    } else {
      // In a list that starts at the top, direction_.y is -1 and the content rises as one moves
      // on, so a move of +5 is Forward and -5 is Backward.
      state_ = (moved > 0) == (direction_[a] < 0) ? State::Forward : State::Backward;
    }
    lastPosition_ = rect_->anchoredPosition();
  }
  SnapCheck();
  if (rowObjects() < itemCount) {
    if (state_ == State::Backward) StepBackward();
    if (state_ == State::Forward) StepForward();
  }
}

void ScrollList::SnapCheck() {
  if (!snapCenter) {
    // Without a marker the goal is applied again each frame for as long as scrollIndex_ stays set;
    // a drag clears it.
    if (scrollIndex_ >= 0) {
      if (ScrollListItem* row = ItemAt(scrollIndex_)) Scroll(&row->rect(), scrollSpeed_);
    }
    return;
  }
  EnsureLayout(*rect_);
  const int a = axis();
  const Vec3 marker = snapCenter->transform().position();
  const float w = snapCenter->rect().size()[a] * snapCenter->transform().lossyScale()[a];
  ScrollListItem* nearest = nullptr;
  int nearestAt = -1;
  float best = 0;
  for (int i = 0; i < rowObjects(); ++i) {
    ScrollListItem* row = ItemAt(i);
    if (!row) continue;
    row->canvasGroup().interactable = false;
    const float d = std::abs(marker[a] - row->transform().position()[a]);
    // The scale falls off with distance: going from 1 to 0.5 with a marker 200 wide, a row 100
    // away gets 0.75 and one 200 or more away gets 0.5.
    float scale = maxScale;
    // A zero-wide marker scales every row it does not sit on down to the minimum.
    if (minScale != maxScale)
      scale = w > 0 ? std::max(minScale, maxScale - d * (maxScale - minScale) / w) : minScale;
    if (minScale != maxScale && d == 0) scale = maxScale;
    row->transform().SetLocalScale({scale, scale, 1});
    if (!nearest || d < best) {
      nearest = row;
      nearestAt = i;
      best = d;
    }
  }
  if (scrollIndex_ >= 0) {
    if (ScrollListItem* pending = ItemAt(scrollIndex_)) {
      pending->canvasGroup().interactable = true;
      Scroll(&pending->rect(), scrollSpeed_);
    }
    if (nearestAt == scrollIndex_) scrollIndex_ = -1;
  } else if (nearest) {
    nearest->canvasGroup().interactable = true;
    // Snapping waits until the finger is off and the view is slower than stopSpeed; it would
    // otherwise fight the drag or the glide.
    if (!dragging_ && !scrolling()) {
      currentIndex = nearestAt;
      ShowStepButtons();
      Scroll(&nearest->rect(), snapSpeed);
    }
  }
}

void ScrollList::ShowStepButtons() {
  if (backwardButton) backwardButton->object().SetActive(currentIndex > 0);
  if (forwardButton) forwardButton->object().SetActive(currentIndex < itemCount - 1);
}

// Only records the goal; SnapCheck moves the content a step each frame. `index` counts row
// objects, and one out of range leaves the earlier goal in place.
void ScrollList::Scroll(int index, float speed) {
  if (index < 0 || index >= rowObjects()) return;
  scrollIndex_ = index;
  scrollSpeed_ = speed;
}

void ScrollList::Scroll(RectTransform* row, float speed) {
  if (!row || !scrollRect_) return;
  EnsureLayout(*row);
  const int a = axis();
  const Rect rowRect = WorldRect(*row);
  float shift = 0;
  if (snapCenter) {
    shift = snapCenter->transform().position()[a] - rowRect.center()[a];
  } else {
    // Without a marker the row's leading edge goes to the view's leading edge.
    const Rect view = viewportRect();
    shift = vertical_ ? view.max().y - rowRect.max().y : view.min().x - rowRect.min().x;
  }
  Object* parent = rect_->object().parent();
  const float scale = parent ? parent->transform().lossyScale()[a] : 1;
  // Turns the world distance into the parent's units: 50 at a scale of 0.5 is 100. A scale of 0
  // cannot divide, so it is skipped.
  if (scale != 0) shift /= scale;
  Vec2 position = rect_->anchoredPosition();
  const float goal = position[a] + shift;
  // The share of the remaining way covered this frame: speed 5 at 0.02 s gives 0.1. The clamp to 1
  // keeps a long frame from overshooting, and a speed of 0 or less jumps.
  const float k =
      speed <= 0 ? 1 : std::clamp(static_cast<float>(engine().time().deltaTime) * speed, 0.f, 1.f);
  position[a] += (goal - position[a]) * k;
  rect_->SetAnchoredPosition(position);
}

void ScrollList::ScrollBackward() {
  if (CanScrollBackward()) Scroll(currentIndex - 1, snapSpeed);
}

void ScrollList::ScrollForward() {
  if (CanScrollForward()) Scroll(currentIndex + 1, snapSpeed);
}

bool ScrollList::IsItemVisible(ScrollListItem& item) const {
  return WorldRect(item.rect()).Overlaps(viewportRect());
}

// Widens the empty margin on the side the rows start from, or narrows it for a negative amount, so
// that the other rows stay where they are when a line leaves or joins in front of them.
void ScrollList::ShiftLeadingMargin(float amount) {
  if (!layout_) return;
  Padding& p = layout_->padding;
  if (vertical_) {
    (direction_.y < 0 ? p.top : p.bottom) += amount;
  } else {
    (direction_.x > 0 ? p.left : p.right) += amount;
  }
  layout_->SetLayoutDirty();
}

void ScrollList::StepForward() {
  EnsureLayout(*rect_);
  ScrollListItem* first = firstItem();
  ScrollListItem* last = lastItem();
  if (!first || !last || IsItemVisible(*first) || last->index >= itemCount - 1) return;
  for (int n = 0; n < constraintCount_; ++n) {
    ScrollListItem* row = firstItem();
    // Must be read before the row moves to the end. With 3 cells a line, 10 items and index 8
    // last, j is 9, 10, 10: item 9 is shown, and the two places after it take index 9 but stay
    // invisible.
    const int j = lastItem()->index + 1;
    row->Unload();
    row->Init(std::min(j, itemCount - 1));
    row->object().SetAsLastSibling();
    CanvasGroup& group = row->canvasGroup();
    // The empty places of a last, partial line stay invisible and let taps through.
    group.SetAlpha(j < itemCount ? 1.f : 0.f);
    group.blocksRaycasts = j < itemCount;
  }
  const float offset = std::trunc(itemOffset_[axis()]);
  ShiftLeadingMargin(offset);
  if (rect_.TryGet() != content.TryGet()) {
    Vec2 size = rect_->sizeDelta();
    size[axis()] += itemOffset_[axis()];
    rect_->SetSizeDelta(size);
  }
  FitContent();
}

void ScrollList::StepBackward() {
  EnsureLayout(*rect_);
  ScrollListItem* first = firstItem();
  ScrollListItem* last = lastItem();
  if (!first || !last || IsItemVisible(*last) || first->index <= 0) return;
  // Fills backwards from the first row: before index 3 come 2, 1 and 0. The rows taken from the
  // end may be empty places of a partial line, so they are made visible again.
  for (int n = 0; n < constraintCount_; ++n) {
    ScrollListItem* row = lastItem();
    const int j = firstItem()->index - 1;
    row->Unload();
    row->Init(j);
    row->object().SetAsFirstSibling();
    CanvasGroup& group = row->canvasGroup();
    group.SetAlpha(1);
    group.blocksRaycasts = true;
  }
  ShiftLeadingMargin(-std::trunc(itemOffset_[axis()]));
  FitContent();
}

void ScrollList::BeginDrag() {
  dragging_ = true;
  dragged_ = true;
  lastPosition_ = rect_->anchoredPosition();
  scrollIndex_ = -1;
}

void ScrollList::Drag() { dragged_ = true; }

void ScrollList::EndDrag() {
  dragging_ = false;
  scrollIndex_ = -1;
}

// `index` is a position among the row objects. The remaining rows reload by item index here, so
// the data behind them must already be without the removed item.
void ScrollList::RemoveAt(int index) {
  Object& c = contentObject();
  if (index < 0 || index >= c.childCount()) return;
  Object& gone = *c.child(index);
  const int firstIndex = firstItem() ? std::max(0, firstItem()->index) : 0;
  // Out of the rows before they are counted again: the object itself only goes at the end of the frame.
  gone.SetParent(nullptr);
  gone.SetActive(false);
  Destroy(gone);
  --itemCount;
  if (scrollIndex_ >= c.childCount()) scrollIndex_ = -1;
  for (int k = 0; k < c.childCount(); ++k) {
    ScrollListItem* row = ItemAt(k);
    if (!row) continue;
    const int shown = firstIndex + k;
    row->Unload();
    // With 3 cells a line, 10 items and rows standing for 3 to 11, removing one leaves 8 rows and
    // 9 items: 3 to 8 are loaded, and the last two rows become empty places.
    if (shown < itemCount) {
      row->Init(shown);
      row->canvasGroup().SetAlpha(1);
      row->canvasGroup().blocksRaycasts = true;
    } else {
      row->Init(-1);
      row->canvasGroup().SetAlpha(0);
      row->canvasGroup().blocksRaycasts = false;
    }
  }
  const int a = axis(), cross = 1 - a;
  const Padding padding = layout_ ? layout_->padding : Padding{};
  contentSize_[cross] = padding.total(cross) + itemSize_[cross] * constraintCount_ +
                        itemSpacing_[cross] * (constraintCount_ - 1);
  FitContent();
}

}  // namespace tarnbury
