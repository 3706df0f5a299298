// The game's sound clips by resource path ("Sounds/coin", "Music/Lot"), made by code on first use. Content
// registers each clip's maker; the audio manager asks for them by path or by folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/templates.h"

namespace tarnbury {

using SoundMaker = AudioClip (*)();

// Registration happens during static initialisation; a second registration of one path replaces the first.
bool RegisterSound(std::string path, SoundMaker make);
// The clip at `path`, made once and kept for the run; nullptr when none is registered there.
std::shared_ptr<const AudioClip> LoadSound(std::string_view path);
// The paths registered directly inside `folder` ("Sounds"), in name order.
std::vector<std::string> SoundsIn(std::string_view folder);

}  // namespace tarnbury

// At namespace scope in a content file: TARNBURY_SOUND("Sounds/coin", MakeCoin);
#define TARNBURY_SOUND(path, maker)                                               \
  [[maybe_unused]] static const bool TARNBURY_CONCAT(soundRegistered, __LINE__) = \
      ::tarnbury::RegisterSound(path, maker)
