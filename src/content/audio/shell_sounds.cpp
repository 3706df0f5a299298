// The interface's sound effects and the lot's music. Each effect is short and soft, with no click at either
// end, so that it can be heard a thousand times.
#include <cmath>

#include "engine/audio/sounds.h"
#include "engine/audio/synth.h"
#include "shell/sound_library.h"

namespace tarnbury {
namespace {

using namespace synth;

// Interface sounds sit under the lot's own: they confirm, they never announce.
constexpr float kQuiet = -12;
constexpr float kSoft = -9;

// A rounded wooden knock: a falling sine with a touch of filtered noise on top.
AudioClip ButtonClick() {
  constexpr double kLength = 0.07;
  Samples body = Tone(Wave::Sine, 900, 520, kLength);
  ApplyDecay(body, 0.018);
  Samples tick = Noise(kLength, 7);
  Filter(
      tick, FilterKind::BandPass, [](float) { return 2600.0; }, 1.4);
  ApplyDecay(tick, 0.005);
  MixInto(body, tick, 0, 0.35f);
  return FinishEffect("ui_button_click", std::move(body), kQuiet);
}

// Two notes rising a fifth, like a card lifted off the table.
Samples Glide(int fromNote, int toNote, double length) {
  Samples sound;
  const int notes[] = {fromNote, toNote};
  for (int i = 0; i < 2; ++i) {
    const double hertz = NoteHertz(notes[i]);
    Samples tone = Tone(Wave::Triangle, hertz, length);
    MixInto(tone, Tone(Wave::Sine, hertz * 2, length), 0, 0.2f);
    LowPass(tone, 3000);
    ApplyEnvelope(tone, {.attack = 0.004, .decay = 0.04, .sustain = 0.5f, .release = length * 0.6});
    MixInto(sound, tone, i * 0.055);
  }
  return sound;
}

AudioClip OpenPopup() { return FinishEffect("ui_open_popup", Glide(3, 10, 0.16), kQuiet); }

// The same two notes falling: the card laid down again.
AudioClip ClosePopup() {
  Samples swish = Noise(0.14, 41);
  Filter(
      swish, FilterKind::BandPass, [](float t) { return 2200 - 1400 * t; }, 1.2);
  ApplyShape(swish, [](float t) { return std::sin(3.14159f * t) * 0.5f; });
  Samples notes = Glide(10, 3, 0.14);
  MixInto(notes, swish, 0);
  return FinishEffect("ui_close_popup", std::move(notes), kQuiet);
}

// A glassy sparkle: three bell partials struck one after another, high and bright.
AudioClip GetDiamond() {
  Samples sound;
  const std::pair<int, double> strikes[] = {{19, 0.0}, {26, 0.06}, {31, 0.12}};
  for (const auto& [note, at] : strikes) {
    const double hertz = NoteHertz(note);
    Samples bell = Tone(Wave::Sine, hertz, 0.45);
    MixInto(bell, Tone(Wave::Sine, hertz * 2.76, 0.45), 0, 0.25f);
    MixInto(bell, Tone(Wave::Sine, hertz * 5.4, 0.45), 0, 0.08f);
    ApplyEnvelope(bell, {.attack = 0.002, .decay = 0.08, .sustain = 0.4f, .release = 0.3});
    MixInto(sound, bell, at, 0.8f);
  }
  return FinishEffect("get_diamond", std::move(sound), kSoft);
}

// One coin landing in the till: a short bright ping, lower than the diamond's.
AudioClip GetCoin() {
  const double hertz = NoteHertz(14);
  Samples ping = Tone(Wave::Sine, hertz, 0.2);
  MixInto(ping, Tone(Wave::Triangle, hertz * 2, 0.2), 0, 0.2f);
  MixInto(ping, Tone(Wave::Sine, hertz * 3.01, 0.2), 0, 0.1f);
  ApplyEnvelope(ping, {.attack = 0.002, .decay = 0.04, .sustain = 0.5f, .release = 0.14});
  return FinishEffect("get_coin", std::move(ping), kQuiet);
}

// The lot's music is the engine's calm loop of chords, bass and tune.
AudioClip LotMusic() {
  AudioClip music = sounds::MusicLoop();
  music.name = "Lot";
  return music;
}

}  // namespace

TARNBURY_SOUND("Sounds/ui_button_click", ButtonClick);
TARNBURY_SOUND("Sounds/ui_open_popup", OpenPopup);
TARNBURY_SOUND("Sounds/ui_close_popup", ClosePopup);
TARNBURY_SOUND("Sounds/get_diamond", GetDiamond);
TARNBURY_SOUND("Sounds/get_coin", GetCoin);
TARNBURY_SOUND("Music/Lot", LotMusic);

}  // namespace tarnbury
