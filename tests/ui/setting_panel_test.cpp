/*
 * Checks the settings panel against two stored on/off switches, one for music and one for sound.
 * The fixture builds the panel by hand, opens it and records what the mute hooks are told, so a
 * press can be followed from button to stored value, audio hook, visible button and logged event.
 * A second test rebuilds the game in between, to show that the stored value alone is enough to
 * mute again.
 */
#include "ui/panels/setting_panel.h"

#include <gtest/gtest.h>

#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

class SettingPanelTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Installed after UiTest::SetUp, which resets the hooks and would drop them. They capture
    // this, and UiTest::TearDown resets them again before the fixture dies.
    Ui().muteMusic = [this](bool muted) { musicMuted = muted; };
    Ui().muteSound = [this](bool muted) { soundMuted = muted; };
    MakeSwitches();
  }
  void MakeSwitches() {
    // The keys tie a switch to its stored value, so calling this again after a restart picks up
    // what the previous run saved.
    music = MakeProperty<BoolPersistentProperty>("musicButtonIsOpen", true, true);
    sound = MakeProperty<BoolPersistentProperty>("soundButtonIsOpen", true, true);
  }
  // The panel as its template lays it out: a pair of buttons per switch and a close button.
  SettingPanel& OpenPanel() {
    Object& root = AddUiChild(*safeArea, "SettingPanel");
    // Kept inactive until the five button references below are set, so that the panel does not
    // come alive with empty ones.
    root.SetActive(false);
    auto& panel = root.Add<SettingPanel>();
    const auto button = [&](const char* name) {
      Object& o = AddUiChild(root, name);
      o.Add<Image>();
      return Ref<Button>(o.Add<Button>());
    };
    panel.musicOpenBtn = button("MusicOn");
    panel.musicCloseBtn = button("MusicOff");
    panel.soundOpenBtn = button("SoundOn");
    panel.soundCloseBtn = button("SoundOff");
    panel.closeBtn = button("Close");
    panel.Open(Panel::ClickCallback{}, Panel::CloseCallback{});
    Frame();
    return panel;
  }
  // Reads the button's own active flag, whatever the state of its parents.
  static bool Shown(const Ref<Button>& button) { return button->object().activeSelf(); }

  std::shared_ptr<BoolPersistentProperty> music, sound;
  bool musicMuted = false, soundMuted = false;
};

TEST_F(SettingPanelTest, SwitchesShowOneButtonEachAndMuteTheAudio) {
  SettingPanel& panel = OpenPanel();
  EXPECT_TRUE(Shown(panel.musicOpenBtn));
  EXPECT_FALSE(Shown(panel.musicCloseBtn));
  panel.musicOpenBtn->Press();
  EXPECT_FALSE(music->Value());
  EXPECT_TRUE(musicMuted);
  EXPECT_FALSE(Shown(panel.musicOpenBtn));
  EXPECT_TRUE(Shown(panel.musicCloseBtn));
  panel.soundOpenBtn->Press();
  panel.soundCloseBtn->Press();
  EXPECT_TRUE(sound->Value());
  EXPECT_FALSE(soundMuted);
  // The open button shows while a switch is on, so pressing it logs Close with 0; the close button
  // logs Open with 1.
  EXPECT_EQ(events, (std::vector<std::string>{"SettingPanel/Open/1", "SettingMusic/Close/0", "SettingSound/Close/0",
                                              "SettingSound/Open/1"}));
  panel.closeBtn->Press();
  EXPECT_TRUE(panel.closing());
}

TEST_F(SettingPanelTest, MutedMusicStaysMutedAfterARestart) {
  OpenPanel().musicOpenBtn->Press();
  Restart();
  MakeSwitches();
  // Cleared once the switches are loaded, so a true below can come only from opening the panel.
  musicMuted = false;
  SettingPanel& panel = OpenPanel();
  EXPECT_TRUE(musicMuted);
  EXPECT_TRUE(Shown(panel.musicCloseBtn));
  EXPECT_FALSE(Shown(panel.musicOpenBtn));
  // Reopening the open panel wires its buttons no second time.
  Panel::Open("SettingPanel");
  Frame();
  // Drops the events of both openings. A button wired twice would then log its one press twice.
  events.clear();
  panel.musicCloseBtn->Press();
  EXPECT_EQ(events, std::vector<std::string>{"SettingMusic/Open/1"});
}

}  // namespace
}  // namespace tarnbury
