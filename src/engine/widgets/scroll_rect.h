// A scroll view: content larger than its viewport, dragged or wheeled, that glides on after a flick and
// springs back (or stops) at its ends.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  // The visible window; this object's own rectangle when unset.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  Movement movementType = Movement::Elastic;
  // Roughly how many seconds an elastic overshoot takes to settle.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of its speed a glide keeps after one second.
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 40;
  // Follow the content and move it when dragged.
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  // The content's normalized position whenever it moves.
  Event<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2{0}; }
  // 0 shows the left or bottom end of the content, 1 the right or top end.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  RectTransform* view() const;
  // Content and viewport bounds in the viewport's space.
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  // How far the content must move to sit within the viewport.
  Vec2 Offset(Vec2 shift) const;
  void SetContentPosition(Vec2 position);
  std::optional<Vec2> PointerInView(Vec2 screen) const;
  void UpdateScrollbars();
  // Listens to the scrollbars set, also when they are set after the start.
  void LinkScrollbars();

  bool dragging_ = false;
  Vec2 velocity_{0};
  Vec2 dragStartPointer_{0};
  Vec2 dragStartContent_{0};
  Vec2 previousPosition_{0};
  // A listener on a scrollbar's event; a copied view starts unlinked, since events copy without listeners.
  struct Link {
    Ref<Scrollbar> bar;
    ListenerId id = 0;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
  };
  Link links_[2];
};

}  // namespace tarnbury
