/*
 * Maps a pointer position to a value between two ends and shows it with a fill and a handle.
 * FollowPointer works in fractions of the track, SetNormalizedValue scales them to the range, and
 * SetValue clamps, rounds if asked, redraws and notifies. Redrawing goes back from the value to a
 * fraction, so rounded values make the handle step.
 */
#include "engine/widgets/slider.h"

#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

void Slider::SetValue(float value, bool notify) {
  // The ends may be given in either order, while std::clamp needs the lower bound first.
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) value = static_cast<float>(RoundToInt(value));
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal ends leave no range to divide by.
  return minValue == maxValue ? 0 : InverseLerp(minValue, maxValue, value_);
}

// With ends 10 and 20, 0.25 gives 12.5, before any rounding.
void Slider::SetNormalizedValue(float value) { SetValue(minValue + (maxValue - minValue) * Clamp01(value)); }

void Slider::UpdateVisuals() {
  const float shown = reversed() ? 1 - normalizedValue() : normalizedValue();
  const int along = axis();
  if (RectTransform* fill = fillRect.TryGet()) {
    Vec2 low{0}, high{1};
    if (reversed()) {
      // A reversed fill grows from the far end: at 0.3 it covers 0.7 to 1.
      low[along] = shown;
    } else {
      high[along] = shown;
    }
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect.TryGet()) {
    Vec2 low{0}, high{1};
    low[along] = high[along] = shown;
    handle->SetAnchors(low, high);
  }
}

void Slider::FollowPointer(Vec2 screen) {
  // The track is the handle's or fill's parent, or the slider itself.
  RectTransform* track = object().Get<RectTransform>();
  // The handle's parent wins over the fill's when both have one.
  for (RectTransform* part : {handleRect.TryGet(), fillRect.TryGet()}) {
    if (part && part->object().parent()) {
      if (auto* parent = part->object().parent()->Get<RectTransform>()) {
        track = parent;
        break;
      }
    }
  }
  if (!track) return;
  const std::optional<Vec2> local = track->ScreenToLocal(screen);
  if (!local) return;
  const Rect rect = track->rect();
  const int along = axis();
  float fraction = rect.size()[along] > 0 ? (*local - rect.min())[along] / rect.size()[along] : 0;
  fraction = Clamp01(fraction);
  SetNormalizedValue(reversed() ? 1 - fraction : fraction);
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
  if (IsInteractable()) FollowPointer(event.position);
}

}  // namespace tarnbury
