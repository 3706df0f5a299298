/*
 * Pins down the edge cases of arithmetic picked by number type: rounding, overflow, division by
 * zero, NaN and progress. Conversions out of range throw, while integer sums and quotients wrap or
 * fall back to a fixed result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/numeric_operation.h"

namespace tarnbury {
namespace {

// Dereferences without a check, which holds only for types that have operations; the last test
// shows that std::string gets null.
const auto& Int() { return *NumericOperation<std::int32_t>::Default(); }
const auto& Long() { return *NumericOperation<std::int64_t>::Default(); }
const auto& Double() { return *NumericOperation<double>::Default(); }
const auto& Float() { return *NumericOperation<float>::Default(); }

TEST(NumericOperations, IntegersRoundHalvesToEvenAndNeverFailToDivide) {
  for (auto [v, expected] : std::vector<std::pair<double, int>>{{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.6, 3}}) {
    EXPECT_EQ(Int().FromDouble(v), expected) << v;
    EXPECT_EQ(Long().FromDouble(v), expected) << v;
  }
  EXPECT_THROW(Int().FromDouble(3e9), std::overflow_error);
  EXPECT_THROW(Int().FromDouble(NAN), std::overflow_error);
  // Dividing by zero gives 0 with remainder 7, which keeps quotient times divisor plus remainder
  // equal to 7. Likewise -7 by 2 gives -3 and -1, as -6 - 1 is -7.
  EXPECT_EQ(Int().Divide(7, 0), 0);
  EXPECT_EQ(Int().Mod(7, 0), 7);
  EXPECT_EQ(Int().Divide(-7, 2), -3);
  EXPECT_EQ(Int().Mod(-7, 2), -1);
  EXPECT_EQ(Int().Mod(5, -1), 0);
  const int lowest = std::numeric_limits<int>::min();
  // The true quotient, 2147483648, does not fit in an int and wraps back to the lowest value.
  EXPECT_EQ(Int().Divide(lowest, -1), lowest);
  EXPECT_EQ(Int().Sum(2147483647, 1), lowest);
  EXPECT_EQ(Int().Abs(lowest), lowest);
  EXPECT_EQ(Int().Multiple(6, 7), 42);
  EXPECT_THROW(Long().FloorToInt(1LL << 40), std::overflow_error);
}

TEST(NumericOperations, ProgressIsNotClamped) {
  EXPECT_FLOAT_EQ(Int().ProgressOf(15, 0, 10), 1.5f);
  EXPECT_FLOAT_EQ(Long().ProgressOf(-5, 0, 10), -0.5f);
  EXPECT_FLOAT_EQ(Double().ProgressOf(15, 0, 10), 1.5f);
  EXPECT_FLOAT_EQ(Float().ProgressOf(-5, 0, 10), -0.5f);
  // An empty range divides by zero: 0/0 gives NaN here, and 1/0 gives infinity on the next line.
  EXPECT_TRUE(std::isnan(Int().ProgressOf(3, 3, 3)));
  EXPECT_EQ(Int().ProgressOf(4, 3, 3), std::numeric_limits<float>::infinity());
}

TEST(NumericOperations, FloatsOrderNaNLowestAndFloorAndCeilChecked) {
  EXPECT_EQ(Double().Compare(NAN, -INFINITY), -1);
  EXPECT_EQ(Double().Compare(NAN, NAN), 0);
  EXPECT_EQ(Double().FloorToInt(2.7), 2);
  EXPECT_EQ(Double().FloorToInt(-1.2), -2);
  EXPECT_EQ(Double().CeilToInt(-1.5), -1);
  EXPECT_THROW(Double().CeilToInt(1e10), std::overflow_error);
  // The remainder keeps the sign of the dividend: -7.5 + 6 is -1.5.
  EXPECT_EQ(Double().Mod(-7.5, 2), -1.5);
  EXPECT_EQ(NumericOperation<std::string>::Default(), nullptr);
}

}  // namespace
}  // namespace tarnbury
