/*
 * Builds sounds as plain float buffers: Tone and Noise create them, envelopes and filters reshape
 * them in place, and MixInto layers them. Sums may pass beyond -1 and 1 along the way, since
 * nothing clips here; Normalise scales the finished buffer back into range. Filters start from
 * zero state on each call, so a sound has to be filtered as one whole buffer rather than in
 * pieces.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace tarnbury::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Effects never come closer to full scale than this.
constexpr float kLoudestDecibels = -1;

}  // namespace

int SampleCount(double seconds, int rate) {
  return std::max(0, static_cast<int>(std::lround(seconds * rate)));
}

float WaveAt(Wave wave, double phase) {
  // Keeps only the fraction of a cycle, from 0 up to 1, also for negative phases: -0.25 becomes
  // 0.75.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Triangle:
      // Rises from -1 at the start of the cycle to 1 halfway, then falls back; a quarter in, it is
      // 0.
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Square:
      return p < 0.5 ? 1.f : -1.f;
    case Wave::Saw:
      return static_cast<float>(2 * p - 1);
  }
  return 0;
}

Samples Tone(Wave wave, const std::function<double(double)>& hertz, double seconds, int rate) {
  Samples samples(SampleCount(seconds, rate));
  double phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = WaveAt(wave, phase);
    // Adding up the phase step by step keeps the wave continuous while the pitch moves; computing
    // it as pitch times time would make it jump.
    phase += hertz(static_cast<double>(i) / rate) / rate;
  }
  return samples;
}

Samples Tone(Wave wave, double from, double to, double seconds, int rate) {
  const double ratio = to / from;
  // Equal times give equal pitch ratios: from 1800 to 1100 Hz, the midpoint is about 1407 Hz, not
  // 1450. Both pitches must be above zero.
  return Tone(
      wave, [=](double t) { return from * std::pow(ratio, t / seconds); }, seconds, rate);
}

Samples Tone(Wave wave, double hertz, double seconds, int rate) {
  return Tone(
      wave, [=](double) { return hertz; }, seconds, rate);
}

Samples Noise(double seconds, std::uint32_t seed, int rate) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-1, 1);
  Samples samples(SampleCount(seconds, rate));
  for (float& sample : samples) sample = value(random);
  return samples;
}

void ApplyEnvelope(Samples& samples, const Adsr& envelope, int rate) {
  const double length = static_cast<double>(samples.size()) / rate;
  const double releaseStart = std::max(0.0, length - envelope.release);
  // The level reached when the release begins, so that a short note releases from where it got to.
  auto held = [&](double t) -> double {
    if (t < envelope.attack) return t / envelope.attack;
    if (t < envelope.attack + envelope.decay)
      return 1 - (1 - envelope.sustain) * (t - envelope.attack) / envelope.decay;
    return envelope.sustain;
  };
  // With attack 0.002, decay 0.05, sustain 0.6 and release 0.063, a note of 0.09 s starts its
  // release at 0.027 s, halfway through the decay, and so fades from 0.8.
  const double releaseFrom = held(releaseStart);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double level = held(t);
    if (t >= releaseStart) {
      const double r = envelope.release > 0 ? (t - releaseStart) / envelope.release : 1;
      level = releaseFrom * std::max(0.0, 1 - r);
    }
    samples[i] *= static_cast<float>(level);
  }
  // The last sample lies one step before the release ends, so its level is not yet quite zero.
  if (!samples.empty()) samples.back() = 0;
}

void ApplyDecay(Samples& samples, double seconds, int rate) {
  // One multiplication per sample replaces an exp call: after `seconds` the level has fallen to
  // 1/e, about 0.37. `seconds` must be above zero.
  const double factor = std::exp(-1.0 / (seconds * rate));
  double level = 1;
  for (float& sample : samples) {
    sample *= static_cast<float>(level);
    level *= factor;
  }
}

void ApplyShape(Samples& samples, const std::function<float(float)>& gain) {
  // Dividing by the last index makes t reach exactly 1; the fallback of 1 avoids dividing by zero
  // for a single sample.
  const float last = samples.size() > 1 ? static_cast<float>(samples.size() - 1) : 1.f;
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= gain(static_cast<float>(i) / last);
}

void LowPass(Samples& samples, double cutoff, int rate) {
  // The share of the gap to the input that is closed at each sample: a 320 Hz cutoff at 44100 Hz
  // gives about 0.045.
  const float a = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / rate));
  float state = 0;
  for (float& sample : samples) sample = state += a * (sample - state);
}

void HighPass(Samples& samples, double cutoff, int rate) {
  const float a = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / rate));
  float low = 0;
  for (float& sample : samples) {
    low += a * (sample - low);
    // What the low-pass has followed is taken away, leaving the fast changes.
    sample -= low;
  }
}

void Filter(Samples& samples, FilterKind kind, const std::function<double(float)>& cutoff, double q,
            int rate) {
  // The trapezoidal state-variable form stays stable while its cutoff moves.
  double ic1 = 0, ic2 = 0;
  // Damping: a higher q gives less of it and a sharper resonance. q must not be zero.
  const double k = 1 / q;
  const float last = samples.size() > 1 ? static_cast<float>(samples.size() - 1) : 1.f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The tangent below grows without bound at half the sample rate, so the cutoff stops at 0.45
    // of it, 19845 Hz at 44100.
    const double fc = std::clamp(cutoff(static_cast<float>(i) / last), 10.0, rate * 0.45);
    const double g = std::tan(std::numbers::pi * fc / rate);
    const double a1 = 1 / (1 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = samples[i] - ic2;
    const double band = a1 * ic1 + a2 * v3;
    const double low = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * band - ic1;
    ic2 = 2 * low - ic2;
    const double out = kind == FilterKind::LowPass    ? low
                       : kind == FilterKind::BandPass ? band
                                                      : samples[i] - k * band - low;
    samples[i] = static_cast<float>(out);
  }
}

void MixInto(Samples& target, const Samples& source, double at, float gain, int rate) {
  // A negative start time counts as 0, because SampleCount never returns less.
  const std::size_t start = SampleCount(at, rate);
  if (target.size() < start + source.size()) target.resize(start + source.size());
  for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

void FoldIntoLoop(Samples& samples, double length, int rate) {
  const std::size_t loop = SampleCount(length, rate);
  if (loop == 0) return;
  if (samples.size() < loop) samples.resize(loop);
  // The modulo wraps a tail longer than the loop more than once: with a loop of 4, sample 9 lands
  // on 1. Writes stay below `loop` and reads at or above it, so no sum is folded twice.
  for (std::size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
  samples.resize(loop);
}

void FadeEdges(Samples& samples, double seconds, int rate) {
  // At most half the buffer, so the two fades never overlap in a very short sound.
  const std::size_t fade = std::min<std::size_t>(SampleCount(seconds, rate), samples.size() / 2);
  for (std::size_t i = 0; i < fade; ++i) {
    const float gain = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fade));
    samples[i] *= gain;
    samples[samples.size() - 1 - i] *= gain;
  }
}

float Peak(const Samples& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void Normalise(Samples& samples, float decibels) {
  const float peak = Peak(samples);
  // Silence has no peak to scale by, and stays as it is.
  if (peak <= 0) return;
  // For -6 decibels the target is about 0.5, so a peak of 0.25 gives a gain of about 2.
  const float gain = std::pow(10.f, decibels / 20) / peak;
  for (float& sample : samples) sample *= gain;
}

// Twelve semitones double the pitch: 3 gives about 523 Hz, -12 gives 220.
double NoteHertz(int semitonesFromA4) { return 440 * std::pow(2.0, semitonesFromA4 / 12.0); }

AudioClip FinishEffect(std::string name, Samples samples, float decibels) {
  // Fading can lower the peak, so it comes before the scaling.
  FadeEdges(samples);
  Normalise(samples, std::min(decibels, kLoudestDecibels));
  return AudioClip{std::move(name), std::move(samples)};
}

}  // namespace tarnbury::synth
