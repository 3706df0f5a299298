// The game's sounds, each made by the synthesizer on first use: short effects soft enough to hear a thousand
// times, and a calm music loop.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace tarnbury::sounds {

using ClipMaker = AudioClip (*)();

struct NamedSound {
  std::string_view name;
  ClipMaker make;
};

AudioClip Tap();
AudioClip Coin();
AudioClip Whoosh();
AudioClip CarHorn();
AudioClip EngineHum();
AudioClip Pop();
// A little over a minute, looping without a seam.
AudioClip MusicLoop();

// Every effect by name (not the music).
std::span<const NamedSound> Effects();
// The effect of that name, made once and kept; nullptr for an unknown name.
std::shared_ptr<const AudioClip> Effect(std::string_view name);
std::shared_ptr<const AudioClip> Music();

}  // namespace tarnbury::sounds
