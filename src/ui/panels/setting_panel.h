// The settings dialog: music and sound switches, each a pair of buttons of which one shows, kept in the
// wallet's persistent switches and applied to the audio manager.
#pragma once

#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;

class SettingPanel : public Panel {
 public:
  // The wallet's switches, by their global names.
  static constexpr std::string_view kMusicSwitch = "musicButtonIsOpen";
  static constexpr std::string_view kSoundSwitch = "soundButtonIsOpen";

  Ref<Button> musicOpenBtn;   // shown while music is on; a tap turns it off
  Ref<Button> musicCloseBtn;  // shown while music is off
  Ref<Button> soundOpenBtn;
  Ref<Button> soundCloseBtn;
  Ref<Button> closeBtn;

  // Applies both switches to the audio manager.
  static void SetMusicAndSound();

 protected:
  void Start() override;

 private:
  void SetMusic(bool on);
  void SetSound(bool on);
  void ShowSwitches();
};

// The main page's wiring: the settings button, and the shortcut buttons that exist only in debug runs.
class HomeUI : public Component {
 public:
  static constexpr std::string_view kSettingButtonPath = "Canvas/UIAdapter/SafeArea/MainPage/BottomLeft/SettingButton";

  Ref<Button> unLockCarWashBtn;
  Ref<Button> unLockFixBtn;
  Ref<Button> tunvlangBtn;
  Ref<Button> feidieBtn;
  Ref<Button> setting;

 protected:
  void Start() override;
};

}  // namespace tarnbury
