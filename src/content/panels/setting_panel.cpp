// content/panels/setting_panel.cpp: the settings dialog, a row per switch with its pair of buttons.
#include "ui/panels/setting_panel.h"
#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// Used both for the height of a row and for the offset of the second one, so the rows stay apart
// if it changes.
constexpr float kRowHeight = 176;
constexpr Vec2 kSwitchSize{300, 124};

// One side of a switch: the icon of the state and its word, on the state's colour.
Button& SwitchButton(Object& row, std::string name, std::string_view icon, std::string_view word,
                     Color colour) {
  Button& button = kit::KitButton(row, std::move(name), kSwitchSize, {.face = colour});
  // Both buttons of a row get this same rectangle, from 24 to 324 in from the right edge, so the
  // one on top hides the other.
  RectOf(button.object()).Place({1, 0.5f}, {-kSwitchSize.x / 2 - 24, 0}, kSwitchSize);
  Object& face = kit::FaceOf(button);
  Image& picture = kit::Picture(face, "Icon", icon);
  RectOf(picture.object()).Place({0, 0.5f}, {62, 0}, {84, 84});
  Text& label = kit::Label(face, "Label", LocalizeUi(word), kit::OnColour(44));
  // The icon spans 20 to 104, so the word starts 8 after it.
  RectOf(label.object()).Stretch({112, 0}, {16, 0});
  return button;
}

Object& SwitchRow(Object& body, std::string name, float top, std::string_view title) {
  Object& row = kit::Row(body, std::move(name), kRowHeight);
  RectOf(row).SetAnchoredPosition({0, -top});
  Text& label = kit::Label(row, "Title", LocalizeUi(title), {.size = 48, .alignment = Alignment::MiddleLeft});
  // The right inset of 360 ends the title 36 before the switch, whose left edge is 324 from the
  // right.
  RectOf(label.object()).Stretch({40, 0}, {360, 0});
  return row;
}

Object& BuildSettingPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "SettingPanel", LocalizeUi("SettingTitle"), {880, 620});
  auto& panel = root.Add<SettingPanel>();
  Object& music = SwitchRow(body, "Music", 12, "SettingMusic");
  // The "Open" button carries the icon and word of the on state and the "Close" button those of
  // the off state: each shows a state, not the action of pressing it.
  panel.musicOpenBtn = SwitchButton(music, "MusicOn", "music_on", "SwitchOn", kit::kBuy);
  panel.musicCloseBtn = SwitchButton(music, "MusicOff", "music_off", "SwitchOff", kit::kUnaffordable);
  // The second row starts at 12 + 176 + 36 = 224, which leaves a gap of 36 below the first.
  Object& sound = SwitchRow(body, "Sound", 12 + kRowHeight + 36, "SettingSound");
  panel.soundOpenBtn = SwitchButton(sound, "SoundOn", "sound_on", "SwitchOn", kit::kBuy);
  panel.soundCloseBtn = SwitchButton(sound, "SoundOff", "sound_off", "SwitchOff", kit::kUnaffordable);
  panel.closeBtn = close;
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("SettingPanel", BuildSettingPanel);

}  // namespace tarnbury
