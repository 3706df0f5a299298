// A paged view: a scroll view whose horizontal drags end on a whole page, a layout that lays its cells out
// page by page and counts the pages, and a bar of page dots kept in step with both.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_rect.h"

namespace tarnbury {

class Toggle;
class PaginationViewContent;

class PaginationView : public ScrollRect {
 public:
  bool canmove = true;
  float paginationDynamics = 3;
  float oldX = 0;
  int oldp = 0;
  std::function<void(int)> OnPagePosChange;

  PaginationViewContent* ScrollViewContent();
  // Glides to the page; the drag state is left as it is.
  void Moveto(int page);
  // Where a drag that ends with the content at `x` goes, and remembers it.
  int PageForDragEnd(float x);

  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 protected:
  void Awake() override;

 private:
  void GlideTo(float x);
  Ref<PaginationViewContent> content_;
  RoutineHandle glide_;
};

class PaginationViewContent : public LayoutGroup {
 public:
  Vec2 space{10, 10};
  int MaxHCount = 3;
  int MaxVCount = 3;
  bool chidFroceExpantWith = true;
  bool chidFroceExpantHeight = true;
  Vec2 gridsize{100, 100};
  bool calRectSize = false;
  float PageWith = 0;
  std::function<void(int)> OnPageCountChange;

  int PageCount() const { return pageCount_; }
  void SetPageCount(int count);

  void Arrange() override;
  AxisSizes Sizes(int axis) const override;

 private:
  int pageCount_ = 0;
};

class PaginationViewBar : public Component {
 public:
  Ref<PaginationView> scrollViewPage;
  const std::vector<Toggle*>& btns() const { return btns_; }
  bool ischange() const { return ischange_; }

  void ClickPage(bool on, int page);
  void OnPageCountChange(int count);
  void OnPagePosChange(int page);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<Toggle> button_;
  std::vector<Toggle*> btns_;
  bool ischange_ = false;
};

}  // namespace tarnbury
