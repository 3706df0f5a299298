// How a reports row colours a comparison of two flows: the last threshold the ratio meets picks the
// background, so a ratio that equals a threshold as a double takes that threshold's colour.
#include <gtest/gtest.h>

#include "areas/reports_panel.h"

namespace tarnbury {
namespace {

constexpr int kRed = 0, kYellow = 1, kBlue = 2;

TEST(ReportsRateTest, AFlowIsBlueWhenServedAtFiveSixthsOfItsArrivals) {
  const ReportsPanel panel;
  const struct {
    double divided, divisor;
    int background;
  } cases[] = {
      {10, 12, kBlue},  // 10/12 is 5/6 as a double
      {12, 10, kBlue},  //
      {5, 7, kYellow},  // exactly 5/7
      {7, 10, kRed},    //
      {0, 10, kRed},    //
      {3, 0, kBlue},    // nothing served at all: an infinite ratio meets every threshold
      {0, 0, kRed},     // 0/0 meets none and keeps the first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportsPanelRateLabel::Choose(panel.divideRateColors, c.divided / c.divisor), c.background)
        << c.divided << "/" << c.divisor;
  }
}

TEST(ReportsRateTest, TheParkingRowWarnsWhenNearlyEmptyOrNearlyFull) {
  const ReportsPanel panel;
  // The backgrounds of the parking row run red, yellow, blue, yellow, red.
  const int expected[] = {0, 1, 2, 2, 2, 2, 2, 2, 3, 4, 4};
  for (int parked = 0; parked <= 10; ++parked)
    EXPECT_EQ(ReportsPanelRateLabel::Choose(panel.selfRates, parked / 10.0), expected[parked]) << parked;
}

}  // namespace
}  // namespace tarnbury
