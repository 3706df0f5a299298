/*
 * Pins the easing curves down by number through two forms of Evaluate: one maps progress to a
 * fraction of the change, the other takes time, start, change and duration. A table of worked
 * points fixes the shapes, and the second form is then held to the first by scaling. Exact end
 * values, Punch's return to zero and the fallback for unknown numbers have cases of their own.
 */
#include "engine/motion/ease.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

struct EaseCase {
  Ease ease;
  float progress;
  // A fraction of the change, not clamped to 0..1: BackIn at 0.5 gives about -0.088 and BackOut
  // about 1.088.
  float expected;
};

// Worked out by hand from each curve's formula at points that give round numbers.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::QuadIn, 0.5f, 0.25f},
    {Ease::QuadOut, 0.5f, 0.75f},
    {Ease::QuadInOut, 0.25f, 0.125f},
    {Ease::QuadInOut, 0.75f, 0.875f},
    {Ease::CubicIn, 0.5f, 0.125f},
    {Ease::CubicOut, 0.5f, 0.875f},
    {Ease::CubicInOut, 0.25f, 0.0625f},
    {Ease::QuartIn, 0.5f, 0.0625f},
    {Ease::QuartOut, 0.5f, 0.9375f},
    {Ease::QuartInOut, 0.75f, 0.96875f},
    {Ease::QuintIn, 0.5f, 0.03125f},
    {Ease::QuintOut, 0.5f, 0.96875f},
    {Ease::QuintInOut, 0.25f, 0.015625f},
    {Ease::SineIn, 0.5f, 0.2928932f},
    {Ease::SineOut, 0.5f, 0.7071068f},
    {Ease::SineInOut, 0.25f, 0.1464466f},
    {Ease::ExpoIn, 0.5f, 0.03125f},
    {Ease::ExpoOut, 0.5f, 0.96875f},
    {Ease::ExpoInOut, 0.25f, 0.015625f},
    {Ease::ExpoInOut, 0.75f, 0.984375f},
    {Ease::CircIn, 0.5f, 0.1339746f},
    {Ease::CircOut, 0.5f, 0.8660254f},
    {Ease::CircInOut, 0.25f, 0.0669873f},
    // Back dips below the start and overshoots the end.
    {Ease::BackIn, 0.5f, -0.0876975f},
    {Ease::BackOut, 0.5f, 1.0876975f},
    {Ease::BackInOut, 0.25f, -0.0996818f},
    {Ease::BounceOut, 0.2f, 0.3025f},
    {Ease::BounceOut, 0.5f, 0.765625f},
    {Ease::BounceIn, 0.5f, 0.234375f},
    {Ease::BounceInOut, 0.25f, 0.1171875f},
    {Ease::BounceInOut, 0.75f, 0.8828125f},
    // At a break the bounce takes the next parabola, which touches 1 there.
    {Ease::BounceOut, 1 / 2.75f, 1.0f},
    {Ease::ElasticIn, 0.5f, -0.015625f},
    {Ease::ElasticOut, 0.5f, 1.015625f},
    {Ease::ElasticInOut, 0.25f, 0.0119694f},
    {Ease::Punch, 0.5f, -0.0270633f},
};

TEST(Ease, MatchesHandWorkedValues) {
  for (const EaseCase& c : kCases) {
    // The sine, circle and back rows are rounded to seven decimals, so the match has to be near
    // rather than exact.
    EXPECT_NEAR(Evaluate(c.ease, c.progress), c.expected, 2e-6f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.progress;
  }
}

TEST(Ease, EveryCurveButPunchRunsFromStartToEndOverAnyDuration) {
  // A start other than 0 and a negative change show up a curve that mishandles either: the motion
  // runs from 2 down to -3.
  constexpr float start = 2, change = -5, duration = 4;
  for (int number = 0; number < kEaseCount; ++number) {
    const Ease ease = static_cast<Ease>(number);
    // Punch is 0 at both ends whatever the start, so it would fail the checks against start and
    // start + change.
    if (ease == Ease::Punch) continue;
    EXPECT_NEAR(Evaluate(ease, 0, start, change, duration), start, 1e-5f) << number;
    EXPECT_NEAR(Evaluate(ease, duration, start, change, duration), start + change, 1e-5f) << number;
    // The same curve, scaled: half way through a 4 s motion is half way through a 1 s one.
    EXPECT_NEAR(Evaluate(ease, duration / 2, start, change, duration), start + change * Evaluate(ease, 0.5f),
                1e-5f)
        << number;
  }
}

TEST(Ease, CurvesWithEndTestsHitTheirEndsExactly) {
  for (Ease ease : {Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut, Ease::ElasticIn, Ease::ElasticOut,
                    Ease::ElasticInOut}) {
    // A bare 2^(-10t) still has about 0.001 left at t = 1, so exact results of 3 and 3 + 7 = 10
    // need the ends handled apart from the formula.
    EXPECT_EQ(Evaluate(ease, 0, 3, 7, 2), 3) << static_cast<int>(ease);
    EXPECT_EQ(Evaluate(ease, 2, 3, 7, 2), 10) << static_cast<int>(ease);
  }
}

TEST(Ease, PunchIsAnOffsetThatEndsWhereItBegan) {
  // The start of 5 is not added in: the result is 0, and the caller adds it to its own base.
  EXPECT_EQ(Evaluate(Ease::Punch, 0, 5, 1, 1), 0);
  EXPECT_EQ(Evaluate(Ease::Punch, 1, 5, 1, 1), 0);
  // 2^-0.5 * sin(pi / 3)
  EXPECT_NEAR(Evaluate(Ease::Punch, 0.05f, 5, 1, 1), 0.6123724f, 1e-5);
}

TEST(Ease, UnknownNumbersAreLinear) {
  EXPECT_EQ(EaseFromNumber(32), Ease::Linear);
  EXPECT_EQ(EaseFromNumber(-1), Ease::Linear);
  EXPECT_EQ(EaseFromNumber(21), Ease::ExpoOut);
  // The cast goes round EaseFromNumber, so Evaluate needs a fallback of its own: linear gives 0 +
  // 4 * 1 / 2 = 2.
  EXPECT_EQ(Evaluate(static_cast<Ease>(99), 1, 0, 4, 2), 2);
}

}  // namespace
}  // namespace tarnbury
