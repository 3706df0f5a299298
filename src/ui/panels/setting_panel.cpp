/*
 * Runs the music and sound switches and wires the main page's buttons. The stored properties are
 * the single source: a tap writes the property, and then the buttons and the mute hooks are both
 * brought in line by reading it back. HomeUI connects the settings button in every run, and goes
 * on to the shortcut buttons only in debug runs.
 */
#include "ui/panels/setting_panel.h"

#include "core/properties/observable_property.h"
#include "engine/scene/engine.h"
#include "engine/widgets/selectable.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// A switch that nobody has made yet reads as on, as a new player's switches do.
bool SwitchOn(std::string_view name) {
  const auto property = ObservableProperty<bool>::GetGlobal(name);
  return property ? property->Value() : true;
}

void Show(const Ref<Button>& button, bool shown) {
  if (Button* live = button.TryGet()) live->object().SetActive(shown);
}

// An unset button is passed over, so a layout may leave some out. The owner goes along with the
// subscription to tie it to that component.
template <class F>
void WhenClicked(const Ref<Button>& button, const Component* owner, F&& action) {
  if (Button* live = button.TryGet()) live->onClick.Subscribe(owner, std::forward<F>(action));
}

}  // namespace

// The hooks take "muted", the opposite of the stored "on", hence the negation. Each hook is tested
// first because calling an empty std::function throws.
void SettingPanel::SetMusicAndSound() {
  if (Ui().muteMusic) Ui().muteMusic(!SwitchOn(kMusicSwitch));
  if (Ui().muteSound) Ui().muteSound(!SwitchOn(kSoundSwitch));
}

void SettingPanel::Start() {
  Panel::Start();
  ShowSwitches();
  SetMusicAndSound();
  // The button that shows is named for the present state, so tapping the "open" one turns the
  // music off.
  WhenClicked(musicOpenBtn, this, [this] { SetMusic(false); });
  WhenClicked(musicCloseBtn, this, [this] { SetMusic(true); });
  WhenClicked(soundOpenBtn, this, [this] { SetSound(false); });
  WhenClicked(soundCloseBtn, this, [this] { SetSound(true); });
  WhenClicked(closeBtn, this, [this] { Close(); });
}

void SettingPanel::ShowSwitches() {
  const bool music = SwitchOn(kMusicSwitch);
  const bool sound = SwitchOn(kSoundSwitch);
  Show(musicOpenBtn, music);
  Show(musicCloseBtn, !music);
  Show(soundOpenBtn, sound);
  Show(soundCloseBtn, !sound);
}

// The write must come first, since both calls after it read the property and not the argument.
void SettingPanel::SetMusic(bool on) {
  ObservableProperty<bool>::SetValue(kMusicSwitch, on);
  ShowSwitches();
  SetMusicAndSound();
  LogUiEvent("SettingMusic", on ? "Open" : "Close", on ? 1 : 0);
}

void SettingPanel::SetSound(bool on) {
  ObservableProperty<bool>::SetValue(kSoundSwitch, on);
  ShowSwitches();
  SetMusicAndSound();
  LogUiEvent("SettingSound", on ? "Open" : "Close", on ? 1 : 0);
}

void HomeUI::Start() {
  // A button found at the path replaces whatever setting held; if none is found, the earlier
  // reference stays in use.
  if (Object* found = engine().FindByPath(kSettingButtonPath)) {
    if (Button* button = found->Get<Button>()) setting = *button;
  }
  WhenClicked(setting, this, [] { Panel::Open("SettingPanel"); });
  // The shortcuts are cheats: outside debug runs they do not exist.
  if (!UiDebug()) {
    // The list holds pointers to the fields, so Reset() empties the members themselves and leaves
    // no reference to a destroyed button.
    for (Ref<Button>* shortcut : {&unLockCarWashBtn, &unLockFixBtn, &tunvlangBtn, &feidieBtn}) {
      if (Button* live = shortcut->TryGet()) Destroy(live->object());
      shortcut->Reset();
    }
    return;
  }
  WhenClicked(unLockCarWashBtn, this, [] { ObservableProperty<bool>::SetValue("unLockCarWash", true); });
  WhenClicked(unLockFixBtn, this, [] {
    // The repair shop needs the car wash first.
    if (ObservableProperty<bool>::GetValue("unLockCarWash"))
      ObservableProperty<bool>::SetValue("unLockFix", true);
  });
  WhenClicked(tunvlangBtn, this, [] {
    // Each tap adds 10 to the first count and 1 to the second: from 5 and 2 they go to 15 and 3.
    ObservableProperty<int>::SetValue("bunnyGirlNum", ObservableProperty<int>::GetValue("bunnyGirlNum") + 10);
    ObservableProperty<int>::SetValue("bunnyGirlAdsCount",
                                      ObservableProperty<int>::GetValue("bunnyGirlAdsCount") + 1);
  });
  WhenClicked(feidieBtn, this, [] {
    if (Ui().flyUfo) Ui().flyUfo();
  });
}

}  // namespace tarnbury
