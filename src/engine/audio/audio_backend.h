// Where sound goes: the sound device through SDL_mixer, or nowhere. Both take the same calls, so a machine
// without sound runs the same game in silence.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace tarnbury {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Whether anything is heard.
  virtual bool audible() const = 0;
  // Volumes are 0 to 1. Clips are kept alive for as long as they may play.
  virtual void PlayEffect(std::shared_ptr<const AudioClip> clip, float volume) = 0;
  virtual void StopEffects() = 0;
  virtual void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop, double fadeSeconds,
                         float volume) = 0;
  virtual void StopMusic(double fadeSeconds) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  bool audible() const override { return false; }
  void PlayEffect(std::shared_ptr<const AudioClip>, float) override {}
  void StopEffects() override {}
  void PlayMusic(std::shared_ptr<const AudioClip>, bool, double, float) override {}
  void StopMusic(double) override {}
  void SetMusicVolume(float) override {}
  void SetPaused(bool) override {}
};

// The sound device; the null backend (and a line in the log) when there is none.
std::unique_ptr<AudioBackend> OpenAudioDevice();

}  // namespace tarnbury
