/*
 * Checks the rounding, angle and smoothing arithmetic of ZorMath, then the chance-driven picks of
 * ZorRandom and WeightRandom. The ZorRandom tests seed the shared GameRandom() before they draw,
 * so their counts repeat from run to run. Empty or unusable lists are fed in as well, and must be
 * answered with -1, an empty optional or an empty list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/base/log.h"
#include "util/zor_math.h"
#include "util/zor_random.h"

namespace tarnbury {
namespace {

TEST(ZorMathTest, RoundingAnglesAndInterpolation) {
  struct Case {
    double got, want;
  };
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. LerpAngle takes the short
  // way round but does not wrap its result: 350 plus half of the 20 degrees to 10 gives 360, not
  // 0.
  const Case cases[] = {
      {ZorMath::Round(2.5), 2},
      {ZorMath::Round(3.5), 4},
      {ZorMath::Round(-2.5), -2},
      {ZorMath::Round(2.4), 2},
      {ZorMath::Round(-0.6), -1},
      {double(ZorMath::RoundToLong(-3.5)), -4},
      {ZorMath::Repeat(-1, 360), 359},
      {ZorMath::DeltaAngle(350, 10), 20},
      {ZorMath::LerpAngle(350, 10, 0.5), 360},
      {ZorMath::PingPong(3, 2), 1},
      {ZorMath::InverseLerp(4, 4, 9), 0},
      {ZorMath::Sign(0), 1},
      {ZorMath::Min(std::span<const double>{}), 0},
      {double(ZorMath::Max(std::span<const int>{})), 0},
      {ZorMath::MoveTowardsAngle(350, 10, 5), 355},
      {ZorMath::Gamma(-0.5, 1, 2), -0.25},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
  EXPECT_TRUE(ZorMath::Approximately(1, 1.0000009));
  EXPECT_FALSE(ZorMath::Approximately(1, 1.000002));
  EXPECT_TRUE(ZorMath::Approximately(0, 0));
}

TEST(ZorMathTest, SmoothDampNeverPassesItsTargetAndAZeroStepGivesNoNaN) {
  double velocity = 0, value = 0;
  for (int i = 0; i < 200; ++i) {
    // The velocity is carried from call to call by reference, so it has to live outside the loop.
    value = ZorMath::SmoothDamp(value, 10, velocity, 0, ZorMath::Infinity, 1.0 / 30);
    ASSERT_LE(value, 10);
  }
  EXPECT_EQ(value, 10);
  velocity = 0;
  // With a step of 0, a velocity worked out as distance over time would be 0 / 0.
  value = ZorMath::SmoothDamp(10, 10, velocity, 0.3, ZorMath::Infinity, 0);
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(std::isnan(velocity));
}

TEST(ZorRandomTest, RollsFollowTheirChances) {
  GameRandom().Seed(7);
  std::vector<float> chances{1, 0, 3};
  std::map<int, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[ZorRandom::Roll(chances)];
  EXPECT_EQ(counts[1], 0);
  // The weights sum to 4, so index 0 is due 4000 * 1 / 4 = 1000 times; 120 is over four standard
  // deviations of about 27.
  EXPECT_NEAR(counts[0], 1000, 120);
  std::vector<float> none{0, 0};
  EXPECT_EQ(ZorRandom::Roll(none), -1);
  EXPECT_EQ(ZorRandom::Roll({}), -1);
  std::vector<float> once{0, 2};
  // The flag makes Roll zero the drawn entry in the caller's list, so no chance is left for the
  // next roll.
  EXPECT_EQ(ZorRandom::Roll(once, true), 1);
  EXPECT_EQ(once[1], 0);
  EXPECT_EQ(ZorRandom::Roll(once), -1);
}

TEST(ZorRandomTest, RangesPicksAndShuffles) {
  GameRandom().Seed(3);
  std::set<int> near;
  for (int i = 0; i < 200; ++i) near.insert(ZorRandom::Near(2, 5));
  EXPECT_EQ(near, (std::set<int>{3, 4, 5, 6, 7}));

  std::vector<int> empty;
  EXPECT_EQ(ZorRandom::Pick(empty), std::nullopt);
  std::vector<int> one{9};
  EXPECT_EQ(ZorRandom::Pick(one), 9);
  EXPECT_TRUE(one.empty());

  // Every order of three values comes up, about equally often.
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 6000; ++i) ++orders[ZorRandom::Perm(0, 3)];
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);
  // The upper bound is exclusive, so equal bounds leave no values.
  EXPECT_TRUE(ZorRandom::Perm(4, 4).empty());

  // A seed gives the same draws again.
  GameRandom().Seed(11);
  const auto first = ZorRandom::Perm(0, 20);
  GameRandom().Seed(11);
  EXPECT_EQ(ZorRandom::Perm(0, 20), first);
}

TEST(WeightRandomTest, HeavierItemsComeFirstAndBadListsGiveNone) {
  const std::vector<std::string> cars{"van", "coupe"};
  const std::vector<int> weights{0, 5};
  WeightRandom<std::string> pick(&cars, &weights);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pick.GetData(), "coupe");
  // A weight of 0 keeps van out of single picks, yet it still fills a longer list behind coupe.
  EXPECT_EQ(pick.GetDatas(2), (std::vector<std::string>{"coupe", "van"}));
  EXPECT_EQ(pick.GetDatas(5).size(), 2u);

  LogCapture log;
  const std::vector<int> three{1, 2, 3};
  WeightRandom<std::string> mismatched(&cars, &three);
  EXPECT_EQ(log.Count(LogLevel::Error, "must has same count"), 1);
  EXPECT_EQ(mismatched.GetData(), std::nullopt);
  WeightRandom<std::string> absent(nullptr, &weights);
  EXPECT_EQ(log.Count(LogLevel::Error, "datas or widgets is null"), 1);
  const std::vector<std::string> noCars;
  const std::vector<int> noWeights;
  EXPECT_EQ(WeightRandom<std::string>(&noCars, &noWeights).GetData(), std::nullopt);
}

}  // namespace
}  // namespace tarnbury
