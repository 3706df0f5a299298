// Controls the player presses: the shared base with its looks for normal, hovered, pressed and disabled
// (a colour tint and a squash while pressed), the button, and toggles with their groups.
#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

class Graphic;

struct ColorBlock {
  Color normal = kWhite;
  Color highlighted = Color{0.96f, 0.96f, 0.96f, 1};
  Color pressed = Color{0.8f, 0.8f, 0.8f, 1};
  // Disabled controls read as grey.
  Color disabled = Color{0.62f, 0.62f, 0.62f, 1};
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own flag and those of the groups above it.
  bool IsInteractable() const;
  State state() const;

  // Tinted by state; by default the graphic on the same object.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  // The scale, against the resting one, while pressed: wider and lower, as a soft key does.
  Vec3 pressedScale{1.04f, 0.92f, 1};

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Groups above may change without telling: the look is checked once a frame.
  void LateUpdate() override { ApplyState(); }
  void ApplyState();
  bool pressed() const { return pressed_; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool squashed_ = false;
  Vec3 restScale_{1};
  State shown_ = State::Normal;
  bool shownOnce_ = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEvent& event) override;
  // As a tap would, when interactable.
  void Press();
};

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  // Whether the toggle that is on may be turned off, leaving none on.
  bool allowSwitchOff = false;

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  bool AnyOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void NotifyOn(Toggle& toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  // Sends onValueChanged when the value changes and `notify` is set.
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.TryGet(); }

  // Shown while on: a tick, or a tab's highlight.
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  void OnPointerClick(PointerEvent& event) override;

 protected:
  void Start() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace tarnbury
