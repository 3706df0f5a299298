/*
 * Runs the window callbacks once per frame and turns their calls into pooled kit controls. Update
 * clears the used marks, rewinds the cursor and calls the windows; a control call takes its slot
 * by name or builds it, gets a rectangle from Next and is put there by Place. Slots not asked for
 * in that pass are hidden, not destroyed. Kit listeners only leave a changed flag, with the new
 * value where there is one, and the next call of the same name hands it to the caller and clears
 * the flag.
 */
#include "devtools/imgui/dev_gui.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace tarnbury {

namespace {
constexpr float kFontSize = 36;
// A label takes this share of a slider's or field's line; the control takes the rest.
constexpr float kLabelShare = 0.4f;

Text& LeftLabel(Object& parent, std::string text, Color color) {
  kit::LabelStyle style;
  style.size = kFontSize;
  style.color = color;
  style.alignment = Alignment::MiddleLeft;
  return kit::Label(parent, "Text", std::move(text), style);
}

// Anchors carry the whole layout: with no size delta the part fills its share of the parent. On a
// 1000 wide line the caption gets 0 to 400 and the control 400 to 1000.
Object& Part(Object& parent, std::string name, float from, float to) {
  Object& part = AddUiChild(parent, std::move(name));
  RectTransform& rect = RectOf(part);
  rect.SetAnchors({from, 0}, {to, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return part;
}
}  // namespace

void DevGui::Awake() {
  // The name is part of the paths by which the example tutorial finds its target buttons, such as
  // Canvas/DevGui/Controls/Open the test panel.
  Object& controls = AddUiChild(object(), "Controls");
  RectOf(controls).Stretch();
  root_ = controls;
}

void DevGui::Update() {
  for (auto& [name, slot] : slots_) slot.used = false;
  cursor_ = origin;
  // Also ends a row that a window left open in the previous frame.
  columns_ = 0;
  labels_ = 0;
  for (const Window& draw : windows_) draw(*this);
  for (auto& [name, slot] : slots_) {
    // Activity is switched only after all windows have run, and only where it differs, so a
    // control drawn every frame is not toggled.
    if (Object* held = slot.object.TryGet(); held && held->activeSelf() != slot.used)
      held->SetActive(slot.used);
  }
}

// Outside a row each call moves the cursor down. Inside a row only column_ advances, and EndRow
// moves down once by the tallest control. A row does not wrap, so BeginRow's count has to cover
// the controls placed in it.
Rect DevGui::Next(float height) {
  if (columns_ > 0) {
    const float share = width / static_cast<float>(columns_);
    // With width 1000, spacing 12 and two columns from x 40, the first control spans 40 to 534 and
    // the second 546 to 1040: a gap of 12, ending flush with a full line.
    const Rect rect{cursor_.x + share * static_cast<float>(column_) + (column_ > 0 ? spacing / 2 : 0),
                    cursor_.y, share - (columns_ > 1 ? spacing / 2 : 0), height};
    rowHeight_ = std::max(rowHeight_, height);
    ++column_;
    return rect;
  }
  const Rect rect{cursor_.x, cursor_.y, width, height};
  cursor_.y += height + spacing;
  return rect;
}

void DevGui::BeginRow(int columns) {
  // A count of zero or less becomes one, since zero columns is how Next recognises that no row is
  // open.
  columns_ = std::max(columns, 1);
  column_ = 0;
  rowHeight_ = 0;
}

void DevGui::EndRow() {
  // Without an open row this adds no gap, so a stray call leaves the layout alone.
  if (columns_ == 0) return;
  cursor_.y += rowHeight_ + spacing;
  columns_ = 0;
}

void DevGui::Space(float height) { cursor_.y += height; }

// Returns nullptr both for a name never drawn and for one whose object is gone; the caller then
// builds the control and fills the same map entry. Map entries stay put when others are inserted,
// so the pointer remains good while more controls are added.
DevGui::Slot* DevGui::Take(const std::string& name) {
  auto found = slots_.find(name);
  if (found == slots_.end() || !found->second.object) return nullptr;
  found->second.used = true;
  return &found->second;
}

void DevGui::Place(Slot& slot, Rect rect) {
  // Take has marked a reused slot already; a newly built one gets its mark here, without which
  // Update would hide it at once.
  slot.used = true;
  RectTransform& transform = RectOf(*slot.object);
  transform.SetAnchors({0, 1}, {0, 1});
  transform.SetPivot({0, 1});
  // The cursor counts downwards from the top left while the interface's y axis points up, hence
  // the minus: the first control at 40, 40 lands at 40, -40.
  transform.SetAnchoredPosition({rect.x, -rect.y});
  transform.SetSizeDelta({rect.width, rect.height});
}

Object* DevGui::Find(std::string_view name) const {
  auto found = slots_.find(name);
  return found == slots_.end() ? nullptr : found->second.object.TryGet();
}

void DevGui::Label(std::string_view text, Color color) {
  // Labels are named by their order in the frame, not their text, so a changing line such as a
  // coin count keeps reusing one object.
  const std::string name = fmt::format("Label{}", labels_++);
  Slot* slot = Take(name);
  if (!slot) {
    Object& holder = AddUiChild(*root_, name);
    LeftLabel(holder, std::string(text), color);
    slot = &slots_[name];
    slot->object = holder;
  }
  Object& holder = *slot->object;
  // A label coming back after a pause is still inactive here, because Update reactivates it after
  // the windows have run.
  Text* shown = holder.GetInChildren<Text>(true);
  if (shown->text() != text) shown->SetText(std::string(text));
  shown->SetColor(color);
  Place(*slot, Next(lineHeight * 0.6f));
}

bool DevGui::Button(std::string_view text) {
  const std::string name(text);
  Slot* slot = Take(name);
  if (!slot) {
    tarnbury::Button& button = kit::TextButton(*root_, name, {width, lineHeight}, name);
    slot = &slots_[name];
    slot->object = button.object();
    // The listener captures its own copy of the name, as the caller's view may be gone by the time
    // of a tap. Several taps before the next call merge into one true.
    button.onClick.Subscribe(this, [this, name] { slots_[name].changed = true; });
  }
  Place(*slot, Next(lineHeight));
  return std::exchange(slot->changed, false);
}

bool DevGui::Toggle(std::string_view text, bool& value) {
  const std::string name(text);
  Slot* slot = Take(name);
  if (!slot) {
    tarnbury::Toggle& toggle = kit::Tab(*root_, name, {width, lineHeight}, name);
    toggle.SetIsOn(value, false);
    slot = &slots_[name];
    slot->object = toggle.object();
    toggle.onValueChanged.Subscribe(this, [this, name](bool on) {
      toggled_[name] = on;
      slots_[name].changed = true;
    });
  }
  tarnbury::Toggle* toggle = slot->object->Get<tarnbury::Toggle>();
  const bool changed = std::exchange(slot->changed, false);
  // The player's change wins for this call; otherwise the caller's variable is the authority and
  // the control follows it.
  if (changed)
    value = toggled_[name];
  else if (toggle->isOn() != value)
    toggle->SetIsOn(value, false);
  Place(*slot, Next(lineHeight));
  return changed;
}

bool DevGui::Slider(std::string_view text, float& value, float min, float max) {
  const std::string name(text);
  Slot* slot = Take(name);
  if (!slot) {
    Object& holder = AddUiChild(*root_, name);
    LeftLabel(Part(holder, "Caption", 0, kLabelShare), name, kit::kInk);
    Object& track = Part(holder, "Track", kLabelShare, 1);
    Image& fill = kit::Bar(track, "Bar", {width * (1 - kLabelShare), lineHeight * 0.5f}, kit::kDiamond);
    // The slider sizes the fill's rectangle; the bar's own fill amount stays whole.
    fill.SetFillAmount(1);
    auto& slider = track.Add<tarnbury::Slider>();
    slider.fillRect = RectOf(fill.object());
    // The limits are applied only when the slider is built, not on later calls.
    slider.minValue = min;
    slider.maxValue = max;
    slider.SetValue(value, false);
    slot = &slots_[name];
    slot->object = holder;
    slider.onValueChanged.Subscribe(this, [this, name](float moved) {
      slid_[name] = moved;
      slots_[name].changed = true;
    });
  }
  Object& holder = *slot->object;
  tarnbury::Slider* slider = holder.GetInChildren<tarnbury::Slider>(true);
  const bool changed = std::exchange(slot->changed, false);
  if (changed)
    value = slid_[name];
  else if (slider->value() != value)
    slider->SetValue(value, false);
  // Built after value has been settled, so the caption shows this frame's number, for example
  // "Speed: 0.50".
  const std::string caption = fmt::format("{}: {:.2f}", name, value);
  Text* shown = holder.Find("Caption")->GetInChildren<Text>(true);
  if (shown->text() != caption) shown->SetText(caption);
  Place(*slot, Next(lineHeight));
  return changed;
}

bool DevGui::TextField(std::string_view text, std::string& value) {
  const std::string name(text);
  Slot* slot = Take(name);
  if (!slot) {
    Object& holder = AddUiChild(*root_, name);
    LeftLabel(Part(holder, "Caption", 0, kLabelShare), name, kit::kInk);
    Object& box = Part(holder, "Field", kLabelShare, 1);
    box.Add<Image>().SetColor(kit::kWhite);
    auto& field = box.Add<InputField>();
    Object& inner = AddUiChild(box, "Inset");
    RectOf(inner).Stretch({16, 0}, {16, 0});
    field.textComponent = LeftLabel(inner, value, kit::kInk);
    // The starting text is set before the listener below exists, so it is not reported as typing.
    field.SetText(value);
    slot = &slots_[name];
    slot->object = holder;
    field.onValueChanged.Subscribe(this, [this, name](const std::string& typed) {
      typed_[name] = typed;
      slots_[name].changed = true;
    });
  }
  InputField* field = slot->object->GetInChildren<InputField>(true);
  const bool changed = std::exchange(slot->changed, false);
  if (changed)
    value = typed_[name];
  else if (field->text() != value)
    field->SetText(value);
  Place(*slot, Next(lineHeight));
  return changed;
}

}  // namespace tarnbury
