/*
 * Derives one visible state from the interactable, pressed and hovered flags, and builds buttons
 * and exclusive toggles on it. Pointer events and setters change the flags and then call
 * ApplyState, which touches the graphic and scale only when the state differs from the one shown.
 * Toggles report to their group when turned on, and the group turns the others off through the
 * same setter.
 */
#include "engine/widgets/selectable.h"

#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"

namespace tarnbury {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = object().Get<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
  // Cleared because a control switched off mid-press may get no release, and would otherwise come
  // back looking pressed.
  pressed_ = hovered_ = false;
  ApplyState();
}

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAbove(object()).interactable; }

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState() {
  const State now = isActiveAndEnabled() ? state() : State::Normal;
  // The first call has to pass even for Normal, which shown_ starts as, or the normal tint would
  // not be set.
  if (shownOnce_ && now == shown_) return;
  shownOnce_ = true;
  shown_ = now;
  if (Graphic* graphic = targetGraphic.TryGet()) {
    // In the order of State's values, which index it.
    const Color tints[] = {colors.normal, colors.highlighted, colors.pressed, colors.disabled};
    graphic->SetTint(tints[static_cast<int>(now)]);
  }
  const bool squash = now == State::Pressed;
  if (squash != squashed_) {
    Transform& pose = transform();
    if (squash) {
      // Taken at the moment of pressing, so a scale set since the last press counts as the resting
      // one. The squashed_ check keeps an already squashed scale from being stored here.
      restScale_ = pose.localScale();
      pose.SetLocalScale(restScale_ * pressedScale);
    } else {
      pose.SetLocalScale(restScale_);
    }
    squashed_ = squash;
  }
}

void Selectable::OnPointerDown(PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEvent&) {
  pressed_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEvent&) {
  hovered_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEvent&) {
  hovered_ = false;
  ApplyState();
}

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void ToggleGroup::Register(Toggle& toggle) {
  for (const Ref<Toggle>& known : toggles_) {
    if (known == &toggle) return;
  }
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Also drops references to toggles that are gone.
  std::erase_if(toggles_, [&](const Ref<Toggle>& known) { return !known || known == &toggle; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& known : toggles_) {
    if (Toggle* toggle = known.TryGet(); toggle && toggle->isOn()) on.push_back(toggle);
  }
  return on;
}

bool ToggleGroup::AnyOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyOn(Toggle& chosen) {
  // Walks a separate list, since turning a toggle off runs listeners that may change toggles_.
  for (Toggle* other : ActiveToggles()) {
    if (other != &chosen) other->SetIsOn(false);
  }
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.TryGet()) old->Unregister(*this);
  group_ = group;
  if (group) {
    group->Register(*this);
    if (isOn_) group->NotifyOn(*this);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  ToggleGroup* owner = group_.TryGet();
  // In a group that must keep one on, the one that is on stays on.
  if (!on && isOn_ && owner && !owner->allowSwitchOff && owner->ActiveToggles().size() <= 1) return;
  if (on == isOn_) return;
  // Set before the group is told: with A on and B chosen, both now count as active, so the rule
  // that keeps one on lets A go off.
  isOn_ = on;
  if (on && owner) owner->NotifyOn(*this);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* shown = graphic.TryGet()) shown->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEvent&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace tarnbury
