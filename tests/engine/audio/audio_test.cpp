/*
 * Checks what the audio service hands to its backend, and that it copes with a device, a dummy or
 * nothing at all. The first test swaps in a recorder that appends lines to a log owned by the test
 * and compares the whole log, so order matters as well as content. The others use the silent
 * backend a new Audio starts with, or whichever one OpenDevice settles on for the SDL driver named
 * in the environment.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include "engine/audio/sounds.h"

namespace tarnbury {
namespace {

// Writes down what reaches the device.
class RecordingBackend final : public AudioBackend {
 public:
  // Held by reference, so the test can still read the log after the backend has been moved into
  // the service.
  explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
  bool audible() const override { return true; }
  void PlayEffect(std::shared_ptr<const AudioClip> clip, float) override {
    log_.push_back("effect " + clip->name);
  }
  void StopEffects() override { log_.push_back("stop effects"); }
  void PlayMusic(std::shared_ptr<const AudioClip> clip, bool, double, float) override {
    log_.push_back("music " + clip->name);
  }
  void StopMusic(double) override { log_.push_back("stop music"); }
  void SetMusicVolume(float) override {}
  void SetPaused(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }

 private:
  std::vector<std::string>& log_;
};

std::shared_ptr<const AudioClip> Clip(std::string name) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::vector<float>(100)});
}

TEST(Audio, SwitchesSilenceSoundAndHoldTheMusicBack) {
  Engine engine;
  Audio& audio = engine.Service<Audio>();
  std::vector<std::string> log;
  audio.UseBackend(std::make_unique<RecordingBackend>(log));
  audio.PlayEffect(Clip("tap"));
  audio.SetSoundOn(false);
  // Dropped for good while sound is off: no "effect coin" turns up in the log, not even after
  // sound is back on.
  audio.PlayEffect(Clip("coin"));
  audio.SetSoundOn(true);

  audio.SetMusicOn(false);
  // Music is remembered instead: "song" reaches the log once music is on again. The
  // SetMusicOn(false) before it logs no "stop music", as nothing was playing.
  audio.PlayMusic(Clip("song"));
  audio.SetMusicOn(true);
  audio.PlayMusic(Clip("song2"));
  // Off stops the music, and on starts the last request again, hence the second "music song2".
  audio.SetMusicOn(false);
  audio.SetMusicOn(true);
  engine.SendPause(true);
  engine.SendPause(false);
  EXPECT_EQ(log, (std::vector<std::string>{"effect tap", "stop effects", "music song", "music song2",
                                           "stop music", "music song2", "pause", "resume"}));
}

TEST(Audio, SilentBackendTakesEverything) {
  Audio audio;
  EXPECT_FALSE(audio.backend().audible());
  audio.PlayEffect("coin", 0.5f);
  // An unknown name and a null clip must pass without a crash.
  audio.PlayEffect("no such sound");
  audio.PlayEffect(std::shared_ptr<const AudioClip>());
  audio.PlayMusic(sounds::Effect("engine_hum"));
  audio.SetMusicVolume(2);
  audio.OnPause(true);
  audio.StopMusic();
  audio.SetSoundOn(false);
  audio.SetMusicOn(false);
}

// SDL's dummy driver is a sound device that discards what it plays; an unknown driver is no device at all.
TEST(Audio, DeviceOrSilence) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    // Must come before OpenDevice, since SDL reads the variable when it starts its audio. The
    // final 1 overwrites the value of the previous round.
    setenv("SDL_AUDIODRIVER", driver, 1);
    Audio audio;
    audio.OpenDevice();
    // The string_view makes this compare text; two char pointers would compare addresses.
    EXPECT_EQ(audio.backend().audible(), driver == std::string_view("dummy")) << driver;
    if (audio.backend().audible()) {
      // The clips are mono and held so: the device spreads them over its channels.
      int rate = 0, channels = 0;
      Uint16 format = 0;
      // The call returns how often the device has been opened, 0 meaning not at all.
      ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
      EXPECT_EQ(channels, 1);
      EXPECT_EQ(format, AUDIO_S16SYS);
    }
    audio.PlayMusic(sounds::Effect("engine_hum"), true, 0.1);
    for (const auto& effect : sounds::Effects()) audio.PlayEffect(effect.name);
    audio.OnPause(true);
    audio.OnPause(false);
    audio.StopMusic(0.1);
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tarnbury
