// The engine's sound: one-shot effects, one music channel, and the player's sound and music switches.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/scene/engine.h"

namespace tarnbury {

class Audio : public EngineService {
 public:
  static constexpr double kMusicFade = 1.5;

  // Silent until a device is opened: tests and the driver stay quiet.
  Audio();
  // Opens the sound device, or stays silent without one.
  void OpenDevice();
  void UseBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Nothing happens while sound is switched off.
  void PlayEffect(std::shared_ptr<const AudioClip> clip, float volume = 1);
  // A named effect of the synthesizer; an unknown name is logged and ignored.
  void PlayEffect(std::string_view name, float volume = 1);
  // The music to play while music is switched on; it waits while it is off.
  void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop = true, double fadeSeconds = kMusicFade);
  void StopMusic(double fadeSeconds = kMusicFade);
  void SetMusicVolume(float volume);

  void SetSoundOn(bool on);
  void SetMusicOn(bool on);
  bool soundOn() const { return soundOn_; }
  bool musicOn() const { return musicOn_; }

  void OnPause(bool paused) override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::shared_ptr<const AudioClip> music_;
  bool loop_ = true;
  float musicVolume_ = 1;
  bool soundOn_ = true;
  bool musicOn_ = true;
};

}  // namespace tarnbury
