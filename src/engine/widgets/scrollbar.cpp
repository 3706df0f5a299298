/*
 * Turns presses and drags into a value from 0 to 1 and shows it by moving the handle's anchors.
 * Both pointer events go through FollowPointer to SetValue, which clamps, redraws and then tells
 * listeners. A value or size equal to the current one changes nothing and sends nothing.
 */
#include "engine/widgets/scrollbar.h"

#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

void Scrollbar::SetValue(float value, bool notify) {
  value = Clamp01(value);
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size = Clamp01(size);
  if (size == size_) return;
  size_ = size;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.TryGet();
  if (!handle) return;
  const float shown = reversed() ? 1 - value_ : value_;
  Vec2 low{0}, high{1};
  // The handle can travel only 1 - size_ of the track: value 0.5 with size 0.2 spans 0.4 to 0.6.
  low[axis()] = shown * (1 - size_);
  high[axis()] = low[axis()] + size_;
  handle->SetAnchors(low, high);
}

void Scrollbar::FollowPointer(Vec2 screen) {
  RectTransform* track = object().Get<RectTransform>();
  if (RectTransform* handle = handleRect.TryGet(); handle && handle->object().parent()) {
    if (auto* parent = handle->object().parent()->Get<RectTransform>()) track = parent;
  }
  if (!track) return;
  const std::optional<Vec2> local = track->ScreenToLocal(screen);
  if (!local) return;
  const Rect rect = track->rect();
  const int along = axis();
  if (rect.size()[along] <= 0) return;
  // The handle's centre goes to the pointer.
  const float fraction =
      ((*local - rect.min())[along] / rect.size()[along] - size_ / 2) / std::max(1 - size_, 1e-4f);
  // Near the track's ends the fraction falls outside 0..1, since half the handle is taken off;
  // SetValue clamps it.
  SetValue(reversed() ? 1 - fraction : fraction);
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) FollowPointer(event.position);
}

void Scrollbar::OnDrag(PointerEvent& event) {
  if (IsInteractable()) FollowPointer(event.position);
}

}  // namespace tarnbury
