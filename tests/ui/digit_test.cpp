/*
 * Checks number shortening with English and Chinese unit tables, including rounding and values
 * beyond the last unit.
 */
#include "ui/widgets/digit.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

// The unit is chosen before rounding, so 999.5 prints as 1,000 without a unit. Past the last unit
// the number itself grows: 1e153 is 1,000Nq.
TEST(Digit, FormatsInTheLargestUnitReached) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {12.7, "13"},
      {999, "999"},
      {999.5, "1,000"},
      {999.99, "1,000"},
      {1000, "1.0K"},
      {1234, "1.2K"},
      {1250, "1.3K"},
      {999999, "999.9K"},
      {15e6, "15.0M"},
      {2.5e45, "2.5Qt"},
      {2.5e108, "2.5Qt"},
      {1e150, "1Nq"},
      {1e153, "1,000Nq"},
      {-5000, "-5.0K"},
      {-999999, "-1,000.0K"},
  };
  for (const auto& c : cases) EXPECT_EQ(Digit::Format(c.value, 3), c.text) << c.value;
}

TEST(Digit, TablesHaveTheirRows) {
  const auto& en = Digit::DIGITS_EN();
  ASSERT_EQ(en.size(), 51u);
  EXPECT_EQ(en[4].symbol, "t");
  // English rows are three powers of ten apart: 50 * 3 = 150.
  EXPECT_EQ(en[50].place, 150);
  EXPECT_EQ(en[1].name, "Thousand");
  ASSERT_EQ(Digit::DIGITS_CN().size(), 13u);
  EXPECT_EQ(Digit::DIGITS_CN()[1].symbol, "万");
  // Here rows are four powers apart: 12 * 4 = 48.
  EXPECT_EQ(Digit::DIGITS_CT()[12].place, 48);
  EXPECT_EQ(Digit::Format(25000, Digit::DIGITS_CN(), 3), "2.5万");
}

TEST(Digit, NotANumberFallsToTheLastUnit) { EXPECT_EQ(Digit::Format(std::nan(""), 3), "NaNNq"); }

}  // namespace
}  // namespace tarnbury
