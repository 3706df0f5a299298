/*
 * Ties input controls to the texts, pages and properties they affect. Each component finds its
 * widget on its own object, or in a parent for the slider, when it wakes, starts or is enabled,
 * and tolerates a missing one. The slider label polls every frame and the tip is picked on
 * enabling; the others work through event subscriptions owned by the component.
 */
#include "ui/widgets/input_widgets.h"

#include <cctype>

#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// What the player types changes case (letters of the Latin alphabet; other characters stay as they are);
// a text that the game puts in the field stays as it is.
template <int (*Change)(int)>
void KeepCase(Component& owner) {
  InputField* field = owner.object().Get<InputField>();
  if (!field) return;
  field->onValueChanged.Subscribe(&owner, [field](const std::string& text) {
    if (!field->focused()) return;
    std::string changed = text;
    for (char& c : changed) {
      // In UTF-8, bytes from 0x80 up are parts of longer characters, which a byte-wise case change
      // could corrupt.
      if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(Change(static_cast<unsigned char>(c)));
    }
    // Writing back only a real difference ends the cycle if SetText raises onValueChanged again:
    // the second pass finds nothing to change.
    if (changed != text) field->SetText(std::move(changed));
  });
}

}  // namespace

void ObserverInputField::Awake() {
  if (InputField* field = object().Get<InputField>()) {
    // Stored before the base Awake runs, so that a value delivered from there already finds the
    // field.
    inputField_ = *field;
    if (syncOnInput)
      field->onValueChanged.Subscribe(this, [this](const std::string& t) { UpdateObservable(t); });
    field->onEndEdit.Subscribe(this, [this](const std::string& t) { UpdateObservable(t); });
  }
  Observer<std::string>::Awake();
}

void ObserverInputField::UpdateValue(const std::string& value) {
  if (InputField* field = inputField_.TryGet()) field->SetText(value);
}

void ObserverInputField::UpdateObservable(const std::string& text) {
  if (const auto& property = observableProperty()) property->SetValue(text);
}

void LowerCaseInput::Awake() { KeepCase<std::tolower>(*this); }
void UpperCaseInput::Awake() { KeepCase<std::toupper>(*this); }

void SliderHandleText::Start() {
  if (Text* text = object().Get<Text>()) text_ = *text;
  if (Slider* slider = object().GetInParent<Slider>()) slider_ = *slider;
  Update();
}

void SliderHandleText::Update() {
  Text* text = text_.TryGet();
  Slider* slider = slider_.TryGet();
  if (!text || !slider) return;
  std::string shown = Format(format, slider->value());
  // Values that format alike cause no write: with "{0:F0}", 3.2 and 3.4 both show "3".
  if (shown != text->text()) text->SetText(std::move(shown));
}

void TabToggle::Start() {
  Toggle* toggle = object().Get<Toggle>();
  if (!toggle) return;
  toggle_ = *toggle;
  // Called once by hand so that the pages match the toggle's initial state before any change
  // event.
  OnValueChanged(toggle->isOn());
  toggle->onValueChanged.Subscribe(this, &TabToggle::OnValueChanged);
}

void TabToggle::OnValueChanged(bool on) {
  // A selected tab is not switched off by tapping it again: its group switches it off.
  if (Toggle* toggle = toggle_.TryGet()) toggle->SetInteractable(!on);
  for (const Ref<Object>& page : contents) {
    if (Object* live = page.TryGet()) live->SetActive(on);
  }
}

void Tips::OnEnable() {
  Text* text = object().Get<Text>();
  if (!text || maxTips < 1) return;
  // The upper bound is exclusive: a maxTips of 3 picks 1, 2 or 3.
  const int pick = engine().random().Range(1, maxTips + 1);
  text->SetText(LocalizeUi(tipsPrefix + std::to_string(pick)));
}

}  // namespace tarnbury
