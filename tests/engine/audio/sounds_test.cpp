/*
 * Renders the built-in effects and the music loop and measures their raw samples: length, peak,
 * ends and wrap-around. The last test runs two synth helpers over constant signals, so that the
 * expected values can be worked out by hand.
 */
#include "engine/audio/sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/synth.h"

namespace tarnbury {
namespace {

// -1 dBFS: nothing the game makes comes closer to full scale.
constexpr float kCeiling = 0.891f;

TEST(Sounds, EffectsAreWholeAndNeverClip) {
  const std::map<std::string_view, double> lengths = {{"tap", 0.05},       {"coin", 0.45},
                                                      {"whoosh", 0.45},    {"car_horn", 0.42},
                                                      {"engine_hum", 1.2}, {"pop", 0.12}};
  // Catches a missing effect; one that the table does not know makes at() throw below.
  ASSERT_EQ(sounds::Effects().size(), lengths.size());
  for (const sounds::NamedSound& sound : sounds::Effects()) {
    SCOPED_TRACE(std::string(sound.name));
    const AudioClip clip = sound.make();
    EXPECT_EQ(clip.name, sound.name);
    // One sample of leeway, because a length is rounded to whole samples.
    EXPECT_NEAR(clip.length(), lengths.at(sound.name), 1.0 / kSampleRate);
    // Stops here on an empty clip, for which front() and back() would be undefined.
    ASSERT_GT(clip.samples.size(), 2u);
    // Starting or stopping anywhere but at zero is a click.
    EXPECT_EQ(clip.samples.front(), 0);
    EXPECT_EQ(clip.samples.back(), 0);
    // Needs its own check: comparisons with NaN are false, so a peak search can pass over it.
    EXPECT_TRUE(std::ranges::none_of(clip.samples, [](float s) { return std::isnan(s); }));
    const float peak = synth::Peak(clip.samples);
    EXPECT_LE(peak, kCeiling);
    EXPECT_GT(peak, 0.1f) << "too quiet to hear";
  }
}

TEST(Sounds, MusicLoopsForOverAMinuteWithoutASeam) {
  const AudioClip music = sounds::MusicLoop();
  EXPECT_GE(music.length(), 60);
  EXPECT_LE(synth::Peak(music.samples), kCeiling);
  // The jump from the last sample back to the first is no bigger than the steps the music takes anyway.
  float largestStep = 0;
  for (std::size_t i = 1; i < music.samples.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
  }
  EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestStep);
  // No stretch of it falls silent.
  constexpr std::size_t kWindow = 4 * kSampleRate;
  // Windows do not overlap, and a tail shorter than four seconds is not measured.
  for (std::size_t start = 0; start + kWindow <= music.samples.size(); start += kWindow) {
    double energy = 0;
    for (std::size_t i = start; i < start + kWindow; ++i) energy += music.samples[i] * music.samples[i];
    EXPECT_GT(std::sqrt(energy / kWindow), 0.02) << "silent near " << start / kSampleRate << " s";
  }
}

TEST(Synth, EnvelopeAndLoopFoldKeepTheirShape) {
  synth::Samples held(synth::SampleCount(1), 1.f);
  // The level reaches 1 at 0.1 s, falls to 0.5 by 0.2 s, holds until 0.8 s and ends at 0. At 0.9 s
  // half the release is over, leaving 0.25.
  synth::ApplyEnvelope(held, {.attack = 0.1, .decay = 0.1, .sustain = 0.5f, .release = 0.2});
  EXPECT_NEAR(held[synth::SampleCount(0.1)], 1, 1e-3);
  EXPECT_NEAR(held[synth::SampleCount(0.5)], 0.5, 1e-3);
  EXPECT_NEAR(held[synth::SampleCount(0.9)], 0.25, 1e-2);
  EXPECT_EQ(held.back(), 0);

  synth::Samples ringing(150, 1.f);
  // The 50 samples beyond the loop of 100 are added to its start, so 0 to 49 become 1 + 1 = 2 and
  // the rest stay 1.
  synth::FoldIntoLoop(ringing, 100.0 / kSampleRate);
  ASSERT_EQ(ringing.size(), 100u);
  EXPECT_EQ(ringing[49], 2);
  EXPECT_EQ(ringing[50], 1);
}

}  // namespace
}  // namespace tarnbury
