/*
 * Converts between tick counts, calendar fields and text for TimeSpan and DateTime. Two day-count
 * helpers carry the calendar arithmetic in both directions, and the rest is division by ticks per
 * second and per day. The local offset is asked of the C library at each conversion, so local
 * results depend on the machine's time zone. The parsers return nullopt for text they refuse and
 * do not throw. An offset read from text is first taken out to reach universal time, and the
 * result is then moved to this machine's local time.
 */
#include "core/date_time.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace tarnbury {
namespace {

// Days from 0001-01-01 of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end of its year; January and
  // February belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Division truncates towards zero, so negative years are
  // shifted by 399 first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year; (153 * month + 2) / 5 gives the days before each month. For
  // 1970-01-01, month 10 gives 306, and the function ends at 719162.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719162 days lie between 0001-01-01 and 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

// The inverse of DaysFromCivil, using the same March-based years and eras. Day 0 gives z = 306, mp
// = 10, and so 0001-01-01.
Civil CivilFromDays(std::int64_t days) {
  const std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the closing day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the following calendar year.
  return {y + (m <= 2), m, d};
}

constexpr std::int64_t kUnixEpochTicks = 719162 * kTicksPerDay;

// The machine's offset from universal time at a universal instant, in seconds.
long LocalOffsetAt(std::int64_t utcTicks) {
  const std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

// The offset of a local calendar time: that of the instant it names, found by trying the offset there.
long LocalOffsetOfLocal(std::int64_t localTicks) {
  // The local ticks are first read as if they were universal, which gives an offset close enough
  // to find the real instant. The second lookup matters near a daylight-saving change, where the
  // two can differ.
  const long guess = LocalOffsetAt(localTicks);
  return LocalOffsetAt(localTicks - guess * kTicksPerSecond);
}

// The whole text must be one number: "12a", " 7" and an empty text all give nullopt.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Up to seven digits of a second's fraction, in ticks.
std::optional<std::int64_t> Fraction(std::string_view digits) {
  if (digits.empty() || digits.size() > 7) return std::nullopt;
  std::int64_t ticks = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    // Missing digits count as zeros, so "5" gives 5000000 ticks, half a second, while "0000001"
    // gives 1.
    const char c = i < digits.size() ? digits[i] : '0';
    if (c < '0' || c > '9') return std::nullopt;
    ticks = ticks * 10 + (c - '0');
  }
  return ticks;
}

}  // namespace

std::string TimeSpan::ToText() const {
  const bool negative = ticks < 0;
  // Negating the smallest 64-bit value would overflow, so 1 is added before the negation and again
  // after it, in unsigned arithmetic.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
  const std::uint64_t days = magnitude / kTicksPerDay;
  std::uint64_t rest = magnitude % kTicksPerDay;
  const std::uint64_t fraction = rest % kTicksPerSecond;
  rest /= kTicksPerSecond;
  std::string text = negative ? "-" : "";
  if (days) text += fmt::format("{}.", days);
  text += fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest / 60 % 60, rest % 60);
  // The fraction is written with all seven digits or not at all: 15000000 ticks become
  // "00:00:01.5000000".
  if (fraction) text += fmt::format(".{:07}", fraction);
  return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
  bool negative = false;
  if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }
  std::int64_t days = 0;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // Only a dot before the first colon separates days; a later one starts the fraction. The day
  // part has to be removed first, or its dot would be taken for the fraction's.
  if (const std::size_t dot = text.substr(0, colon).find('.'); dot != std::string_view::npos) {
    const auto d = Number(text.substr(0, dot));
    // Number accepts a minus sign, so "--1.02:00:00" is refused here.
    if (!d || *d < 0) return std::nullopt;
    days = *d;
    text.remove_prefix(dot + 1);
  }
  std::int64_t fraction = 0;
  if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
    const auto f = Fraction(text.substr(dot + 1));
    if (!f) return std::nullopt;
    fraction = *f;
    text = text.substr(0, dot);
  }
  const std::size_t first = text.find(':');
  const std::size_t second = text.find(':', first + 1);
  // Two colons are required, so "01:30" is refused. A third one stays in the seconds text, where
  // Number fails on it.
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  const auto h = Number(text.substr(0, first));
  const auto m = Number(text.substr(first + 1, second - first - 1));
  const auto s = Number(text.substr(second + 1));
  if (!h || !m || !s || *h < 0 || *h > 23 || *m < 0 || *m > 59 || *s < 0 || *s > 59) return std::nullopt;
  // "1.02:00:00" gives 864000000000 + 72000000000 = 936000000000 ticks. 60LL keeps the sum in 64
  // bits.
  const std::int64_t ticks = days * kTicksPerDay + ((*h * 60LL + *m) * 60 + *s) * kTicksPerSecond + fraction;
  return TimeSpan{negative ? -ticks : ticks};
}

// The fields are added up without checks: hour 24 gives midnight of the next day. Callers with
// outside input check the ranges first.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return {days * kTicksPerDay + ((hour * 60LL + minute) * 60 + second) * kTicksPerSecond, kind};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
  // Rounds to the nearest tick, so 1.5 seconds lands 15000000 ticks after the epoch.
  return {kUnixEpochTicks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)),
          DateTimeKind::Utc};
}

// An unspecified kind is taken as universal here, but as local in ToUniversalTime.
DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  return {ticks + LocalOffsetAt(ticks) * kTicksPerSecond, DateTimeKind::Local};
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  return {ticks - LocalOffsetOfLocal(ticks) * kTicksPerSecond, DateTimeKind::Utc};
}

std::string DateTime::ToRoundTripText() const {
  const std::int64_t days = ticks / kTicksPerDay;
  const std::int64_t inDay = ticks % kTicksPerDay;
  const Civil date = CivilFromDays(days);
  const std::int64_t seconds = inDay / kTicksPerSecond;
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", date.year, date.month, date.day,
                                 seconds / 3600, seconds / 60 % 60, seconds % 60, inDay % kTicksPerSecond);
  if (kind == DateTimeKind::Utc) {
    text += 'Z';
  } else if (kind == DateTimeKind::Local) {
    const long offset = LocalOffsetOfLocal(ticks);
    // The sign is written separately, so that the divisions work on a positive number: -19800
    // seconds become "-05:30".
    const long magnitude = offset < 0 ? -offset : offset;
    text += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60);
  }
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss is 19 characters; a fraction and a zone may follow.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const auto year = Number(text.substr(0, 4));
  const auto month = Number(text.substr(5, 2));
  const auto day = Number(text.substr(8, 2));
  const auto hour = Number(text.substr(11, 2));
  const auto minute = Number(text.substr(14, 2));
  const auto second = Number(text.substr(17, 2));
  if (!year || !month || !day || !hour || !minute || !second || *year < 1 || *month < 1 || *month > 12 ||
      *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  std::string_view rest = text.substr(19);
  std::int64_t fraction = 0;
  if (rest.starts_with('.')) {
    // The fraction ends at the first character that is not a digit, and what follows is the zone.
    // A dot without digits is refused by Fraction.
    const std::size_t end = rest.find_first_not_of("0123456789", 1);
    const auto f = Fraction(rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
    if (!f) return std::nullopt;
    fraction = *f;
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  }
  DateTime value = FromCivil(*year, *month, *day, *hour, *minute, *second);
  value.ticks += fraction;
  if (rest.empty()) return value;
  // Z only sets the kind; the ticks are already universal.
  if (rest == "Z") {
    value.kind = DateTimeKind::Utc;
    return value;
  }
  if (rest.size() != 6 || (rest[0] != '+' && rest[0] != '-') || rest[3] != ':') return std::nullopt;
  const auto offsetHours = Number(rest.substr(1, 2));
  const auto offsetMinutes = Number(rest.substr(4, 2));
  if (!offsetHours || !offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) return std::nullopt;
  // The offset is what local time is ahead of universal time, so it is subtracted: 09:00 at +08:00
  // is 01:00 universal. Even "+00:00" comes back with the local kind.
  const std::int64_t offset = (*offsetHours * 60LL + *offsetMinutes) * 60 * (rest[0] == '-' ? -1 : 1);
  const DateTime utc{value.ticks - offset * kTicksPerSecond, DateTimeKind::Utc};
  return utc.ToLocalTime();
}

}  // namespace tarnbury
