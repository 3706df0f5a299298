// A recycling list inside a scroll view: only the rows that fill the view (plus one line) exist, and a row
// that scrolls out at one end comes back at the other showing the next index. It can snap rows to a
// marker, scale them by their distance from it and step row by row with two buttons.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

class Button;
class CanvasGroup;
class ContentSizeFitter;
class LayoutGroup;
class RectTransform;
class ScrollRect;

// The base of every row: it knows the logical index it shows and fills or clears itself.
class ScrollListItem : public Component {
 public:
  int index = -1;

  // Stores the index, names the row by index + 1 and loads it (a negative index is never loaded).
  void Init(int newIndex);
  virtual void Load() {}
  virtual void Unload() {}

  RectTransform& rect();
  CanvasGroup& canvasGroup();

 private:
  Ref<RectTransform> rect_;
  Ref<CanvasGroup> group_;
};

class ScrollList : public Component {
 public:
  enum class State { Idle = 0, Forward = 1, Backward = 2 };

  // A row; the first child of `content` when unset.
  Ref<Object> itemTemplate;
  // The parent of the rows, which carries the layout group; the list's own rectangle when unset.
  Ref<RectTransform> content;
  int itemCount = 1;
  // The marker rows snap to; without it there is no snapping and no scaling.
  Ref<RectTransform> snapCenter;
  float snapSpeed = 10;
  float stopSpeed = 1000;
  float minScale = 0.75f;
  float maxScale = 1;
  int initIndex = 0;
  Ref<Button> backwardButton;
  Ref<Button> forwardButton;

  int currentIndex = 0;

  bool scrolling() const;
  // The scroll view's viewport in world space.
  Rect viewportRect() const;
  ScrollListItem* firstItem() const;
  ScrollListItem* lastItem() const;
  int rowObjects() const;
  State state() const { return state_; }
  bool outOfViewportRange() const { return outOfViewportRange_; }
  Vec2 itemOffset() const { return itemOffset_; }
  int constraintCount() const { return constraintCount_; }

  // `index` is a row object's position among the children of `content`, not a logical index.
  void Scroll(int index, float speed);
  void Scroll(RectTransform* row, float speed);
  void ScrollBackward();
  void ScrollForward();
  bool CanScrollBackward() const { return currentIndex > 0; }
  bool CanScrollForward() const { return currentIndex < itemCount - 1; }
  int AddItem();
  bool IsItemVisible(ScrollListItem& item) const;
  // Destroys the row object at that position and lays the list out again.
  void RemoveAt(int index);

  void BeginDrag();
  void Drag();
  void EndDrag();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int axis() const { return vertical_ ? 1 : 0; }
  Object& contentObject() const;
  Object* TemplateObject() const;
  ScrollListItem* ItemAt(int position) const;
  Object& NewRow();
  bool InitAxis();
  void BuildWhenLaidOut();
  void GrowContent(int index);
  void FitContent();
  float AnchoredAlongAxis() const;
  void SnapCheck();
  void StepForward();
  void StepBackward();
  void ShiftLeadingMargin(float amount);
  void ShowStepButtons();
  float ViewportAlongAxis() const;

  Ref<RectTransform> rect_;
  Ref<ScrollRect> scrollRect_;
  Ref<LayoutGroup> layout_;
  Ref<ContentSizeFitter> fitter_;
  bool vertical_ = true;
  bool broken_ = false;
  bool waitingForViewport_ = false;
  Vec2 itemSize_{0};
  Vec2 itemSpacing_{0};
  Vec2 itemOffset_{0};
  Vec2 contentSize_{0};
  Vec2 viewportSize_{0};
  int constraintCount_ = 1;
  Vec2 direction_{1, -1};
  int scrollIndex_ = -1;
  float scrollSpeed_ = 0;
  bool dragging_ = false;
  bool dragged_ = false;
  Vec2 lastPosition_{0};
  bool outOfViewportRange_ = false;
  State state_ = State::Idle;
};

}  // namespace tarnbury
