/*
 * Fixes the generator's exact output for a seed, then checks the ranges, evenness and end points
 * of the draws built on it. Seeds are constant, so even the statistical tests give the same result
 * on each run. Two helpers run the output step backwards to build a state whose next draw is the
 * largest possible, which random sampling would practically never hit.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <set>

namespace tarnbury {
namespace {

// The inverse of an odd number modulo 2^64.
std::uint64_t Inverse(std::uint64_t a) {
  // An odd number is its own inverse modulo 8, so the start has three correct bits. Each round
  // doubles them: 6, 12, 24, 48, 96, and the sixth is spare.
  std::uint64_t x = a;
  for (int i = 0; i < 6; ++i) x *= 2 - a * x;
  return x;
}

// A generator whose next 64 bits are all ones: the largest draw there is.
Random AtTopDraw() {
  // The output is s1 * 5, rotated left by 7, times 9. This undoes it from the back: divide by 9,
  // rotate right by 7, divide by 5.
  const std::uint64_t beforeScramble = Inverse(9) * ~0ull;
  const std::uint64_t s1 = ((beforeScramble >> 7) | (beforeScramble << 57)) * Inverse(5);
  Random random;
  random.SetState({1, s1, 2, 3});
  return random;
}

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
  Random random(42);
  for (std::uint64_t expected : {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull}) {
    EXPECT_EQ(random.Next(), expected);
  }
  random.Seed(42);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random.Range(0, 100));
  // The same draws scaled down: 0x1578... is about 0.084 of 2^64, which gives 8 out of 100.
  EXPECT_EQ(draws, (std::vector<int>{8, 37, 68, 92, 99, 76, 71, 85}));
}

TEST(Random, IntegerDrawsLeaveOutTheMaximum) {
  struct Case {
    int min, max;
    std::set<int> all;
  };
  // The first bound can be drawn and the second cannot, even when they are reversed: 5 to 1 yields
  // 5, 4, 3 and 2. Equal bounds return that value.
  const Case cases[] = {{0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 5, {5}}, {5, 1, {2, 3, 4, 5}}};
  Random random(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(random.Range(c.min, c.max));
    EXPECT_EQ(seen, c.all) << c.min << ".." << c.max;
  }
  // The width of this range does not fit in an int.
  for (int i = 0; i < 100; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, IntegerDrawsAreEven) {
  Random random(3);
  std::array<int, 10> counts{};
  constexpr int kDraws = 100'000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 10)];
  for (int count : counts) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

TEST(Random, FloatDrawsReachBothEnds) {
  Random top = AtTopDraw();
  EXPECT_EQ(top.Value(), 1.f);
  // A draw moves the state on, so the top state has to be built again.
  top = AtTopDraw();
  EXPECT_EQ(top.Range(0.1f, 0.7f), 0.7f);
  top = AtTopDraw();
  EXPECT_EQ(top.Range(0.7f, 0.1f), 0.1f);

  Random random(11);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 10'000; ++i) {
    const float v = random.Range(-1.f, 3.f);
    ASSERT_GE(v, -1.f);
    ASSERT_LE(v, 3.f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, -0.99f);
  EXPECT_GT(highest, 2.99f);
}

TEST(Random, StateRestoresTheSequence) {
  Random random(5);
  random.Next();
  const Random::State saved = random.state();
  // Replayed below in the same order, since both kinds of draw use up the one sequence.
  const float first = random.Value();
  const int second = random.Range(0, 1000);
  random.Seed(99);
  random.SetState(saved);
  EXPECT_EQ(random.Value(), first);
  EXPECT_EQ(random.Range(0, 1000), second);

  random.SetState({});
  EXPECT_EQ(random.Next(), Random(0).Next()) << "an all-zero state would only give zeros";
}

TEST(Random, PointsLieInAndOnTheUnitShapes) {
  Random random(8);
  Vec3 sum{};
  for (int i = 0; i < 2000; ++i) {
    EXPECT_LE(glm::length(random.InsideUnitCircle()), 1.f);
    EXPECT_LE(glm::length(random.InsideUnitSphere()), 1.f);
    const Vec3 on = random.OnUnitSphere();
    EXPECT_NEAR(glm::length(on), 1.f, 1e-5);
    sum += on;
  }
  // The mean of 2000 even directions has a length near 1/sqrt(2000), about 0.02.
  EXPECT_LT(glm::length(sum / 2000.f), 0.1f) << "no direction is favoured";
}

}  // namespace
}  // namespace tarnbury
