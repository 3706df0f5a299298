/*
 * Checks the duration type: its text forms in both directions, its signed components, and
 * arithmetic that stops at the limits instead of wrapping round. Formatting and parsing signal bad
 * input with an empty optional, so the tests compare against nullopt.
 */
#include "engine/base/time_span.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

TEST(TimeSpan, ConstantFormReadsBack) {
  // Days appear only when there are some, and the fraction, always seven digits, only when it is
  // not zero. One tick is therefore .0000001.
  const std::pair<TimeSpan, std::string> cases[] = {
      {TimeSpan(1, 2, 0, 0), "1.02:00:00"},
      {TimeSpan::FromSeconds(90), "00:01:30"},
      {-TimeSpan(0, 0, 0, 1, 500), "-00:00:01.5000000"},
      {TimeSpan(1), "00:00:00.0000001"},
      {TimeSpan::Zero(), "00:00:00"},
      {TimeSpan::Max(), "10675199.02:48:05.4775807"},
  };
  for (const auto& [span, text] : cases) {
    EXPECT_EQ(span.ToString(), text);
    EXPECT_EQ(TimeSpan::Parse(text), span) << text;
  }
}

TEST(TimeSpan, ParsesShortFormsAndRefusesOthers) {
  // A lone number means days, and two parts mean hours and minutes, not minutes and seconds.
  EXPECT_EQ(TimeSpan::Parse("5"), TimeSpan(5, 0, 0, 0));
  EXPECT_EQ(TimeSpan::Parse(" 1:30 "), TimeSpan(1, 30, 0));
  EXPECT_EQ(TimeSpan::Parse("00:00:01.5"), TimeSpan::FromSeconds(1.5));
  EXPECT_EQ(TimeSpan::Parse("-2.03:04:05"), -TimeSpan(2, 3, 4, 5));
  // Parts do not carry over: 24 hours or 60 minutes are refused. So are eight decimals, finer than
  // a tick, and a day count beyond the range.
  for (const char* bad : {"", "abc", "24:00:00", "1:60", "1:00:60", "1.2.3", "1:2:3:4", "00:00:01.12345678",
                          "99999999.00:00:00", "1:30x", "--1"}) {
    EXPECT_EQ(TimeSpan::Parse(bad), std::nullopt) << bad;
  }
}

TEST(TimeSpan, ComponentsTakeTheSignOfTheWhole) {
  // The minus belongs to the whole span, so each part comes out negative.
  const TimeSpan span = -TimeSpan(1, 2, 3, 4, 5);
  EXPECT_EQ(span.days(), -1);
  EXPECT_EQ(span.hours(), -2);
  EXPECT_EQ(span.minutes(), -3);
  EXPECT_EQ(span.seconds(), -4);
  EXPECT_EQ(span.milliseconds(), -5);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).totalHours(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).totalSeconds(), 5400);
  EXPECT_EQ(span.Duration(), TimeSpan(1, 2, 3, 4, 5));
}

TEST(TimeSpan, ArithmeticSaturates) {
  EXPECT_EQ(TimeSpan::Max() + TimeSpan(1), TimeSpan::Max());
  EXPECT_EQ(TimeSpan::Min() - TimeSpan(1), TimeSpan::Min());
  // The range holds one more negative tick than positive ones, so the exact opposite of Min does
  // not exist.
  EXPECT_EQ(-TimeSpan::Min(), TimeSpan::Max());
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::Max());
  EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero());
  EXPECT_EQ(TimeSpan::FromHours(1) * 1.5, TimeSpan::FromMinutes(90));
  EXPECT_EQ(TimeSpan::FromHours(1) / 4, TimeSpan::FromMinutes(15));
  EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
}

TEST(TimeSpan, CustomAndGeneralFormats) {
  const TimeSpan span(1, 2, 3, 4, 50);
  // The percent sign marks a lone letter as a pattern, not a standard format. Colons may stand
  // with or without a backslash, and FFF trims .050 to .05.
  const std::pair<std::string_view, std::string> cases[] = {
      {"hh\\:mm\\:ss", "02:03:04"}, {"mm\\:ss", "03:04"},
      {"hh:mm:ss", "02:03:04"},     {"%d", "1"},
      {"dd'd 'h'h'", "01d 2h"},     {"ss\\.fff", "04.050"},
      {"ss\\.FFF", "04.05"},        {"g", "1:2:03:04.05"},
      {"G", "1:02:03:04.0500000"},  {"c", "1.02:03:04.0500000"},
  };
  for (const auto& [format, text] : cases) EXPECT_EQ(span.ToString(format), text) << format;
  EXPECT_EQ((-span).ToString("hh\\:mm"), "02:03") << "custom patterns show no sign";
  // Refused are three h, an unknown letter, an open quote and eight fraction digits.
  for (const char* bad : {"hhh", "q", "'open", "ffffffff"})
    EXPECT_EQ(span.ToString(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace tarnbury
