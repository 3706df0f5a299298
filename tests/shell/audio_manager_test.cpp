/*
 * Checks AudioManager through a backend that plays nothing and writes what it is asked to start
 * into a list of strings. Two short clips are registered under folder paths, and the effect is
 * then asked for by its bare name. The fixture names a track before it wakes the manager, so the
 * list already holds the music entry when a test body begins. Tests that count effects therefore
 * clear the list or count one exact string.
 */
#include "shell/audio_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "shell/shell_fixture.h"
#include "shell/sound_library.h"

namespace tarnbury {
namespace {

AudioClip Beep() { return AudioClip{"test_beep", std::vector<float>(64)}; }
AudioClip Tune() { return AudioClip{"test_tune", std::vector<float>(64)}; }
TARNBURY_SOUND("Sounds/test_beep", Beep);
TARNBURY_SOUND("Music/test_tune", Tune);

class RecordingBackend final : public AudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
  bool audible() const override { return true; }
  void PlayEffect(std::shared_ptr<const AudioClip> clip, float volume) override {
    // Full volume logs the bare name and anything else adds the number, so a comparison with
    // "test_beep" also asserts a volume of 1.
    log_.push_back(volume == 1 ? clip->name : fmt::format("{} at {}", clip->name, volume));
  }
  void StopEffects() override {}
  void PlayMusic(std::shared_ptr<const AudioClip> clip, bool, double, float) override {
    log_.push_back("music " + clip->name);
  }
  void StopMusic(double) override { log_.push_back("stop music"); }
  void SetMusicVolume(float) override {}
  void SetPaused(bool) override {}

 private:
  std::vector<std::string>& log_;
};

class AudioManagerTest : public testing::ShellTest {
 protected:
  AudioManagerTest() {
    engine.Service<Audio>().UseBackend(std::make_unique<RecordingBackend>(played));
    Object& object = engine.CreateObject("AudioManager");
    // The object stays inactive until the track name is set, because activating it wakes the
    // manager, which starts its music by that name.
    object.SetActive(false);
    audio = &object.Add<AudioManager>();
    audio->music = "Music/test_tune";
    object.SetActive(true);
  }
  std::vector<std::string> played;
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, OneClipStartsAtMostOncePerInterval) {
  struct Case {
    double gap;
    int plays;
  };
  for (const Case& c : {Case{0.03, 1}, Case{0.06, 2}}) {
    played.clear();
    // Both cases share one manager, so these frames let the interval left by the previous round
    // run out.
    Frames(10);
    audio->PlaySound("test_beep");
    Frames(1, c.gap);
    audio->PlaySound("test_beep");
    EXPECT_EQ(std::ranges::count(played, "test_beep"), c.plays) << "gap " << c.gap;
  }
}

TEST_F(AudioManagerTest, MusicStartsWithTheManagerOnceAndMutesFollowTheSwitches) {
  // The music is already running by now, so this call must add no second entry.
  audio->PlayMusic();
  EXPECT_EQ(played, (std::vector<std::string>{"music test_tune"}));
  audio->SetMuteMusic(true);
  EXPECT_TRUE(audio->muteMusic());
  audio->SetMuteSound(true);
  audio->PlaySound("test_beep");
  EXPECT_EQ(std::ranges::count(played, "test_beep"), 0);
  audio->SetMuteSound(false);
  audio->StopMusic();
  audio->StopMusic();
  EXPECT_FALSE(audio->musicPlaying());
}

TEST_F(AudioManagerTest, UnknownSoundsPlayNothingAndPreloadingFindsTheFolder) {
  audio->PlaySound("no_such_sound");
  audio->PlaySound(std::shared_ptr<const AudioClip>{});
  EXPECT_EQ(played, (std::vector<std::string>{"music test_tune"}));
  EXPECT_TRUE(audio->sounds().contains("test_beep"));
}

// Another source plays at its own volume, follows the effects' mute switch and shares their interval.
TEST_F(AudioManagerTest, AnotherSourceTakesOverTheMuteSwitchAndScalesTheVolume) {
  Object& radio = engine.CreateObject("Radio");
  auto& source = radio.Add<AudioSource>();
  source.volume = 0.5f;
  played.clear();
  // The source's volume and the call's scale multiply: 0.5 * 0.5 gives 0.25.
  audio->PlaySound(&source, "test_beep", 0.5f);
  EXPECT_EQ(played, std::vector<std::string>{"test_beep at 0.25"});
  audio->PlaySound("test_beep");
  EXPECT_EQ(played.size(), 1u) << "the same clip within its interval";
  // Moves past the interval, so that the silence that follows can only come from the mute switch.
  Frames(1, 0.1);
  audio->SetMuteSound(true);
  audio->PlaySound(&source, "test_beep");
  EXPECT_TRUE(source.mute);
  audio->SetMuteSound(false);
  Frames(1, 0.1);
  audio->PlaySound(&source, "test_beep");
  EXPECT_FALSE(source.mute);
  audio->PlaySound(nullptr, "test_beep");
  audio->PlaySound(&source, "no_such_sound");
  EXPECT_EQ(played, (std::vector<std::string>{"test_beep at 0.25", "test_beep at 0.5"}));
}

}  // namespace
}  // namespace tarnbury
