// The sound device through SDL_mixer. Clips are converted once to the device's format and kept.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/base/log.h"

namespace tarnbury {
namespace {

constexpr int kEffectChannels = 16;
// Channel 0 is kept for the music, so that effects never take it.
constexpr int kMusicChannel = 0;
constexpr int kChunkSamples = 1024;

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
int Milliseconds(double seconds) { return static_cast<int>(std::lround(std::max(0.0, seconds) * 1000)); }

class MixerBackend final : public AudioBackend {
 public:
  MixerBackend(int rate, int channels) : rate_(rate), channels_(channels) {
    Mix_AllocateChannels(kEffectChannels + 1);
    Mix_ReserveChannels(1);
  }
  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool audible() const override { return true; }

  void PlayEffect(std::shared_ptr<const AudioClip> clip, float volume) override {
    if (Mix_Chunk* chunk = Chunk(clip)) {
      const int channel = Mix_PlayChannel(-1, chunk, 0);
      if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    }
  }
  void StopEffects() override {
    for (int channel = kMusicChannel + 1; channel <= kEffectChannels; ++channel) Mix_HaltChannel(channel);
  }
  void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop, double fadeSeconds,
                 float volume) override {
    if (Mix_Chunk* chunk = Chunk(clip)) {
      Mix_HaltChannel(kMusicChannel);
      Mix_Volume(kMusicChannel, MixVolume(volume));
      Mix_FadeInChannel(kMusicChannel, chunk, loop ? -1 : 0, Milliseconds(fadeSeconds));
    }
  }
  void StopMusic(double fadeSeconds) override {
    if (fadeSeconds > 0) {
      Mix_FadeOutChannel(kMusicChannel, Milliseconds(fadeSeconds));
    } else {
      Mix_HaltChannel(kMusicChannel);
    }
  }
  void SetMusicVolume(float volume) override { Mix_Volume(kMusicChannel, MixVolume(volume)); }
  void SetPaused(bool paused) override {
    if (paused) {
      Mix_Pause(-1);
    } else {
      Mix_Resume(-1);
    }
  }

 private:
  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    std::vector<Sint16> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* Chunk(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->samples.empty()) return nullptr;
    auto& converted = chunks_[clip.get()];
    if (converted.chunk) return converted.chunk;
    converted.clip = clip;
    // Resample linearly to the device's rate, and copy the one channel to each of the device's.
    const double ratio = static_cast<double>(clip->sampleRate) / rate_;
    const std::size_t frames = static_cast<std::size_t>(clip->samples.size() / ratio);
    converted.pcm.resize(frames * channels_);
    for (std::size_t i = 0; i < frames; ++i) {
      const double at = i * ratio;
      const std::size_t index = static_cast<std::size_t>(at);
      const float next = index + 1 < clip->samples.size() ? clip->samples[index + 1] : clip->samples[index];
      const float value = std::lerp(clip->samples[index], next, static_cast<float>(at - index));
      const auto pcm = static_cast<Sint16>(std::lround(std::clamp(value, -1.f, 1.f) * 32767));
      for (int c = 0; c < channels_; ++c) converted.pcm[i * channels_ + c] = pcm;
    }
    converted.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.pcm.data()),
                                        static_cast<Uint32>(converted.pcm.size() * sizeof(Sint16)));
    return converted.chunk;
  }

  int rate_;
  int channels_;
  std::map<const AudioClip*, Converted> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogInfo("No sound: {}", SDL_GetError());
    return std::make_unique<NullAudioBackend>();
  }
  // The format stays 16-bit so that clips convert once; the rate is the device's. Every clip is mono, so the
  // mix is too, and SDL spreads it over the device's channels: a clip held for a stereo device would take
  // twice the memory (the music loop alone 11 MB rather than 5.6) for the same sound in both ears.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, kChunkSamples, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    LogInfo("No sound: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioBackend>();
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
    LogInfo("No sound: the device offers no 16-bit output");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioBackend>();
  }
  LogInfo("Sound: {} Hz, {} channels", rate, channels);
  return std::make_unique<MixerBackend>(rate, channels);
}

}  // namespace tarnbury
