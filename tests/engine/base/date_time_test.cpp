/*
 * Exercises the date type from its calendar fields and arithmetic to formatting, parsing, zone
 * conversion and the clock. Tests whose results depend on the machine's zone use a fixture that
 * pins TZ for the process and puts it back afterwards; the others work on values whose text does
 * not depend on it. Formatting and parsing report failure through an empty optional, while the
 * constructor throws.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace tarnbury {
namespace {

// Runs a test in a fixed zone eight hours east of universal time, without summer time.
class InZone : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied at once, because setenv may invalidate the pointer getenv returned. An empty optional
    // means TZ was not set, which differs from set to an empty string.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    // POSIX counts the offset westward, so minus eight puts the zone ahead of universal time.
    setenv("TZ", "UTC-8", 1);
    // Makes the C library read TZ again; a changed variable alone may not affect conversions.
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    // Done here so that a test which stops early at an ASSERT cannot leave its fixed clock to
    // later tests.
    DateTime::SetCalendarSource(nullptr);
  }

 private:
  std::optional<std::string> saved_;
};

const DateTime kSample(2026, 12, 18, 9, 45, 55, 125);

TEST(DateTime, FieldsAndCalendar) {
  const DateTime leap(2024, 2, 29, 13, 45, 30, 123);
  EXPECT_EQ(leap.year(), 2024);
  EXPECT_EQ(leap.month(), 2);
  EXPECT_EQ(leap.day(), 29);
  EXPECT_EQ(leap.hour(), 13);
  EXPECT_EQ(leap.minute(), 45);
  EXPECT_EQ(leap.second(), 30);
  EXPECT_EQ(leap.millisecond(), 123);
  EXPECT_EQ(leap.dayOfWeek(), DayOfWeek::Thursday);
  // 31 days of January plus 29.
  EXPECT_EQ(leap.dayOfYear(), 60);
  EXPECT_EQ(leap.date(), DateTime(2024, 2, 29));
  EXPECT_EQ(leap.timeOfDay(), TimeSpan(0, 13, 45, 30, 123));
  EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::kUnixEpochTicks);
  // Going past the end of the calendar clamps to MaxValue instead of throwing.
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime().dayOfWeek(), DayOfWeek::Monday);
  // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by both.
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
  // Fields that name no real date or hour throw; the constructor does not clamp or carry them
  // over.
  EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
  EXPECT_THROW(DateTime(2023, 1, 1, 24), std::invalid_argument);
}

TEST(DateTime, ArithmeticStaysOnTheCalendar) {
  // There is no 31 February, so the day is pulled back to the last one of the target month: 29 in
  // 2024. Thirteen months before March 2024 is February 2023, which gives 28.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime().AddDays(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  EXPECT_DOUBLE_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 28)).totalDays(), 2);
  EXPECT_EQ(DateTime(2024, 3, 1, 23, 59, 59).AddSeconds(1), DateTime(2024, 3, 2));
  EXPECT_EQ(DateTime(2024, 3, 1).AddHours(1.5).minute(), 30);
  EXPECT_LT(DateTime(2024, 3, 1), DateTime(2024, 3, 1, 0, 0, 1));
  EXPECT_EQ(DateTime(2024, 3, 1).WithKind(DateTimeKind::Utc), DateTime(2024, 3, 1))
      << "kinds are not compared";
}

TEST(DateTime, StandardAndCustomFormats) {
  const DateTime utc = kSample.WithKind(DateTimeKind::Utc);
  // A single letter picks a standard layout; longer strings are patterns where repeating a letter
  // pads, so 9 o'clock is "09" for HH and "9" for H. FFF drops trailing zeros, and with no digits
  // left the point goes too, as in "00:00:00".
  const std::tuple<DateTime, std::string_view, std::string> cases[] = {
      {kSample, "o", "2026-12-18T09:45:55.1250000"},
      {utc, "o", "2026-12-18T09:45:55.1250000Z"},
      {utc, "r", "Fri, 18 Dec 2026 09:45:55 GMT"},
      {kSample, "s", "2026-12-18T09:45:55"},
      {utc, "u", "2026-12-18 09:45:55Z"},
      {kSample, "G", "12/18/2026 09:45:55"},
      {kSample, "d", "12/18/2026"},
      {kSample, "D", "Friday, 18 December 2026"},
      {kSample, "yyyy-MM-dd", "2026-12-18"},
      {kSample, "HH:mm:ss", "09:45:55"},
      {kSample, "dddd, MMMM d", "Friday, December 18"},
      {kSample.AddHours(12), "h:mm tt", "9:45 PM"},
      {kSample, "yy/M/d H", "26/12/18 9"},
      {kSample, "ss.fff", "55.125"},
      {kSample.date(), "HH:mm:ss.FFF", "00:00:00"},
  };
  for (const auto& [value, format, text] : cases) EXPECT_EQ(value.ToString(format), text) << format;
  EXPECT_EQ(kSample.ToString(), "12/18/2026 09:45:55");
  // An unknown letter, an open quote, one H too many and nine fraction digits each give no text at
  // all.
  for (const char* bad : {"Q", "yyyy-'MM", "HHH", "fffffffff"})
    EXPECT_EQ(kSample.ToString(bad), std::nullopt) << bad;
}

TEST(DateTime, ParsesWhatTheGameStoresAndReceives) {
  const DateTime utc = DateTime(2026, 12, 18, 1, 45, 55, 0, DateTimeKind::Utc);
  // Slashed dates are read month first. The TimeSpan added to utc counts ticks of 100 ns, so
  // 1'234'567 of them are the fraction .1234567.
  const std::tuple<std::string_view, DateTime> cases[] = {
      {"1970-1-1", DateTime(1970, 1, 1)},
      {"2026-12-18T01:45:55.1234567Z", utc + TimeSpan(1'234'567)},
      {"2026-12-18 01:45", DateTime(2026, 12, 18, 1, 45)},
      {"12/18/2026 01:45:55", DateTime(2026, 12, 18, 1, 45, 55)},
      {" 12/18/2026 1:45:55 PM ", DateTime(2026, 12, 18, 13, 45, 55)},
      {"Fri, 18 Dec 2026 01:45:55 GMT", utc},
      {"18 dec 2026 01:45:55 GMT", utc},
  };
  for (const auto& [text, value] : cases) {
    const std::optional<DateTime> parsed = DateTime::Parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->ticks(), value.ticks()) << text;
    // Equality ignores the kind, so a wrong one shows up only here.
    EXPECT_EQ(parsed->kind(), value.kind()) << text;
  }
  // Out-of-range parts are refused, not carried over. A two-digit year, a stray letter, a date in
  // words without GMT and an offset of 99 hours fail too.
  for (const char* bad : {"", "hello", "2026-13-01", "2026-02-30", "2026-12-18T25:00", "2026-12-18T01:45Q",
                          "12/18/26", "Fri, 18 Dec 2026 01:45:55", "2026-12-18T01:45:55+99:00"}) {
    EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
  }
}

TEST_F(InZone, LocalTimeFollowsTheMachineZone) {
  // 01:45 universal time is 09:45 in the fixture's zone.
  const DateTime utc(2026, 12, 18, 1, 45, 55, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.kind(), DateTimeKind::Local);
  EXPECT_EQ(local.hour(), 9);
  EXPECT_EQ(local.ToUniversalTime().ticks(), utc.ticks());
  EXPECT_EQ(local.ToString("o"), "2026-12-18T09:45:55.0000000+08:00");
  // The quoted GMT is copied as plain text; the offset comes from zzz alone.
  EXPECT_EQ(local.ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'zzz"), "Fri, 18 Dec 2026 09:45:55 GMT+08:00");
  EXPECT_EQ(utc.ToString("zzz"), "+00:00");
  EXPECT_DOUBLE_EQ(local.ToUnixSeconds(), utc.ToUnixSeconds());
}

TEST_F(InZone, RoundTripTextKeepsTheKind) {
  for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
    // Three extra ticks make the fraction .1250003, so losing the seventh digit on the way would
    // be noticed.
    const DateTime value = (kSample + TimeSpan(3)).WithKind(kind);
    const std::optional<DateTime> back = DateTime::Parse(*value.ToString("o"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks(), value.ticks());
    EXPECT_EQ(back->kind(), kind);
  }
  // 09:45 at +01:00 is 08:45 universal time, thus 16:45 here. Any offset in the text is turned
  // into the machine's zone.
  const std::optional<DateTime> elsewhere = DateTime::Parse("2026-12-18T09:45:55+01:00");
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->kind(), DateTimeKind::Local);
  EXPECT_EQ(elsewhere->hour(), 16) << "the same moment, eight hours east";
}

TEST_F(InZone, ParseExactReadsHttpDates) {
  const std::optional<DateTime> offset =
      DateTime::ParseExact("Fri, 18 Dec 2026 09:45:55 +0800", "ddd, dd MMM yyyy HH':'mm':'ss zzz");
  ASSERT_TRUE(offset);
  EXPECT_EQ(offset->ToUniversalTime(), DateTime(2026, 12, 18, 1, 45, 55));
  const std::optional<DateTime> gmt = DateTime::ParseExact("Fri, 18 Dec 2026 01:45:55 GMT", "r");
  ASSERT_TRUE(gmt);
  EXPECT_EQ(gmt->kind(), DateTimeKind::Utc);
  EXPECT_EQ(*gmt, DateTime(2026, 12, 18, 1, 45, 55));
  EXPECT_EQ(DateTime::ParseExact("18.12.2026", "dd.MM.yyyy"), DateTime(2026, 12, 18));
  // An exact format allows no slack: UTC does not stand in for GMT, a trailing space counts, dd
  // needs two digits, and the date must exist.
  for (const auto& [text, format] :
       {std::pair{"Fri, 18 Dec 2026 01:45:55 UTC", "r"}, std::pair{"18.12.2026 ", "dd.MM.yyyy"},
        std::pair{"8.12.2026", "dd.MM.yyyy"}, std::pair{"31.02.2026", "dd.MM.yyyy"}}) {
    EXPECT_EQ(DateTime::ParseExact(text, format), std::nullopt) << text;
  }
}

TEST_F(InZone, ClockReadsTheCalendarSource) {
  // The source gives Unix seconds: one day, 20 hours and half a second, so 2 January 20:00:00.5.
  // Eight hours on it is already 3 January, which tells Today apart from the universal date.
  DateTime::SetCalendarSource([] { return 86400.5 + 20 * 3600; });
  EXPECT_EQ(DateTime::UtcNow(), DateTime(1970, 1, 2, 20, 0, 0, 500));
  EXPECT_EQ(DateTime::UtcNow().kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now(), DateTime(1970, 1, 3, 4, 0, 0, 500));
  EXPECT_EQ(DateTime::Today(), DateTime(1970, 1, 3));
  EXPECT_EQ(DateTime::Today().kind(), DateTimeKind::Local);
  EXPECT_DOUBLE_EQ(DateTime::FromUnixSeconds(1798966800).ToUnixSeconds(), 1798966800);
  // Null brings back the real clock. The five seconds allow for time passing between the two
  // readings.
  DateTime::SetCalendarSource(nullptr);
  EXPECT_NEAR(DateTime::UtcNow().ToUnixSeconds(), static_cast<double>(std::time(nullptr)), 5);
}

}  // namespace
}  // namespace tarnbury
