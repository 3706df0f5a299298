// The sale's till: every car sold rings it, so it is short and round rather than bright.
#include "engine/audio/sounds.h"
#include "engine/audio/synth.h"
#include "shell/sound_library.h"

namespace tarnbury {
namespace {

using namespace synth;

constexpr float kSoft = -10;

// One struck partial: it rings down to nothing within its length, with a few milliseconds' rise, so that
// neither its start nor its end clicks.
Samples Partial(double hertz, double decay) {
  Samples partial = Tone(Wave::Sine, hertz, decay * 6);
  ApplyDecay(partial, decay);
  FadeEdges(partial, 0.003);
  return partial;
}

// A toy till: the drawer's soft clack, then a small bell struck twice, a fifth apart, that rings out.
AudioClip CashRegister() {
  Samples clack = Noise(0.06, 97);
  Filter(
      clack, FilterKind::BandPass, [](float t) { return 1400 - 500 * t; }, 1.2);
  ApplyDecay(clack, 0.01);
  FadeEdges(clack, 0.002);
  MixInto(clack, Partial(220, 0.02), 0, 0.6f);

  Samples sound = clack;
  const int notes[] = {19, 26};
  for (int i = 0; i < 2; ++i) {
    const double hertz = NoteHertz(notes[i]);
    // A bell: its fundamental with two faint inharmonic partials that die away sooner.
    Samples bell = Partial(hertz, 0.11);
    MixInto(bell, Partial(hertz * 2.76, 0.07), 0, 0.12f);
    MixInto(bell, Partial(hertz * 5.4, 0.03), 0, 0.04f);
    MixInto(sound, bell, 0.05 + i * 0.09, 0.5f);
  }
  LowPass(sound, 6000);
  return FinishEffect("cash_register_1", std::move(sound), kSoft);
}

}  // namespace

TARNBURY_SOUND("Sounds/cash_register_1", CashRegister);

}  // namespace tarnbury
