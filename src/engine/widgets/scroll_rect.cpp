/*
 * Scrolls a content rectangle behind a view by changing its anchored position. Drags, the wheel,
 * scrollbars and the glide in LateUpdate() each work out a position and hand it to
 * SetContentPosition(), which applies it on the enabled axes, refreshes the scrollbars and tells
 * listeners. Offset() measures how far the content has left its allowed range, and serves
 * clamping, the damped pull and the spring back. A drag builds up velocity_ frame by frame, and
 * the glide uses it up after release; wheel steps and jumps to a position reset it.
 */
#include "engine/widgets/scroll_rect.h"

#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scrollbar.h"

namespace tarnbury {

namespace {

// How far an overshoot shows, given how far it was pulled: it grows ever more slowly, up to the viewport's
// size.
float Rubber(float pull, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 100, a pull of 100 shows about 35 and a pull of 1000 about 85. The sign of the
  // pull is kept.
  return (1 - 1 / (std::abs(pull) * 0.55f / viewSize + 1)) * viewSize * (pull < 0 ? -1.f : 1.f);
}

// Below this speed, in canvas units per second, a glide stops.
constexpr float kRestingSpeed = 1;

// A critically damped spring towards `target`, settling in about `time` seconds.
float SmoothDamp(float current, float target, float& speed, float time, float dt) {
  // The floor keeps omega finite when the time is zero. The speed is both input and output, so the
  // caller has to carry it from frame to frame.
  time = std::max(0.0001f, time);
  const float omega = 2 / time;
  const float x = omega * dt;
  // Approximates exp(-x): for x = 1 it gives about 0.368. It stays between 0 and 1 for large steps
  // too, so a long frame does not blow the spring up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

RectTransform* ScrollRect::view() const {
  if (RectTransform* set = viewport.TryGet()) return set;
  return object().Get<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* own = view();
  return own ? own->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* inner = content.TryGet();
  RectTransform* own = view();
  if (!inner || !own) return {};
  // Both rectangles are compared in the view's space, which accounts for scaled or rotated
  // content. Callers here take ViewBounds() first, and its rect() settles pending layout before
  // these transforms are read.
  const Mat4 toView = own->transform().worldToLocal() * inner->transform().localToWorld();
  const Rect r = inner->rect();
  Vec2 low{std::numeric_limits<float>::max()};
  Vec2 high{std::numeric_limits<float>::lowest()};
  for (Vec2 corner : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
    const Vec2 p = Vec2(toView * Vec4(corner, 0, 1));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return Rect::FromCorners(low, high);
}

// Returns the move that brings the content, once shifted, back into range; zero when it is in
// range or the axis is off. The shift lets callers test a position before applying it.
Vec2 ScrollRect::Offset(Vec2 shift) const {
  const Rect viewRect = ViewBounds();
  Rect bounds = ContentBounds();
  bounds.x += shift.x;
  bounds.y += shift.y;
  Vec2 offset{0};
  const bool axes[] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    float low = bounds.min()[axis];
    float high = bounds.max()[axis];
    // Content smaller than the view rests at the view's top or left end.
    const float excess = viewRect.size()[axis] - (high - low);
    // The content is padded to the view's size on its free side. Content from 0 to 40 in a view
    // from 0 to 100 counts vertically as -60 to 40, so the offset is 60 and it rests at the top;
    // horizontally it counts as 0 to 100 and stays at the left.
    if (excess > 0) {
      if (axis == 0) {
        high += excess;
      } else {
        low -= excess;
      }
    }
    if (high < viewRect.max()[axis])
      offset[axis] = viewRect.max()[axis] - high;
    else if (low > viewRect.min()[axis])
      offset[axis] = viewRect.min()[axis] - low;
  }
  return offset;
}

void ScrollRect::Start() { LinkScrollbars(); }

// Runs at the start and again on every LateUpdate(), so a scrollbar assigned later is picked up
// and the replaced one is unsubscribed.
void ScrollRect::LinkScrollbars() {
  const Ref<Scrollbar> wanted[] = {horizontalScrollbar, verticalScrollbar};
  bool changed = false;
  for (int axis = 0; axis < 2; ++axis) {
    Link& link = links_[axis];
    if (wanted[axis] == link.bar) continue;
    if (Scrollbar* old = link.bar.TryGet()) old->onValueChanged.Unsubscribe(link.id);
    link.bar = wanted[axis];
    link.id = 0;
    changed = true;
    if (Scrollbar* bar = link.bar.TryGet()) {
      link.id = bar->onValueChanged.Subscribe(this, [this, axis](float value) {
        // Reads the current position first, so that the bar changes its own axis and leaves the
        // other.
        Vec2 position = normalizedPosition();
        position[axis] = value;
        SetNormalizedPosition(position);
      });
    }
  }
  if (changed) UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
  const Rect viewRect = ViewBounds();
  const Rect bounds = ContentBounds();
  const Vec2 position = normalizedPosition();
  Scrollbar* bars[] = {horizontalScrollbar.TryGet(), verticalScrollbar.TryGet()};
  for (int axis = 0; axis < 2; ++axis) {
    if (!bars[axis]) continue;
    const float extent = bounds.size()[axis];
    // The handle's share of the bar: a view of 100 over content of 400 gives 0.25. Content without
    // extent fills the bar.
    bars[axis]->SetSize(extent > 0 ? viewRect.size()[axis] / extent : 1);
    bars[axis]->SetValue(position[axis], false);
  }
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* inner = content.TryGet();
  if (!inner) return;
  Vec2 now = inner->anchoredPosition();
  if (horizontal) now.x = position.x;
  if (vertical) now.y = position.y;
  // Listeners hear only real moves; a request on a disabled axis ends here as well.
  if (now == inner->anchoredPosition()) return;
  inner->SetAnchoredPosition(now);
  UpdateScrollbars();
  onValueChanged.Invoke(normalizedPosition());
}

std::optional<Vec2> ScrollRect::PointerInView(Vec2 screen) const {
  RectTransform* own = view();
  return own ? own->ScreenToLocal(screen) : std::nullopt;
}

Vec2 ScrollRect::normalizedPosition() const {
  const Rect viewRect = ViewBounds();
  const Rect bounds = ContentBounds();
  Vec2 position{0};
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size()[axis] - viewRect.size()[axis];
    // 0 shows the left or bottom end, 1 the right or top. A view starting at 0 with size 100 over
    // content from -150 to 150 has room 200 and gives 0.75. Without room to scroll, the result is
    // just one end or the other.
    position[axis] = room > 0 ? (viewRect.min()[axis] - bounds.min()[axis]) / room
                              : (viewRect.min()[axis] > bounds.min()[axis] ? 1.f : 0.f);
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(Vec2 wanted) {
  RectTransform* inner = content.TryGet();
  if (!inner) return;
  const Rect viewRect = ViewBounds();
  const Rect bounds = ContentBounds();
  Vec2 position = inner->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size()[axis] - viewRect.size()[axis];
    // The inverse of normalizedPosition(): 0.75 with room 200 puts the content's low edge 150
    // below the view's. Values outside 0 to 1 are not clamped here.
    const float target = viewRect.min()[axis] - wanted[axis] * std::max(room, 0.f);
    position[axis] += target - bounds.min()[axis];
  }
  // A glide still running would carry the content away from the position just set.
  velocity_ = Vec2{0};
  SetContentPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
  RectTransform* inner = content.TryGet();
  // From where the press began, so that the content stays under the finger.
  const std::optional<Vec2> at = PointerInView(event.pressPosition);
  // Without a point in the view's plane dragging_ stays false, and OnDrag() then ignores the moves
  // that follow.
  if (!inner || !at) return;
  dragging_ = true;
  velocity_ = Vec2{0};
  dragStartPointer_ = *at;
  dragStartContent_ = inner->anchoredPosition();
  previousPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(PointerEvent& event) {
  RectTransform* inner = content.TryGet();
  const std::optional<Vec2> at = PointerInView(event.position);
  if (!dragging_ || !inner || !at) return;
  // Measured from the start of the drag, not from the last position, so damping is not applied
  // again to an already damped position.
  Vec2 position = dragStartContent_ + (*at - dragStartPointer_);
  const Vec2 offset = Offset(position - inner->anchoredPosition());
  if (movementType == Movement::Elastic) {
    // Past an end, the content shows only a damped share of how far it was pulled.
    const Vec2 size = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
      // Adding the offset returns to the end of the range, then Rubber() adds the visible part.
      // Pulled 100 too far in a view of 100, the content ends about 35 past the end.
      if (offset[axis] != 0) position[axis] += offset[axis] + Rubber(-offset[axis], size[axis]);
    }
  } else if (movementType == Movement::Clamped) {
    position += offset;
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEvent& event) {
  RectTransform* inner = content.TryGet();
  if (!inner) return;
  Vec2 delta = event.scrollDelta;
  // A single wheel scrolls whichever axis there is.
  if (!vertical && horizontal && delta.x == 0) delta.x = -delta.y;
  // Wheeling up shows what is above: the content moves down.
  Vec2 position = inner->anchoredPosition() + Vec2{delta.x, -delta.y} * scrollSensitivity;
  // In elastic mode the overshoot is left in place, and LateUpdate() springs it back.
  if (movementType == Movement::Clamped) position += Offset(position - inner->anchoredPosition());
  velocity_ = Vec2{0};
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  LinkScrollbars();
  RectTransform* inner = content.TryGet();
  if (!inner) return;
  const float dt = static_cast<float>(engine().time().unscaledDeltaTime);
  // The drag speed below divides by this time.
  if (dt <= 0) return;
  Vec2 position = inner->anchoredPosition();
  if (dragging_) {
    // The speed follows the finger, smoothed, so that letting go starts a glide.
    const Vec2 speed = (position - previousPosition_) / dt;
    // Closes a share of the gap per frame: at 0.02 seconds a fifth, so a jump from 0 to 500 first
    // gives 100. The cap prevents overshooting on long frames.
    velocity_ = velocity_ + (speed - velocity_) * std::min(1.f, dt * 10);
    previousPosition_ = position;
    return;
  }
  const Vec2 offset = Offset(Vec2{0});
  if (offset == Vec2{0} && velocity_ == Vec2{0}) return;
  for (int axis = 0; axis < 2; ++axis) {
    // Tested before inertia, so content past an end springs back even with inertia off.
    if (movementType == Movement::Elastic && offset[axis] != 0) {
      const float target = position[axis] + offset[axis];
      float speed = velocity_[axis];
      position[axis] = SmoothDamp(position[axis], target, speed, elasticity, dt);
      // Close and slow enough, it lands exactly on the target instead of creeping towards it.
      if (std::abs(position[axis] - target) < 0.5f && std::abs(speed) < kRestingSpeed * 10) {
        position[axis] = target;
        speed = 0;
      }
      velocity_[axis] = speed;
    } else if (inertia) {
      // The rate is the share of speed kept after one second, whatever the frame rate: 0.25 leaves
      // half after half a second.
      velocity_[axis] *= std::pow(decelerationRate, dt);
      if (std::abs(velocity_[axis]) < kRestingSpeed) velocity_[axis] = 0;
      position[axis] += velocity_[axis] * dt;
    } else {
      velocity_[axis] = 0;
    }
  }
  if (movementType == Movement::Clamped) {
    position += Offset(position - inner->anchoredPosition());
  }
  SetContentPosition(position);
}

}  // namespace tarnbury
