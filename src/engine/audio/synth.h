// A small synthesizer for the game's sounds: oscillators, envelopes, noise, filters and mixing over mono
// sample buffers, and the finishing that keeps every sound free of clicks and clipping.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tarnbury::synth {

using Samples = std::vector<float>;

int SampleCount(double seconds, int rate = kSampleRate);

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, decay and release in seconds; sustain is a level from 0 to 1.
struct Adsr {
  double attack = 0.005;
  double decay = 0.05;
  float sustain = 0.7f;
  double release = 0.05;
};

// The wave's value at a phase counted in cycles.
float WaveAt(Wave wave, double phase);

// A tone whose pitch glides exponentially from `from` to `to` hertz over its length.
Samples Tone(Wave wave, double from, double to, double seconds, int rate = kSampleRate);
Samples Tone(Wave wave, double hertz, double seconds, int rate = kSampleRate);
// A tone whose pitch follows `hertz(t)`, t in seconds.
Samples Tone(Wave wave, const std::function<double(double)>& hertz, double seconds, int rate = kSampleRate);
// White noise, the same for the same seed.
Samples Noise(double seconds, std::uint32_t seed, int rate = kSampleRate);

// Shapes a note that is held for its whole buffer less the release, and silent at its end.
void ApplyEnvelope(Samples& samples, const Adsr& envelope, int rate = kSampleRate);
// Multiplies by exp(-t / seconds): a struck or plucked decay.
void ApplyDecay(Samples& samples, double seconds, int rate = kSampleRate);
// Multiplies by `gain(t)`, t from 0 to 1 over the buffer.
void ApplyShape(Samples& samples, const std::function<float(float)>& gain);

void LowPass(Samples& samples, double cutoff, int rate = kSampleRate);
void HighPass(Samples& samples, double cutoff, int rate = kSampleRate);
enum class FilterKind { LowPass, BandPass, HighPass };
// A resonant state-variable filter whose cutoff follows `cutoff(t)`, t from 0 to 1 over the buffer.
void Filter(Samples& samples, FilterKind kind, const std::function<double(float)>& cutoff, double q,
            int rate = kSampleRate);

// Adds `source` times `gain` into `target` from `at` seconds on, growing `target` as needed.
void MixInto(Samples& target, const Samples& source, double at, float gain = 1, int rate = kSampleRate);
// Folds what lies beyond `length` seconds back onto the start, so the buffer loops without a seam.
void FoldIntoLoop(Samples& samples, double length, int rate = kSampleRate);

// Short raised-cosine fades at both ends, so that a sound starts and ends at zero.
void FadeEdges(Samples& samples, double seconds = 0.004, int rate = kSampleRate);
// Scales so that the loudest sample reaches `decibels` below full scale.
void Normalise(Samples& samples, float decibels);
float Peak(const Samples& samples);

// The pitch of a note counted in semitones from A4 (440 Hz).
double NoteHertz(int semitonesFromA4);

// What every effect goes through last: fade the edges, then bring its peak to `decibels` (at most -1 dBFS).
AudioClip FinishEffect(std::string name, Samples samples, float decibels);

}  // namespace tarnbury::synth
