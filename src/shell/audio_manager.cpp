/*
 * Plays effects and music through the engine's Audio service, which also holds the mute switches,
 * so nothing about muting is stored here. Effects asked for by name go through a clip cache, then
 * through a check on the time of the clip's last start, and then to the service.
 */
#include "shell/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "shell/sound_library.h"

namespace tarnbury {

Audio& AudioManager::audio() const { return engine().Service<Audio>(); }

void AudioManager::Initialize() {
  if (!lazyLoad) {
    for (const std::string& path : SoundsIn(kSoundFolder)) {
      // emplace keeps the first clip of a name; a later one with the same name is dropped.
      if (auto clip = LoadSound(path)) sounds_.emplace(clip->name, std::move(clip));
    }
  }
  if (playMusicOnStart) PlayMusic();
}

bool AudioManager::muteMusic() const { return !audio().musicOn(); }
void AudioManager::SetMuteMusic(bool mute) { audio().SetMusicOn(!mute); }
bool AudioManager::muteSound() const { return !audio().soundOn(); }
void AudioManager::SetMuteSound(bool mute) { audio().SetSoundOn(!mute); }

// Looks in the cache, then loads from the sound folder. A failed load is not remembered, so the
// next request for that name tries again; the null result is passed on and PlaySound ignores it.
std::shared_ptr<const AudioClip> AudioManager::Clip(std::string_view name) {
  std::shared_ptr<const AudioClip> clip;
  if (const auto found = sounds_.find(name); found != sounds_.end()) {
    clip = found->second;
  } else if ((clip = LoadSound(std::string(kSoundFolder) + "/" + std::string(name)))) {
    sounds_.emplace(clip->name, clip);
  }
  return clip;
}

// With an interval of 0.05, a start at 1.00 blocks one at 1.04 and allows one at 1.06. A refusal
// leaves the stored time alone, so a steady burst is thinned out, not silenced.
bool AudioManager::Due(const AudioClip& clip) {
  const double now = engine().time().time;
  if (const auto last = soundTimes_.find(clip.name); last != soundTimes_.end()) {
    if (now - last->second <= soundInterval) return false;
    last->second = now;
  } else {
    soundTimes_.emplace(clip.name, now);
  }
  return true;
}

void AudioManager::PlaySound(std::string_view name, float volumeScale) { PlaySound(Clip(name), volumeScale); }

void AudioManager::PlaySound(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip || !Due(*clip)) return;
  audio().PlayEffect(clip, volumeScale);
}

void AudioManager::PlaySound(AudioSource* source, std::string_view name, float volumeScale) {
  PlaySound(source, Clip(name), volumeScale);
}

void AudioManager::PlaySound(AudioSource* source, const std::shared_ptr<const AudioClip>& clip,
                             float volumeScale) {
  if (!source || !clip) return;
  source->mute = muteSound();
  // Due comes first, so a play on a muted source still counts as a start of that clip.
  if (!Due(*clip) || source->mute) return;
  audio().PlayEffect(clip, volumeScale * source->volume);
}

void AudioManager::PlayMusic() {
  if (musicPlaying_) return;
  // Made only when it can be heard: the loop is long to make, and a silent game never plays it.
  if (!audio().backend().audible()) {
    // Counts as playing although nothing is heard, so further calls return early until StopMusic.
    musicPlaying_ = true;
    return;
  }
  const auto clip = LoadSound(music);
  if (!clip) {
    LogWarning("Cannot find music {}", music);
    // The flag stays false here, so a later call looks for the music again.
    return;
  }
  musicPlaying_ = true;
  audio().PlayMusic(clip);
}

void AudioManager::StopMusic() {
  if (!musicPlaying_) return;
  musicPlaying_ = false;
  audio().StopMusic();
}

}  // namespace tarnbury
