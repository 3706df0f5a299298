#include "engine/audio/sounds.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "engine/audio/synth.h"

namespace tarnbury::sounds {
namespace {

using namespace synth;

// Effects sit well under full scale: heard often, they should never startle.
constexpr float kSoftDecibels = -9;
constexpr float kEffectDecibels = -6;
constexpr float kMusicDecibels = -4;

Samples Sum(std::initializer_list<std::pair<Samples, float>> parts) {
  Samples mixed;
  for (const auto& [part, gain] : parts) MixInto(mixed, part, 0, gain);
  return mixed;
}

}  // namespace

AudioClip Tap() {
  constexpr double kLength = 0.05;
  Samples body = Tone(Wave::Sine, 1800, 1100, kLength);
  ApplyDecay(body, 0.012);
  Samples tick = Noise(kLength, 11);
  Filter(
      tick, FilterKind::BandPass, [](float) { return 3500.0; }, 1.2);
  ApplyDecay(tick, 0.004);
  return FinishEffect("tap", Sum({{body, 1.f}, {tick, 0.5f}}), kSoftDecibels);
}

AudioClip Coin() {
  // Two bright notes, the second ringing: B5 then E6.
  Samples sound;
  const std::pair<int, double> notes[] = {{14, 0.0}, {19, 0.07}};
  for (const auto& [note, at] : notes) {
    const double hertz = NoteHertz(note);
    const double length = at == 0 ? 0.09 : 0.38;
    Samples tone = Sum({{Tone(Wave::Sine, hertz, length), 1.f},
                        {Tone(Wave::Triangle, hertz * 2, length), 0.25f},
                        {Tone(Wave::Sine, hertz * 3, length), 0.12f}});
    ApplyEnvelope(tone, {.attack = 0.002, .decay = 0.05, .sustain = 0.6f, .release = length * 0.7});
    MixInto(sound, tone, at);
  }
  return FinishEffect("coin", std::move(sound), kEffectDecibels);
}

AudioClip Whoosh() {
  constexpr double kLength = 0.45;
  Samples air = Noise(kLength, 23);
  Filter(
      air, FilterKind::BandPass, [](float t) { return 300 + 2400 * std::sin(3.14159f * t); }, 1.5);
  ApplyShape(air, [](float t) { return std::pow(std::sin(3.14159f * t), 2.f); });
  return FinishEffect("whoosh", std::move(air), kSoftDecibels);
}

AudioClip CarHorn() {
  // Two reeds a major third apart, softened: a friendly toot, not a blare.
  constexpr double kLength = 0.42;
  Samples horn = Sum({{Tone(Wave::Square, 415, kLength), 1.f},
                      {Tone(Wave::Square, 523, kLength), 0.8f},
                      {Tone(Wave::Saw, 208, kLength), 0.3f}});
  LowPass(horn, 1600);
  LowPass(horn, 2400);
  ApplyEnvelope(horn, {.attack = 0.015, .decay = 0.06, .sustain = 0.8f, .release = 0.08});
  return FinishEffect("car_horn", std::move(horn), kEffectDecibels);
}

AudioClip EngineHum() {
  constexpr double kLength = 1.2;
  // Firing pulses near 20 Hz shake a low drone that rises a little, as an engine pulling away.
  Samples drone = Sum({{Tone(
                            Wave::Saw, [](double t) { return 52 + 10 * t; }, kLength),
                        1.f},
                       {Tone(
                            Wave::Square, [](double t) { return 26 + 5 * t; }, kLength),
                        0.4f}});
  LowPass(drone, 320);
  LowPass(drone, 500);
  Samples rumble = Noise(kLength, 5);
  LowPass(rumble, 180);
  MixInto(drone, rumble, 0, 0.6f);
  for (std::size_t i = 0; i < drone.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    drone[i] *= static_cast<float>(0.75 + 0.25 * std::sin(2 * 3.14159265 * 19 * t));
  }
  ApplyEnvelope(drone, {.attack = 0.15, .decay = 0.1, .sustain = 0.9f, .release = 0.35});
  return FinishEffect("engine_hum", std::move(drone), kSoftDecibels);
}

AudioClip Pop() {
  constexpr double kLength = 0.12;
  Samples pop = Tone(Wave::Sine, 950, 240, kLength);
  ApplyEnvelope(pop, {.attack = 0.002, .decay = 0.03, .sustain = 0.4f, .release = 0.07});
  Samples puff = Noise(0.02, 31);
  LowPass(puff, 2000);
  ApplyDecay(puff, 0.005);
  MixInto(pop, puff, 0, 0.3f);
  return FinishEffect("pop", std::move(pop), kEffectDecibels);
}

AudioClip MusicLoop() {
  // 24 bars at 90 beats a minute: 64 seconds of chords, bass, a tune and a soft shaker.
  constexpr double kBeat = 60.0 / 90;
  constexpr double kBar = 4 * kBeat;
  constexpr int kBars = 24;
  constexpr double kLength = kBars * kBar;
  // Chords as semitones from A4: C, Am, F, G, Em and Dm, each a triad voiced around middle C.
  struct Chord {
    int root;  // the bass note, in the octave below the pad
    std::array<int, 3> pad;
  };
  constexpr Chord kC{-21, {-9, -5, -2}}, kAm{-24, {-12, -9, -5}}, kF{-28, {-16, -12, -9}},
      kG{-26, {-14, -10, -7}}, kEm{-29, {-17, -14, -10}}, kDm{-31, {-19, -16, -12}};
  const std::array<Chord, kBars> progression = {kC, kAm, kF, kG,  kC, kAm, kDm, kG,  kF, kG,  kEm, kAm,
                                                kF, kG,  kC, kAm, kF, kG,  kEm, kAm, kC, kAm, kF,  kG};
  // The tune walks the major pentatonic of C, in the octave above the pad.
  constexpr std::array<int, 10> kScale = {3, 5, 7, 10, 12, 15, 17, 19, 22, 24};
  // Each bar's rhythm: note lengths in beats.
  const std::vector<std::vector<double>> rhythms = {
      {1, 1, 2}, {1.5, 0.5, 1, 1}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {3, 1}};

  Samples music;
  std::mt19937 random(1987);
  int step = 4;
  for (int bar = 0; bar < kBars; ++bar) {
    const double start = bar * kBar;
    const Chord& chord = progression[bar];
    for (int note : chord.pad) {
      const double hertz = NoteHertz(note);
      Samples pad = Sum({{Tone(Wave::Triangle, hertz, kBar + 0.6), 1.f},
                         {Tone(Wave::Sine, hertz * 1.003, kBar + 0.6), 0.6f}});
      LowPass(pad, 1400);
      ApplyEnvelope(pad, {.attack = 0.35, .decay = 0.6, .sustain = 0.7f, .release = 0.9});
      MixInto(music, pad, start, 0.16f);
    }
    for (int beat : {0, 2}) {
      const double hertz = NoteHertz(chord.root + (beat == 2 && bar % 2 == 1 ? 7 : 0));
      Samples bass = Sum({{Tone(Wave::Sine, hertz, kBeat * 1.8), 1.f},
                          {Tone(Wave::Triangle, hertz * 2, kBeat * 1.8), 0.2f}});
      ApplyEnvelope(bass, {.attack = 0.01, .decay = 0.25, .sustain = 0.55f, .release = 0.3});
      MixInto(music, bass, start + beat * kBeat, 0.42f);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      Samples shaker = Noise(0.06, 100 + eighth);
      HighPass(shaker, 6000);
      ApplyDecay(shaker, eighth % 2 == 0 ? 0.018 : 0.01);
      MixInto(music, shaker, start + eighth * kBeat / 2, eighth % 2 == 0 ? 0.05f : 0.03f);
    }
    // The tune rests every fourth bar, which lets the chords breathe.
    if (bar % 4 == 3) continue;
    double at = start;
    for (double beats : rhythms[random() % rhythms.size()]) {
      step = std::clamp(step + static_cast<int>(random() % 5) - 2, 0, static_cast<int>(kScale.size()) - 1);
      const double hertz = NoteHertz(kScale[step]);
      const double length = beats * kBeat;
      Samples tune =
          Sum({{Tone(
                    Wave::Sine, [=](double t) { return hertz * (1 + 0.003 * std::sin(2 * 3.14159 * 5 * t)); },
                    length + 0.25),
                1.f},
               {Tone(Wave::Sine, hertz * 2, length + 0.25), 0.15f}});
      ApplyEnvelope(tune, {.attack = 0.02, .decay = 0.2, .sustain = 0.6f, .release = 0.3});
      MixInto(music, tune, at, 0.24f);
      // A soft echo a beat later.
      MixInto(music, tune, at + kBeat * 0.75, 0.07f);
      at += length;
    }
  }
  // The tails of the last bar ring on into the first, so the loop has no seam.
  FoldIntoLoop(music, kLength);
  Normalise(music, kMusicDecibels);
  return AudioClip{"music", std::move(music)};
}

std::span<const NamedSound> Effects() {
  static constexpr NamedSound kEffects[] = {
      {"tap", Tap}, {"coin", Coin}, {"whoosh", Whoosh}, {"car_horn", CarHorn}, {"engine_hum", EngineHum},
      {"pop", Pop}};
  return kEffects;
}

std::shared_ptr<const AudioClip> Effect(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
  std::lock_guard lock(mutex);
  if (const auto found = made.find(name); found != made.end()) return found->second;
  const auto effect = std::ranges::find(Effects(), name, &NamedSound::name);
  if (effect == Effects().end()) return nullptr;
  auto clip = std::make_shared<const AudioClip>(effect->make());
  made.emplace(std::string(name), clip);
  return clip;
}

std::shared_ptr<const AudioClip> Music() {
  static const std::shared_ptr<const AudioClip> music = std::make_shared<const AudioClip>(MusicLoop());
  return music;
}

}  // namespace tarnbury::sounds
