/*
 * Turns tick counts into calendar fields and text, and back. Fields become ticks through
 * ValidFields and FieldTicks, and Civil goes the other way; results that may leave the calendar
 * pass through FromTicks, which keeps ticks in range. Both parsers walk the text with a Scanner
 * and collect Fields, whose Make does the range checks and settles the kind. ToString and
 * ParseExact share StandardPattern and ReadPattern, so a pattern letter must be handled in both.
 * The process-wide state is the calendar source, which UtcNow, Now and Today read through
 * CalendarSeconds.
 */
#include "engine/base/date_time.h"

#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "engine/base/text_pattern.h"

namespace tarnbury {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr std::int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr std::int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;

// In the order of DayOfWeek, which indexes this table. The short forms are cut from the first
// three letters, here and in the month table.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = DateTime::kUnixEpochTicks / kTicksPerDay;

// The static is built on first use, so a source can be set before this file's other globals
// matter. It starts empty, which CalendarSeconds takes to mean the machine's clock.
std::function<double()>& CalendarSource() {
  static std::function<double()> source;
  return source;
}

// Needs ticks of zero or more, since the division drops the time of day by truncating. Tick 0
// gives day 0 - 719162 relative to 1970, which is 0001-01-01.
year_month_day Civil(std::int64_t ticks) {
  return year_month_day{sys_days{std::chrono::days{ticks / kTicksPerDay - kEpochDays}}};
}

// The inverse of Civil: 0001-01-01 is day 0. Nothing is checked here, so callers pass fields that
// ValidFields has accepted or that they have derived from a valid date.
std::int64_t DayNumber(int y, int m, int d) {
  const sys_days days{
      year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}};
  return days.time_since_epoch().count() + kEpochDays;
}

// A second of 60 is refused, so leap seconds cannot be represented.
bool ValidFields(int y, int mo, int d, int h, int mi, int s, int ms) {
  return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DateTime::DaysInMonth(y, mo) &&
         h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000;
}

std::int64_t FieldTicks(int y, int mo, int d, int h, int mi, int s) {
  return DayNumber(y, mo, d) * kTicksPerDay + h * TimeSpan::kTicksPerHour + mi * TimeSpan::kTicksPerMinute +
         s * kTicksPerSecond;
}

// The machine zone's offset, in seconds, at a universal moment.
long OffsetAtUniversal(std::int64_t utcTicks) {
  const std::int64_t seconds = (utcTicks - DateTime::kUnixEpochTicks) / kTicksPerSecond;
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  // A moment the C library cannot convert counts as having no offset, so the local time then
  // equals the universal one.
  if (!localtime_r(&moment, &local)) return 0;
  return local.tm_gmtoff;
}

// The machine zone's offset, in seconds, at a local wall-clock time. A time skipped or repeated by a
// clock change takes the zone's own choice.
long OffsetAtLocal(std::int64_t localTicks) {
  const year_month_day civil = Civil(localTicks);
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0, while the calendar types count months from
  // 1.
  fields.tm_year = static_cast<int>(civil.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(civil.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(civil.day()));
  const std::int64_t secondOfDay = localTicks % kTicksPerDay / kTicksPerSecond;
  fields.tm_hour = static_cast<int>(secondOfDay / 3600);
  fields.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  fields.tm_sec = static_cast<int>(secondOfDay % 60);
  // Minus one lets mktime work out whether summer time applies. Zero would declare standard time
  // and put summer dates off by the clock change.
  fields.tm_isdst = -1;
  const std::time_t moment = mktime(&fields);
  if (moment == static_cast<std::time_t>(-1)) return 0;
  // Valid only after mktime, which fills in the offset it settled on.
  return fields.tm_gmtoff;
}

std::string OffsetText(long seconds, bool colon) {
  // The sign is taken before the hours are cut out, so that -1800 gives -00:30 and does not lose
  // its minus. 19800 gives +05:30.
  const char sign = seconds < 0 ? '-' : '+';
  seconds = std::labs(seconds);
  return fmt::format("{}{:02}{}{:02}", sign, seconds / 3600, colon ? ":" : "", seconds / 60 % 60);
}

// The views point at string literals, so they stay valid after the return. Letters meant as plain
// text, such as T, Z and GMT, are quoted because the pattern callbacks would otherwise refuse them
// or read them as fields.
std::optional<std::string_view> StandardPattern(char letter) {
  switch (letter) {
    case 'd':
      return "MM/dd/yyyy";
    case 'D':
      return "dddd, dd MMMM yyyy";
    case 'f':
      return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
      return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
      return "MM/dd/yyyy HH:mm";
    case 'G':
      return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M':
      return "MMMM dd";
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
      return "HH:mm";
    case 'T':
      return "HH:mm:ss";
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
      return "yyyy MMMM";
    default:
      return std::nullopt;
  }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which bytes beyond ASCII
    // can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Reads a text one piece at a time; every read leaves the position unchanged when it fails.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool done() const { return at_ == text_.size(); }
  std::size_t at() const { return at_; }
  // The null character at the end lets callers test for a sign without asking done() first.
  char peek() const { return done() ? '\0' : text_[at_]; }

  bool Take(std::string_view literal) {
    // Near the end substr returns a shorter piece, which cannot equal the literal, so no length
    // check is needed.
    if (text_.substr(at_, literal.size()) != literal) return false;
    at_ += literal.size();
    return true;
  }
  bool TakeIgnoringCase(std::string_view literal) {
    if (!EqualsIgnoringCase(text_.substr(at_, literal.size()), literal)) return false;
    at_ += literal.size();
    return true;
  }
  void SkipBlanks() {
    while (!done() && (peek() == ' ' || peek() == '\t')) ++at_;
  }
  // Between `least` and `most` digits.
  std::optional<int> Number(int least, int most) {
    int value = 0, count = 0;
    // Stops at `most` even if more digits follow; they stay for the next read. Number(1, 2) on
    // "2024" gives 20 and leaves "24", which makes a following Take("/") fail.
    while (count < most && !done() && peek() >= '0' && peek() <= '9') {
      value = value * 10 + (text_[at_++] - '0');
      ++count;
    }
    if (count < least) {
      at_ -= count;
      return std::nullopt;
    }
    return value;
  }
  // Up to seven digits of a second, as ticks.
  std::optional<std::int64_t> Fraction(int least, int most) {
    std::int64_t value = 0;
    int count = 0;
    while (count < most && !done() && peek() >= '0' && peek() <= '9') {
      value = value * 10 + (text_[at_++] - '0');
      ++count;
    }
    if (count < least) {
      at_ -= count;
      return std::nullopt;
    }
    // Scales to seven places, one tick being the seventh: "25" becomes 2500000 ticks, a quarter of
    // a second. With `least` 0 and no digit the result is 0, not a failure.
    for (int i = count; i < 7; ++i) value *= 10;
    return value;
  }
  // One of `names`, whole or by its first three letters, in any letter case: its index.
  std::optional<int> Name(std::span<const char* const> names, bool abbreviated) {
    // The index is zero-based, so month callers add 1. Failed tries leave the position alone,
    // which lets each name be tested at the same place.
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string_view name = abbreviated ? std::string_view(names[i]).substr(0, 3) : names[i];
      if (TakeIgnoringCase(name)) return static_cast<int>(i);
    }
    return std::nullopt;
  }
  // ±h, ±hh, ±hh:mm or ±hhmm, in seconds.
  std::optional<long> Offset() {
    const std::size_t start = at_;
    if (peek() != '+' && peek() != '-') return std::nullopt;
    const long sign = text_[at_++] == '-' ? -1 : 1;
    const auto hours = Number(1, 2);
    // Fourteen hours is the largest offset accepted. The sign has been consumed by now, hence the
    // return to `start`.
    if (!hours || *hours > 14) {
      at_ = start;
      return std::nullopt;
    }
    int minutes = 0;
    const std::size_t beforeMinutes = at_;
    // The colon is optional, so "+0530" and "+05:30" both give 19800. If no valid minutes follow,
    // the colon is given back too and the offset is hours alone; the caller then meets the unread
    // rest.
    Take(":");
    if (const auto m = Number(2, 2); m && *m < 60) {
      minutes = *m;
    } else {
      at_ = beforeMinutes;
    }
    return sign * (*hours * 3600L + minutes * 60L);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// What a text said, before it becomes a value.
struct Fields {
  // The defaults stand for whatever the text leaves out: a pattern with only a time yields that
  // time on 0001-01-01.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;
  // Empty when no AM or PM was read, in which case the hour is taken on the 24-hour clock.
  std::optional<bool> afternoon;
  std::optional<long> offset;
  bool universal = false;

  std::optional<DateTime> Make() const {
    int h = hour;
    if (afternoon) {
      if (h < 1 || h > 12) return std::nullopt;
      // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and 3
      // PM is 15.
      h = h % 12 + (*afternoon ? 12 : 0);
    }
    // Milliseconds are passed as 0 because the fraction is kept in ticks, finer than a
    // millisecond, and added afterwards.
    if (!ValidFields(year, month, day, h, minute, second, 0)) return std::nullopt;
    const std::int64_t ticks = FieldTicks(year, month, day, h, minute, second) + fraction;
    // An offset takes precedence over `universal`. With 10:00 and +02:00 the moment is 08:00
    // universal, which is then shown in the machine's zone, not in the one the text named.
    if (offset) {
      const std::int64_t utc = ticks - *offset * kTicksPerSecond;
      // Checked here because FromTicks would clamp: 0001-01-01T00:00+01:00 lies before the
      // calendar and is refused, not moved to its start.
      if (utc < 0 || utc > DateTime::kMaxTicks) return std::nullopt;
      return DateTime::FromTicks(utc, DateTimeKind::Utc).ToLocalTime();
    }
    return DateTime::FromTicks(ticks, universal ? DateTimeKind::Utc : DateTimeKind::Unspecified);
  }
};

// The clock part that follows a date: H:m[:s[.fffffff]].
bool ReadClock(Scanner& in, Fields& f) {
  // Hours and minutes are both required. Values such as 99 pass here and are turned down by Make.
  const auto h = in.Number(1, 2);
  if (!h || !in.Take(":")) return false;
  const auto m = in.Number(1, 2);
  if (!m) return false;
  f.hour = *h;
  f.minute = *m;
  if (in.Take(":")) {
    const auto s = in.Number(1, 2);
    if (!s) return false;
    f.second = *s;
    if (in.Take(".")) {
      const auto fraction = in.Fraction(1, 7);
      if (!fraction) return false;
      f.fraction = *fraction;
    }
  }
  return true;
}

// Succeeds only if the whole text is used up, as do the other two readers, so trailing characters
// make a form fail.
bool ReadIso(Scanner& in, Fields& f) {
  const auto y = in.Number(4, 4);
  if (!y || !in.Take("-")) return false;
  const auto m = in.Number(1, 2);
  if (!m || !in.Take("-")) return false;
  const auto d = in.Number(1, 2);
  if (!d) return false;
  f.year = *y, f.month = *m, f.day = *d;
  if (in.done()) return true;
  if (!in.Take("T") && !in.Take(" ")) return false;
  if (!ReadClock(in, f)) return false;
  if (in.Take("Z")) {
    f.universal = true;
  } else if (in.peek() == '+' || in.peek() == '-') {
    // Once a sign is seen an offset must follow; a stray sign is an error, not a missing zone.
    f.offset = in.Offset();
    if (!f.offset) return false;
  }
  return in.done();
}

bool ReadSlashed(Scanner& in, Fields& f) {
  // The month comes first: 3/4/2024 is 4 March.
  const auto m = in.Number(1, 2);
  if (!m || !in.Take("/")) return false;
  const auto d = in.Number(1, 2);
  if (!d || !in.Take("/")) return false;
  const auto y = in.Number(4, 4);
  if (!y) return false;
  f.year = *y, f.month = *m, f.day = *d;
  if (in.done()) return true;
  if (!in.Take(" ")) return false;
  if (!ReadClock(in, f)) return false;
  // Blanks before AM or PM are optional, so "5:30PM" reads like "5:30 PM".
  in.SkipBlanks();
  if (in.TakeIgnoringCase("AM"))
    f.afternoon = false;
  else if (in.TakeIgnoringCase("PM"))
    f.afternoon = true;
  return in.done();
}

bool ReadMailStyle(Scanner& in, Fields& f) {
  // The weekday may be left out. When present it is only consumed, not compared with the date.
  if (in.Name(kDayNames, true)) {
    if (!in.Take(",")) return false;
    in.SkipBlanks();
  }
  const auto d = in.Number(1, 2);
  if (!d || !in.Take(" ")) return false;
  const auto m = in.Name(kMonthNames, true);
  if (!m || !in.Take(" ")) return false;
  const auto y = in.Number(4, 4);
  if (!y || !in.Take(" ")) return false;
  f.year = *y, f.month = *m + 1, f.day = *d;
  if (!ReadClock(in, f)) return false;
  in.SkipBlanks();
  // Both a zone name and an offset may appear, as in "GMT+01:00"; Make then goes by the offset.
  if (in.TakeIgnoringCase("GMT") || in.TakeIgnoringCase("UTC")) f.universal = true;
  if (in.peek() == '+' || in.peek() == '-') {
    f.offset = in.Offset();
    if (!f.offset) return false;
  }
  // This form must name its zone, so a mail-style text never yields an unspecified kind.
  return in.done() && (f.universal || f.offset);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  if (!ValidFields(year, month, day, hour, minute, second, millisecond)) {
    throw std::invalid_argument(fmt::format("No such date and time: {}-{}-{} {}:{}:{}.{}", year, month, day,
                                            hour, minute, second, millisecond));
  }
  ticks_ = FieldTicks(year, month, day, hour, minute, second) + millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  // The private constructor does no checking, so computed ticks come through here. Civil and the
  // remainders used for the time of day rely on the range 0..kMaxTicks.
  return DateTime{std::clamp<std::int64_t>(ticks, 0, kMaxTicks), kind};
}

DateTime DateTime::FromUnixSeconds(double seconds) {
  return DateTime{kUnixEpochTicks, DateTimeKind::Utc} + TimeSpan::FromSeconds(seconds);
}

void DateTime::SetCalendarSource(std::function<double()> source) { CalendarSource() = std::move(source); }

double DateTime::CalendarSeconds() {
  // An empty function tests false, so setting nullptr brings back the system clock.
  if (const auto& source = CalendarSource()) return source();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

DateTime DateTime::UtcNow() { return FromUnixSeconds(CalendarSeconds()); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().date(); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days makes the day test in ValidFields fail for whichever day is given.
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int DateTime::year() const { return static_cast<int>(Civil(ticks_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day())); }

// The numbering of DayOfWeek is part of the arithmetic: Sunday must stay 0.
DayOfWeek DateTime::dayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::dayOfYear() const {
  return static_cast<int>(ticks_ / kTicksPerDay - DayNumber(year(), 1, 1)) + 1;
}

DateTime DateTime::date() const { return DateTime{ticks_ - ticks_ % kTicksPerDay, kind_}; }

DateTime DateTime::operator+(TimeSpan span) const {
  std::int64_t sum;
  // A sum beyond 64 bits would be unusable, so it goes to the end the span points at. Sums that
  // fit but leave the calendar are clamped by FromTicks.
  if (__builtin_add_overflow(ticks_, span.ticks(), &sum)) sum = span.ticks() > 0 ? kMaxTicks : 0;
  return FromTicks(sum, kind_);
}

DateTime DateTime::AddMonths(int months) const {
  const year_month_day civil = Civil(ticks_);
  // Months are numbered from year 0, so January of year 1 is 12. For 31 January 2024 plus one
  // month the index is 24289, giving year 2024, month 2, and the day drops from 31 to 29.
  const long long index = static_cast<long long>(static_cast<int>(civil.year())) * 12 +
                          static_cast<unsigned>(civil.month()) - 1 + months;
  // Past either end the result is the calendar's limit itself, and the original time of day is not
  // kept.
  if (index < 12 || index >= 10000LL * 12) return FromTicks(index < 12 ? 0 : kMaxTicks, kind_);
  const int y = static_cast<int>(index / 12), m = static_cast<int>(index % 12) + 1;
  const int d = std::min(static_cast<int>(static_cast<unsigned>(civil.day())), DaysInMonth(y, m));
  return DateTime{DayNumber(y, m, d) * kTicksPerDay + ticks_ % kTicksPerDay, kind_};
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // These ticks are wall-clock time, so the offset must be looked up by local time. ToLocalTime
  // starts from universal ticks and uses the other lookup; swapping them would give wrong results
  // around clock changes.
  return FromTicks(ticks_ - OffsetAtLocal(ticks_) * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return FromTicks(ticks_ + OffsetAtUniversal(ticks_) * kTicksPerSecond, DateTimeKind::Local);
}

TimeSpan DateTime::UtcOffset() const {
  if (kind_ == DateTimeKind::Utc) return TimeSpan::Zero();
  return TimeSpan::FromSeconds(static_cast<double>(OffsetAtLocal(ticks_)));
}

double DateTime::ToUnixSeconds() const {
  // Subtracts as integers first, because a double cannot hold every tick count of this size and
  // converting earlier would lose more precision.
  return static_cast<double>(ToUniversalTime().ticks_ - kUnixEpochTicks) / kTicksPerSecond;
}

// The dereference relies on "G" being a known letter with a readable pattern. An empty format also
// ends here, and since "G" is not empty the two overloads do not call each other endlessly.
std::string DateTime::ToString() const { return *ToString("G"); }

std::optional<std::string> DateTime::ToString(std::string_view format) const {
  if (format.empty()) return ToString();
  // One letter is looked up as a standard form, so "d" means the short date and not the day
  // number.
  if (format.size() == 1) {
    const auto standard = StandardPattern(format[0]);
    if (!standard) return std::nullopt;
    format = *standard;
  }
  const year_month_day civil = Civil(ticks_);
  const int y = static_cast<int>(civil.year());
  const int mo = static_cast<int>(static_cast<unsigned>(civil.month()));
  const int d = static_cast<int>(static_cast<unsigned>(civil.day()));
  // Seven padded digits, so that cutting from the left gives the leading places: 500000 ticks is
  // "0500000" and ff writes 05. Further places are cut off, not rounded.
  const std::string fraction = fmt::format("{:07}", ticks_ % kTicksPerSecond);
  std::string text;
  const bool read = ReadPattern(
      format,
      [&](char letter, int count) {
        const auto number = [&](int value, int most) {
          // `count` is a minimum width, so 5 is "5" for d and "05" for dd, while 15 is "15" for
          // both. A longer run such as HHH makes the whole pattern unreadable.
          if (count > most) return false;
          text += fmt::format("{:0{}}", value, count);
          return true;
        };
        switch (letter) {
          case 'd':
            if (count <= 2) return number(d, 2);
            text += count == 3 ? std::string_view(kDayNames[static_cast<int>(dayOfWeek())]).substr(0, 3)
                               : kDayNames[static_cast<int>(dayOfWeek())];
            return true;
          case 'M':
            if (count <= 2) return number(mo, 2);
            text += count == 3 ? std::string_view(kMonthNames[mo - 1]).substr(0, 3) : kMonthNames[mo - 1];
            return true;
          case 'y':
            if (count == 2) return number(y % 100, 2);
            if (count == 1) return number(y % 100, 1);
            // Three or more letters write the full year, padded to that width: year 33 with yyyy
            // is 0033.
            text += fmt::format("{:0{}}", y, count);
            return true;
          case 'H':
            return number(hour(), 2);
          case 'h':
            // Hours 0 and 12 are both written as 12, and 13 as 1.
            return number(hour() % 12 == 0 ? 12 : hour() % 12, 2);
          case 'm':
            return number(minute(), 2);
          case 's':
            return number(second(), 2);
          case 'f':
            if (count > 7) return false;
            text += fraction.substr(0, count);
            return true;
          case 'F': {
            if (count > 7) return false;
            std::string digits = fraction.substr(0, count);
            while (!digits.empty() && digits.back() == '0') digits.pop_back();
            // A dot before nothing goes with it.
            if (digits.empty() && !text.empty() && text.back() == '.') text.pop_back();
            text += digits;
            return true;
          }
          case 't':
            text += std::string_view(hour() < 12 ? "AM" : "PM").substr(0, std::min(count, 2));
            return true;
          case 'z': {
            if (count > 3) return false;
            const long offset = static_cast<long>(UtcOffset().totalSeconds());
            if (count == 3) {
              text += OffsetText(offset, true);
            } else {
              // The short forms write whole hours only; zzz is the one that includes the minutes.
              text += fmt::format("{}{:0{}}", offset < 0 ? '-' : '+', std::labs(offset) / 3600, count);
            }
            return true;
          }
          case 'K':
            // An unspecified value writes nothing here, so that reading the text back with K keeps
            // it unspecified. The z forms do write the machine's offset for it.
            if (kind_ == DateTimeKind::Utc) text += 'Z';
            if (kind_ == DateTimeKind::Local)
              text += OffsetText(static_cast<long>(UtcOffset().totalSeconds()), true);
            return true;
          default:
            // An unknown letter spoils the pattern, while other characters, such as ':' and '/',
            // are written as they stand.
            if (std::isalpha(static_cast<unsigned char>(letter))) return false;
            text.append(count, letter);
            return true;
        }
      },
      [&](std::string_view literal) { text += literal; });
  // Drops whatever was written before the failure, so callers never get partial text.
  if (!read) return std::nullopt;
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  for (bool (*read)(Scanner&, Fields&) : {ReadIso, ReadSlashed, ReadMailStyle}) {
    Scanner in(text);
    Fields fields;
    // The first form that fits the text decides. "2024-02-30" fits the first, Make refuses it, and
    // the others are not tried. Each try gets a new Scanner and Fields, so nothing is left over
    // from a failed one.
    if (read(in, fields)) return fields.Make();
  }
  return std::nullopt;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  if (format.size() == 1) {
    const auto standard = StandardPattern(format[0]);
    if (!standard) return std::nullopt;
    format = *standard;
  }
  Scanner in(text);
  Fields f;
  // The literal callback returns nothing, so a literal that does not match is reported through
  // this flag.
  bool mismatch = false;
  const bool read = ReadPattern(
      format,
      [&](char letter, int count) {
        const auto number = [&](int& field, int most) {
          if (count > most) return false;
          // A single letter takes one or two digits, and a longer run exactly its own number: "5"
          // fits d but not dd.
          const auto value = in.Number(count == 1 ? 1 : count, count == 1 ? 2 : count);
          if (value) field = *value;
          return value.has_value();
        };
        switch (letter) {
          case 'd':
            if (count <= 2) return number(f.day, 2);
            // The weekday name must be a real one but is not compared with the date.
            return in.Name(kDayNames, count == 3).has_value();
          case 'M':
            if (count <= 2) return number(f.month, 2);
            if (const auto m = in.Name(kMonthNames, count == 3)) {
              f.month = *m + 1;
              return true;
            }
            return false;
          case 'y':
            if (count <= 2) {
              if (!number(f.year, 2)) return false;
              // Two digits below 50 belong to 2000 and the rest to 1900: 49 gives 2049 and 50
              // gives 1950.
              f.year += f.year < 50 ? 2000 : 1900;
              return true;
            }
            if (const auto y = in.Number(count == 3 ? 3 : count, 4)) {
              f.year = *y;
              return true;
            }
            return false;
          case 'H':
          case 'h':
            // H and h read alike. The 12-hour rule applies only when a t was also read, and Make
            // handles it once all fields are known, so their order in the pattern does not matter.
            return number(f.hour, 2);
          case 'm':
            return number(f.minute, 2);
          case 's':
            return number(f.second, 2);
          case 'f':
          case 'F': {
            if (count > 7) return false;
            // With f each place must be present; with F there may be fewer digits or none.
            const auto fraction = in.Fraction(letter == 'f' ? count : 0, count);
            if (fraction) f.fraction = *fraction;
            return fraction.has_value();
          }
          case 't':
            if (in.TakeIgnoringCase(count == 1 ? "A" : "AM"))
              f.afternoon = false;
            else if (in.TakeIgnoringCase(count == 1 ? "P" : "PM"))
              f.afternoon = true;
            else
              return false;
            return true;
          case 'z':
            if (count > 3) return false;
            // All three widths read the same offset forms, so z accepts minutes as well.
            f.offset = in.Offset();
            return f.offset.has_value();
          case 'K':
            if (in.Take("Z"))
              f.universal = true;
            else if (in.peek() == '+' || in.peek() == '-')
              f.offset = in.Offset();
            // Succeeds even when no zone is found, leaving the kind unspecified. An offset that
            // cannot be read stays unconsumed, for the next piece or the final done() test to
            // meet.
            return true;
          default:
            if (std::isalpha(static_cast<unsigned char>(letter))) return false;
            return in.Take(std::string(count, letter));
        }
      },
      [&](std::string_view literal) {
        // Only the literal as a whole counts: 'GMT' or 'Z' marks universal time, but a longer
        // quoted text containing them does not. Setting the flag before the match is known does no
        // harm, as a mismatch discards the fields.
        if (EqualsIgnoringCase(literal, "GMT") || EqualsIgnoringCase(literal, "Z")) f.universal = true;
        if (!in.Take(literal)) mismatch = true;
      });
  // Unread text at the end is a failure too, so the pattern must cover the whole input, blanks
  // included; unlike Parse, nothing is trimmed.
  if (!read || mismatch || !in.done()) return std::nullopt;
  return f.Make();
}

}  // namespace tarnbury
