// The cards' sounds: a box landing, tapped and opened, a card turned and the cards put away, a card's
// level-up fanfare, and a card's description opening and closing.
#include <cmath>

#include "engine/audio/sounds.h"
#include "engine/audio/synth.h"
#include "shell/sound_library.h"

namespace tarnbury {
namespace {

using namespace synth;

constexpr float kQuiet = -12;
constexpr float kSoft = -9;

// A soft bell: a sine with a faint inharmonic partial, struck and left to ring.
Samples Bell(double hertz, double seconds, double ring) {
  Samples bell = Tone(Wave::Sine, hertz, seconds);
  MixInto(bell, Tone(Wave::Sine, hertz * 2.76, seconds), 0, 0.12f);
  ApplyDecay(bell, ring);
  return bell;
}

// A puff of filtered noise, as of card or cardboard brushing past.
Samples Swish(double seconds, double from, double to, std::uint32_t seed) {
  Samples air = Noise(seconds, seed);
  Filter(
      air, FilterKind::BandPass, [=](float t) { return from + (to - from) * t; }, 1.2);
  ApplyShape(air, [](float t) { return std::sin(3.14159f * t) * (1 - 0.5f * t); });
  return air;
}

// The box drops onto the table: a whoosh down, then a padded cardboard thud.
AudioClip BoxFalls() {
  Samples sound = Swish(0.3, 900, 300, 101);
  Samples thud = Tone(Wave::Sine, 140, 55, 0.22);
  ApplyDecay(thud, 0.06);
  Samples knock = Noise(0.08, 103);
  LowPass(knock, 700);
  ApplyDecay(knock, 0.02);
  MixInto(thud, knock, 0, 0.5f);
  MixInto(sound, thud, 0.26, 1.4f);
  return FinishEffect("Cardbox_falling_down", std::move(sound), kSoft);
}

// A knuckle on cardboard: a short hollow tock.
AudioClip BoxTapped() {
  Samples tock = Tone(Wave::Triangle, 420, 300, 0.09);
  ApplyDecay(tock, 0.02);
  Samples rap = Noise(0.05, 107);
  Filter(
      rap, FilterKind::BandPass, [](float) { return 1200.0; }, 1.4);
  ApplyDecay(rap, 0.008);
  MixInto(tock, rap, 0, 0.4f);
  return FinishEffect("cardbox_clicked", std::move(tock), kQuiet);
}

// The lid flies off: a rising swish that ends in three bright bells.
AudioClip BoxOpens() {
  Samples sound = Swish(0.28, 500, 2600, 109);
  const int notes[] = {7, 11, 14};
  for (int i = 0; i < 3; ++i) MixInto(sound, Bell(NoteHertz(notes[i]), 0.4, 0.12), 0.18 + 0.07 * i, 0.45f);
  return FinishEffect("Cardbox_click_open", std::move(sound), kSoft);
}

// A card flicked over: a quick paper flap and a small tick as it lands.
AudioClip CardTurns() {
  Samples sound = Swish(0.12, 2400, 4800, 113);
  Samples tick = Tone(Wave::Triangle, 1800, 1400, 0.04);
  ApplyDecay(tick, 0.01);
  MixInto(sound, tick, 0.1, 0.5f);
  return FinishEffect("Card_click_turn", std::move(sound), kQuiet);
}

// The cards gathered up: two soft shuffles falling in pitch.
AudioClip CardsStashed() {
  Samples sound = Swish(0.18, 3000, 1400, 127);
  MixInto(sound, Swish(0.18, 2400, 900, 131), 0.12, 0.8f);
  return FinishEffect("Card_click_stash", std::move(sound), kQuiet);
}

// A card's level-up: a rising arpeggio of bells over a warm chord.
AudioClip CardUpgrade() {
  Samples sound;
  const int notes[] = {3, 7, 10, 15};
  for (int i = 0; i < 4; ++i) MixInto(sound, Bell(NoteHertz(notes[i]), 0.5, 0.18), 0.07 * i, 0.5f);
  Samples pad = Tone(Wave::Triangle, NoteHertz(-9), 0.6);
  MixInto(pad, Tone(Wave::Triangle, NoteHertz(-5), 0.6), 0, 0.7f);
  LowPass(pad, 1400);
  ApplyEnvelope(pad, {.attack = 0.04, .decay = 0.2, .sustain = 0.5f, .release = 0.25});
  MixInto(sound, pad, 0, 0.35f);
  return FinishEffect("card_upgrade", std::move(sound), kSoft);
}

// A card picked up to look at: a light upward chime of two notes.
AudioClip CardOpens() {
  Samples sound = Bell(NoteHertz(12), 0.25, 0.07);
  MixInto(sound, Bell(NoteHertz(19), 0.25, 0.07), 0.06, 0.8f);
  return FinishEffect("Card_click_open", std::move(sound), kQuiet);
}

// And put down again: the same two notes falling.
AudioClip CardCloses() {
  Samples sound = Bell(NoteHertz(19), 0.25, 0.07);
  MixInto(sound, Bell(NoteHertz(12), 0.25, 0.07), 0.06, 0.8f);
  return FinishEffect("Card_click_close", std::move(sound), kQuiet);
}

}  // namespace

TARNBURY_SOUND("Sounds/Cardbox_falling_down", BoxFalls);
TARNBURY_SOUND("Sounds/cardbox_clicked", BoxTapped);
TARNBURY_SOUND("Sounds/Cardbox_click_open", BoxOpens);
TARNBURY_SOUND("Sounds/Card_click_turn", CardTurns);
TARNBURY_SOUND("Sounds/Card_click_stash", CardsStashed);
TARNBURY_SOUND("Sounds/card_upgrade", CardUpgrade);
TARNBURY_SOUND("Sounds/Card_click_open", CardOpens);
TARNBURY_SOUND("Sounds/Card_click_close", CardCloses);

}  // namespace tarnbury
