/*
 * Forwards sound calls to a backend that is never null, while the wanted music, its looping and
 * its volume are kept here. That memory lets UseBackend and SetMusicOn start the same music again.
 * Effects are not remembered: one asked for while sound is off is lost.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sounds.h"
#include "engine/base/log.h"

namespace tarnbury {

Audio::Audio() : backend_(std::make_unique<NullAudioBackend>()) {}

void Audio::OpenDevice() { UseBackend(OpenAudioDevice()); }

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  if (music_ && musicOn_) backend_->PlayMusic(music_, loop_, kMusicFade, musicVolume_);
}

void Audio::PlayEffect(std::shared_ptr<const AudioClip> clip, float volume) {
  if (soundOn_ && clip) backend_->PlayEffect(std::move(clip), volume);
}

void Audio::PlayEffect(std::string_view name, float volume) {
  if (!soundOn_) return;
  if (auto clip = sounds::Effect(name)) {
    backend_->PlayEffect(std::move(clip), volume);
  } else {
    LogWarning("No sound effect is called {}", name);
  }
}

void Audio::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop, double fadeSeconds) {
  // Asking again for the music already set, with the same looping, must not restart it from the
  // beginning.
  if (clip == music_ && loop == loop_) return;
  music_ = std::move(clip);
  loop_ = loop;
  // The clip is stored by now, so SetMusicOn can start it later.
  if (!musicOn_) return;
  if (music_) {
    backend_->PlayMusic(music_, loop_, fadeSeconds, musicVolume_);
  } else {
    backend_->StopMusic(fadeSeconds);
  }
}

void Audio::StopMusic(double fadeSeconds) {
  // Forgetting the clip keeps a later SetMusicOn(true) or a new backend from bringing it back.
  music_.reset();
  backend_->StopMusic(fadeSeconds);
}

void Audio::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  backend_->SetMusicVolume(musicVolume_);
}

void Audio::SetSoundOn(bool on) {
  if (soundOn_ == on) return;
  soundOn_ = on;
  if (!on) backend_->StopEffects();
}

void Audio::SetMusicOn(bool on) {
  if (musicOn_ == on) return;
  musicOn_ = on;
  if (!music_) return;
  if (on) {
    backend_->PlayMusic(music_, loop_, kMusicFade, musicVolume_);
  } else {
    backend_->StopMusic(0);
  }
}

void Audio::OnPause(bool paused) { backend_->SetPaused(paused); }

}  // namespace tarnbury
