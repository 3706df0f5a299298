// The sounds of an area's growth: the little fanfare of a new area opening and the "ta-da" of a new car
// model announced. Both are warm and round, so that they cheer without startling.
#include <cmath>

#include "engine/audio/synth.h"
#include "shell/sound_library.h"

namespace tarnbury {
namespace {

using namespace synth;

constexpr float kSoft = -9;

// A soft bell: a sine with a little of its bright partials, struck and left to ring.
Samples Bell(int note, double length, double ring) {
  const double hertz = NoteHertz(note);
  Samples bell = Tone(Wave::Sine, hertz, length);
  MixInto(bell, Tone(Wave::Sine, hertz * 2, length), 0, 0.18f);
  MixInto(bell, Tone(Wave::Sine, hertz * 3.01, length), 0, 0.06f);
  ApplyEnvelope(bell, {.attack = 0.006, .decay = 0.05, .sustain = 0.75f, .release = length * 0.5});
  ApplyDecay(bell, ring);
  return bell;
}

// A round chord under a tune: triangles through a low-pass, swelling in and fading out.
Samples Pad(std::initializer_list<int> notes, double length) {
  Samples pad;
  for (int note : notes) {
    Samples voice = Tone(Wave::Triangle, NoteHertz(note), length);
    MixInto(pad, voice, 0, 0.3f);
  }
  LowPass(pad, 1800);
  ApplyShape(pad, [](float t) { return std::sin(3.14159f * std::sqrt(t)) * (1 - t * 0.3f); });
  return pad;
}

// A new area opens: four bell notes climbing a major chord over a swelling pad, the last one held.
AudioClip AreaUnlock() {
  Samples sound = Pad({-9, -5, -2}, 1.1);
  const int tune[] = {3, 7, 10, 15};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    MixInto(sound, Bell(tune[i], last ? 0.75 : 0.3, last ? 0.3 : 0.12), 0.09 * i, last ? 0.7f : 0.55f);
  }
  return FinishEffect("AreaUnlock", std::move(sound), kSoft);
}

// A new car model: a short grace note leaping up a fourth to a bright chord of bells, with a puff of
// shimmering air.
AudioClip UnlockNewCarPanel() {
  Samples sound = Bell(7, 0.16, 0.06);
  for (int note : {12, 16, 19}) MixInto(sound, Bell(note, 0.6, 0.22), 0.12, 0.4f);
  Samples shimmer = Noise(0.5, 97);
  Filter(
      shimmer, FilterKind::BandPass, [](float t) { return 6000 - 2000 * t; }, 2.0);
  ApplyShape(shimmer, [](float t) { return std::sin(3.14159f * t) * 0.12f; });
  MixInto(sound, shimmer, 0.12);
  return FinishEffect("UnlockNewCarPanel", std::move(sound), kSoft);
}

}  // namespace

TARNBURY_SOUND("Sounds/AreaUnlock", AreaUnlock);
TARNBURY_SOUND("Sounds/UnlockNewCarPanel", UnlockNewCarPanel);

}  // namespace tarnbury
