// A slider: a value between two ends shown by a fill and a handle, set by pressing or dragging along it.
#pragma once

#include "engine/scene/event.h"
#include "engine/widgets/selectable.h"

namespace tarnbury {

class RectTransform;

class Slider : public Selectable, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // A squashed track would move the value under the finger.
  Slider() { pressedScale = Vec3{1}; }

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent&) override {}
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent&) override {}

 protected:
  void Start() override { UpdateVisuals(); }

 private:
  void UpdateVisuals();
  void FollowPointer(Vec2 screen);
  int axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0;
};

}  // namespace tarnbury
