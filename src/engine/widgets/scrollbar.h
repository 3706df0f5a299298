// A scrollbar: a handle that shows which share of a scroll view's content is in sight, and moves it when
// dragged.
#pragma once

#include "engine/scene/event.h"
#include "engine/widgets/selectable.h"

namespace tarnbury {

class RectTransform;

class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // A squashed track would move the value under the finger.
  Scrollbar() { pressedScale = Vec3{1}; }

  Ref<RectTransform> handleRect;
  Direction direction = Direction::BottomToTop;
  Event<float> onValueChanged;

  // 0..1: where the handle is along the track.
  float value() const { return value_; }
  void SetValue(float value, bool notify = true);
  // 0..1: the handle's share of the track.
  float size() const { return size_; }
  void SetSize(float size);

  void OnPointerDown(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent&) override {}
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent&) override {}

 protected:
  void Start() override { UpdateVisuals(); }

 private:
  int axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  void UpdateVisuals();
  void FollowPointer(Vec2 screen);

  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace tarnbury
