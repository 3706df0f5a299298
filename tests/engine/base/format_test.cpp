/*
 * Pins the text that Format produces for numbers, strings, times and whole format strings. Most
 * tests are tables of expected and actual text; the last one covers malformed input, where Format
 * still returns something readable and logs a warning for each problem instead of throwing.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace tarnbury {
namespace {

// Holds finished text: Format has already run by the time a loop compares the two.
struct Case {
  std::string expected;
  std::string actual;
};

TEST(Format, StandardNumberFormats) {
  // Halves round away from zero, judged by the short decimal form: 1.005 gives 1.01 although the
  // stored double lies slightly below it. A result that rounds to zero loses its minus sign. The
  // 16-digit integer is 2^53 + 1, which a double cannot hold, so integers must not pass through
  // one.
  const Case cases[] = {
      {"1,234", Format("{0:N0}", 1234.4)},
      {"1,234,567", Format("{0:N0}", 1234567)},
      {"9,007,199,254,740,993", Format("{0:N0}", 9007199254740993LL)},
      {"1.3", Format("{0:N1}", 1.25)},
      {"-1,234.3", Format("{0:N1}", -1234.25)},
      {"1,000.00", Format("{0:N}", 999.999)},
      {"2.50", Format("{0:F2}", 2.5)},
      {"3", Format("{0:F0}", 2.5)},
      {"0", Format("{0:F0}", -0.4)},
      {"1.01", Format("{0:F2}", 1.005)},
      {"0.10", Format("{0:F2}", 0.1f)},
      {"8.6", Format("{0:F1}", 60.f / 7)},
      {"12.00", Format("{0:F}", 12)},
      {"05", Format("{0:D2}", 5)},
      {"-42", Format("{0:D}", -42)},
      {"1234", Format("{0:D3}", 1234)},
      {"1.23E+03", Format("{0:G3}", 1234.5)},
      {"0.0123", Format("{0:G3}", 0.012345)},
      {"12", Format("{0:G3}", 12.0)},
      {"2.68", Format("{0:G3}", 2.675)},
      {"0.3", Format("{0}", 0.1 + 0.2)},
      {"0.3", Format("{0:G}", 0.1f + 0.2f)},
      {"123456789012345", Format("{0}", 123456789012345.0)},
      {"1E+15", Format("{0}", 1e15)},
      {"0.0001", Format("{0}", 0.0001)},
      {"1E-05", Format("{0}", 0.00001)},
      {"0", Format("{0}", -0.0)},
      {"0.30000000000000004", Format("{0:R}", 0.1 + 0.2)},
      {"50 %", Format("{0:P0}", 0.5)},
      {"12.3 %", Format("{0:P1}", 0.1234)},
      {"1.23E+004", Format("{0:E2}", 12345.0)},
      {"FF", Format("{0:X}", 255)},
      {"00ff", Format("{0:x4}", 255)},
      {"NaN|Infinity|-Infinity", Format("{0}|{1:F2}|{2:N0}", NAN, INFINITY, -INFINITY)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, CustomNumberPatterns) {
  // Sections split by semicolons serve positive, negative and zero values; the negative one
  // supplies its own sign, here the brackets. A comma after the last digit divides by a thousand,
  // so 12345 becomes 12, whereas one between digits groups them.
  const Case cases[] = {
      {"26%", Format("{0:0%}", 0.256)},
      {"2", Format("{0:0.#}", 2.0)},
      {"2.3", Format("{0:0.#}", 2.25)},
      {"3.14", Format("{0:0.00}", 3.14159)},
      {"1,234,568", Format("{0:#,##0}", 1234567.8)},
      {"07", Format("{0:00}", 7)},
      {"123", Format("{0:00}", 123)},
      {"", Format("{0:#}", 0)},
      {".50", Format("{0:.00}", 0.5)},
      {"12", Format("{0:0,}", 12345)},
      {"(1.5)", Format("{0:0.0;(0.0);zero}", -1.5)},
      {"zero", Format("{0:0.0;(0.0);zero}", 0)},
      {"$1,234.50", Format("{0:$#,##0.00}", 1234.5)},
      {"#5 x", Format("{0:'#'0\\ x}", 5)},
      {"-3.0", Format("{0:0.0#}", -2.999)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, ItemsArgumentsAndWidths) {
  // A positive width pads on the left and a negative one on the right. Width counts characters,
  // not bytes: "é" takes two bytes in UTF-8 and still gets three spaces. Doubled braces stand for
  // one literal brace.
  const Case cases[] = {
      {"10 of 3", Format("{1} of {0}", 3, 10)},
      {"{1}", Format("{{{0}}}", 1)},
      {"   42|ab  |", Format("{0,5}|{1,-4}|", 42, "ab")},
      {"   é", Format("{0,4}", "é")},
      {"True False", Format("{0} {1}", true, false)},
      {"$1,200", Format("${0}", std::string("1,200"))},
      {"1.02:00:00", Format("{0}", TimeSpan(1, 2, 0, 0))},
      {"01:02:05", Format("{0:hh\\:mm\\:ss}", TimeSpan::FromSeconds(3725))},
      {"2026-12-18 09:45", Format("{0:yyyy-MM-dd HH:mm}", DateTime(2026, 12, 18, 9, 45))},
      {"01:02:03", Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, BadFormatsGiveTextAndAWarning) {
  // The calls are wrapped in functions so that they run while a LogCapture exists, not while the
  // table is built. Broken strings and items without an argument come back as written; an unusable
  // format falls back to the plain value.
  const std::pair<std::string, std::function<std::string()>> cases[] = {
      {"{0", [] { return Format("{0", 1); }},
      {"a {2} b", [] { return Format("a {2} b", 1); }},
      {"{a}", [] { return Format("{a}", 1); }},
      {"x}", [] { return Format("x}"); }},
      {"1.5", [] { return Format("{0:D2}", 1.5); }},
      {"7", [] { return Format("{0:Q}", 7); }},
      {"00:00:07", [] { return Format("{0:hhh}", TimeSpan::FromSeconds(7)); }},
  };
  for (const auto& [expected, format] : cases) {
    // A new capture for each case keeps the count from including earlier warnings.
    LogCapture log;
    EXPECT_EQ(format(), expected);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << expected;
  }
  LogCapture log;
  // One bad item does not spoil the others: 2.5 cannot take D2 and item 3 has no argument, which
  // makes two warnings.
  EXPECT_EQ(Format("{0} {1:D2} {3}", 1, 2.5), "1 2.5 {3}");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace tarnbury
