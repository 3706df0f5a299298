// A calendar date and time in ticks of 100 ns since 0001-01-01 00:00, with its kind (universal, local or
// unspecified), the calendar clock the game reads it from, and the text forms it shows and stores.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/time_span.h"

namespace tarnbury {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // 0001-01-01 00:00, unspecified: the zero date.
  constexpr DateTime() = default;
  // Fields out of range (month 13, 30 February, hour 24...) throw std::invalid_argument: that is a fault
  // of the caller, never of data; text goes through Parse.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  // Ticks outside 0..kMaxTicks are clamped.
  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Universal time, `seconds` after 1970-01-01 00:00 UTC.
  static DateTime FromUnixSeconds(double seconds);
  static constexpr DateTime MinValue() { return DateTime{}; }
  static DateTime MaxValue() { return FromTicks(kMaxTicks); }

  // The calendar clock: seconds since 1970-01-01 UTC. The engine points it at its injected clock; until
  // then, and after SetCalendarSource(nullptr), it is the machine's clock.
  static void SetCalendarSource(std::function<double()> source);
  static double CalendarSeconds();
  static DateTime UtcNow();
  // Local time by the machine's time zone.
  static DateTime Now();
  static DateTime Today();

  static bool IsLeapYear(int year);
  // 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t ticks() const { return ticks_; }
  constexpr DateTimeKind kind() const { return kind_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
  DayOfWeek dayOfWeek() const;
  int dayOfYear() const;
  // Midnight of the same day, same kind.
  DateTime date() const;
  TimeSpan timeOfDay() const { return TimeSpan{ticks_ % TimeSpan::kTicksPerDay}; }

  // Results past either end of the calendar are clamped to it.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  // The kinds are not looked at, as for comparisons: convert first when they differ.
  TimeSpan operator-(DateTime other) const { return TimeSpan{ticks_ - other.ticks_}; }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMilliseconds(double ms) const { return *this + TimeSpan::FromMilliseconds(ms); }
  // Keeps the day where the new month has it, else takes the month's last day.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(12 * years); }

  // Comparison is by ticks alone, whatever the kinds.
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  DateTime WithKind(DateTimeKind kind) const { return FromTicks(ticks_, kind); }
  // Unspecified counts as local here, and as universal in ToLocalTime.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // The machine zone's offset from universal time at this moment (zero for a universal value).
  TimeSpan UtcOffset() const;
  // Seconds since 1970-01-01 UTC, the value converted to universal time first.
  double ToUnixSeconds() const;

  // The general form "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // Standard forms, one letter: "d" MM/dd/yyyy, "D" dddd, dd MMMM yyyy, "f" / "F" the long date with
  // HH:mm / HH:mm:ss, "g" / "G" the short date with HH:mm / HH:mm:ss, "M" MMMM dd, "o" the round trip
  // yyyy-MM-ddTHH:mm:ss.fffffffK, "r" ddd, dd MMM yyyy HH:mm:ss GMT (fields as they are: convert a local
  // value first), "s" yyyy-MM-ddTHH:mm:ss, "t" HH:mm, "T" HH:mm:ss, "u" yyyy-MM-dd HH:mm:ssZ, "Y" yyyy MMMM.
  // Longer formats are custom patterns of d, dd, ddd, dddd, M..MMMM, y..yyyyy, h, hh, H, HH, m, mm, s, ss,
  // f..fffffff, F..FFFFFFF, t, tt, z, zz, zzz, K, ':' and '/' with 'quoted' and \escaped literals. Names are
  // English. A pattern that cannot be read gives nullopt.
  std::optional<std::string> ToString(std::string_view format) const;

  // Reads the forms the game writes and receives, keeping the kind that the text records: "Z" or "GMT"
  // gives universal time, an offset gives the local time of that moment, none gives unspecified.
  //   yyyy-M-d, optionally followed by 'T' or a space and H:m[:s[.fffffff]], then optionally Z or ±hh[:mm]
  //   M/d/yyyy, optionally followed by H:m[:s[.fffffff]] and AM/PM
  //   [ddd, ]d MMM yyyy H:m:s followed by GMT or ±hh[:]mm
  // Blanks around the text are ignored.
  static std::optional<DateTime> Parse(std::string_view text);
  // Reads text that follows a custom pattern (as in ToString) exactly, with the same rule for kinds: a
  // 'GMT' literal or a K that reads "Z" gives universal time, an offset (zzz, K) gives local time.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

 private:
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace tarnbury
