// The haggling's sounds: the haggle button's tick, the one-coin stamp (plain and with the bunny girl's
// sparkle), the seller's three grumbles and the horn of one who drives off.
#include <cmath>

#include "engine/audio/sounds.h"
#include "engine/audio/synth.h"
#include "shell/sound_library.h"

namespace tarnbury {
namespace {

using namespace synth;

constexpr float kQuiet = -12;
constexpr float kSoft = -9;

// A short bright tick, lighter than the buttons' knock: it plays at every haggle.
AudioClip Click() {
  Samples tick = Tone(Wave::Triangle, 1500, 1100, 0.05);
  ApplyDecay(tick, 0.012);
  Samples air = Noise(0.05, 13);
  Filter(
      air, FilterKind::BandPass, [](float) { return 4200.0; }, 1.6);
  ApplyDecay(air, 0.004);
  MixInto(tick, air, 0, 0.25f);
  return FinishEffect("click", std::move(tick), kQuiet);
}

// A rubber stamp coming down: a padded low thump and the slap of paper.
Samples Stamp() {
  Samples thump = Tone(Wave::Sine, 180, 70, 0.18);
  ApplyDecay(thump, 0.05);
  Samples slap = Noise(0.12, 29);
  Filter(
      slap, FilterKind::BandPass, [](float t) { return 1800 - 900 * t; }, 0.9);
  ApplyDecay(slap, 0.02);
  MixInto(thump, slap, 0, 0.5f);
  return thump;
}

AudioClip StampSound() { return FinishEffect("gaizhang", Stamp(), kSoft); }

// The stamp, then a little rising sparkle of three bell notes.
AudioClip StampWithSparkle() {
  Samples sound = Stamp();
  const int notes[] = {12, 16, 19};
  for (int i = 0; i < 3; ++i) {
    Samples bell = Tone(Wave::Sine, NoteHertz(notes[i]), 0.22);
    MixInto(bell, Tone(Wave::Sine, NoteHertz(notes[i]) * 2.76, 0.22), 0, 0.15f);
    ApplyDecay(bell, 0.07);
    MixInto(sound, bell, 0.12 + i * 0.06, 0.35f);
  }
  return FinishEffect("gaizhang2", std::move(sound), kSoft);
}

// A seller's grumble: a low buzzing voice whose pitch wobbles like muttered syllables, shaped by a moving
// mouth formant. `syllables` and `pitch` tell the three apart.
AudioClip Grumble(const char* name, int syllables, double pitch, std::uint32_t seed) {
  const double length = 0.12 * syllables + 0.1;
  Samples voice = Tone(
      Wave::Saw, [=](double t) { return pitch * (1 + 0.12 * std::sin(t * 6.2831853 * syllables / length)); },
      length);
  Samples breath = Noise(length, seed);
  MixInto(voice, breath, 0, 0.08f);
  Filter(
      voice, FilterKind::BandPass,
      [=](float t) { return 700 + 500 * std::abs(std::sin(t * 3.14159 * syllables)); }, 2.0);
  LowPass(voice, 2400);
  ApplyShape(voice, [=](float t) {
    const float syllable = std::abs(std::sin(t * 3.14159f * static_cast<float>(syllables)));
    return (0.35f + 0.65f * syllable) * std::sin(3.14159f * t);
  });
  return FinishEffect(name, std::move(voice), kSoft);
}

AudioClip Grumble1() { return Grumble("AngryChatter01", 3, 150, 51); }
AudioClip Grumble2() { return Grumble("AngryChatter02", 4, 125, 67); }
AudioClip Grumble3() { return Grumble("AngryChatter03", 2, 175, 83); }

// A toy car's horn, two short honks a major third apart, softened so that it never startles.
AudioClip Horn() {
  Samples sound;
  for (int i = 0; i < 2; ++i) {
    Samples honk = Tone(Wave::Square, 392, 0.16);
    MixInto(honk, Tone(Wave::Square, 494, 0.16), 0, 0.8f);
    LowPass(honk, 1600);
    ApplyEnvelope(honk, {.attack = 0.01, .decay = 0.03, .sustain = 0.7f, .release = 0.05});
    MixInto(sound, honk, i * 0.22);
  }
  return FinishEffect("horn3", std::move(sound), kSoft);
}

}  // namespace

TARNBURY_SOUND("Sounds/click", Click);
TARNBURY_SOUND("Sounds/gaizhang", StampSound);
TARNBURY_SOUND("Sounds/gaizhang2", StampWithSparkle);
TARNBURY_SOUND("Sounds/AngryChatter01", Grumble1);
TARNBURY_SOUND("Sounds/AngryChatter02", Grumble2);
TARNBURY_SOUND("Sounds/AngryChatter03", Grumble3);
TARNBURY_SOUND("Sounds/horn3", Horn);

}  // namespace tarnbury
