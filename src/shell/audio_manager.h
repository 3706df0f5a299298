// The game's sound: music and named sound effects, each effect at most once per short interval of game time
// so that a burst of the same sound does not pile up.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/base_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace tarnbury {

class Audio;

// A sound of its own for an object: its volume scales what it plays, and it is silent while muted.
class AudioSource : public Component {
 public:
  float volume = 1;
  bool mute = false;
};

class AudioManager : public BaseManager<AudioManager> {
 public:
  // Where effects are found by name.
  static constexpr std::string_view kSoundFolder = "Sounds";

  // Designer settings. Without lazyLoad every effect is made at start-up; with it, on first use.
  bool lazyLoad = false;
  double soundInterval = 0.05;
  // The music's path, and whether it starts with the manager.
  std::string music;
  bool playMusicOnStart = true;

  bool muteMusic() const;
  void SetMuteMusic(bool mute);
  bool muteSound() const;
  void SetMuteSound(bool mute);

  // The effect of that name, once, unless the same clip started less than soundInterval ago. An unknown name
  // plays nothing.
  void PlaySound(std::string_view name, float volumeScale = 1);
  void PlaySound(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
  // The same on another source, which first takes over the mute switch of the effects.
  void PlaySound(AudioSource* source, std::string_view name, float volumeScale = 1);
  void PlaySound(AudioSource* source, const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
  // Starts the music unless it is playing; it is heard while music is not muted.
  void PlayMusic();
  void StopMusic();
  bool musicPlaying() const { return musicPlaying_; }

  // Effects made or loaded so far, by clip name.
  const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& sounds() const {
    return sounds_;
  }

 protected:
  void Initialize() override;

 private:
  Audio& audio() const;
  std::shared_ptr<const AudioClip> Clip(std::string_view name);
  // Whether the clip may start now; counts it as started when it may.
  bool Due(const AudioClip& clip);

  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> sounds_;
  // Clip name -> game time of its last start.
  std::map<std::string, double, std::less<>> soundTimes_;
  bool musicPlaying_ = false;
};

}  // namespace tarnbury
