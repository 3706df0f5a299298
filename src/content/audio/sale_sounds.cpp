// The sale's till: every car sold rings it, so it is short and round rather than bright.
#include "engine/audio/sounds.h"
#include "engine/audio/synth.h"
#include "shell/sound_library.h"

namespace tarnbury {
namespace {

using namespace synth;

constexpr float kSoft = -10;

// A toy till: the drawer's soft clack, then a small bell struck twice, a fifth apart, that rings out.
AudioClip CashRegister() {
  Samples clack = Noise(0.06, 97);
  Filter(
      clack, FilterKind::BandPass, [](float t) { return 1400 - 500 * t; }, 1.2);
  ApplyDecay(clack, 0.012);
  Samples thud = Tone(Wave::Sine, 220, 110, 0.08);
  ApplyDecay(thud, 0.02);
  MixInto(clack, thud, 0, 0.6f);

  Samples sound = clack;
  const int notes[] = {19, 26};
  for (int i = 0; i < 2; ++i) {
    const double hertz = NoteHertz(notes[i]);
    // A bell: its fundamental with a faint inharmonic partial, struck and left to ring.
    Samples bell = Tone(Wave::Sine, hertz, 0.42);
    MixInto(bell, Tone(Wave::Sine, hertz * 2.76, 0.42), 0, 0.12f);
    MixInto(bell, Tone(Wave::Sine, hertz * 5.4, 0.12), 0, 0.04f);
    ApplyDecay(bell, 0.11);
    MixInto(sound, bell, 0.05 + i * 0.09, 0.5f);
  }
  LowPass(sound, 6000);
  return FinishEffect("cash_register_1", std::move(sound), kSoft);
}

}  // namespace

TARNBURY_SOUND("Sounds/cash_register_1", CashRegister);

}  // namespace tarnbury
