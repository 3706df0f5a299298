/*
 * Turns time spans into text and back, and does the arithmetic that saturates at the ends of the
 * tick range. Text is built from the whole components and a seven-digit fraction, either in a
 * fixed layout or by walking a custom pattern with ReadPattern. Parse steps one index through the
 * text, and ReadNumber moves it past the digits it takes.
 */
#include "engine/base/time_span.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/base/text_pattern.h"

namespace tarnbury {
namespace {

constexpr int kFractionDigits = 7;

// The fraction of a second as seven digits.
std::string Fraction(std::int64_t ticks) {
  // The remainder is taken before the absolute value, since INT64_MIN has no positive counterpart.
  // -15,000,000 ticks leave -5,000,000 and give "5000000".
  return fmt::format("{:07}", std::llabs(ticks % TimeSpan::kTicksPerSecond));
}

std::string TrimZeros(std::string digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads up to `maxDigits` decimal digits at `at`; nullopt when there is none.
std::optional<std::int64_t> ReadNumber(std::string_view text, std::size_t& at, int maxDigits = 18) {
  std::int64_t value = 0;
  int count = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && count < maxDigits) {
    value = value * 10 + (text[at++] - '0');
    ++count;
  }
  // Digits left over after maxDigits fail the read instead of being split off: "123" with a limit
  // of 2 gives nullopt.
  if (count == 0 || (at < text.size() && text[at] >= '0' && text[at] <= '9')) return std::nullopt;
  return value;
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double count, std::int64_t ticksPerUnit) {
  // Ties go to the even tick in the default rounding mode, so 1.5 times a span of 3 ticks is 4.
  const double ticks = std::nearbyint(count * static_cast<double>(ticksPerUnit));
  // NaN would fail both limit tests below, and casting it to an integer is undefined.
  if (std::isnan(ticks)) return Zero();
  // 2^63 as a double; anything at or past it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (ticks >= kLimit) return Max();
  if (ticks <= -kLimit) return Min();
  return TimeSpan{static_cast<std::int64_t>(ticks)};
}

TimeSpan TimeSpan::operator+(TimeSpan o) const {
  std::int64_t sum;
  // A sum overflows only when both signs agree, so the sign of o tells which end was passed.
  if (__builtin_add_overflow(ticks_, o.ticks_, &sum)) return o.ticks_ > 0 ? Max() : Min();
  return TimeSpan{sum};
}

TimeSpan TimeSpan::operator-(TimeSpan o) const {
  std::int64_t difference;
  // Here the signs must differ, so subtracting a negative span passes the upper end.
  if (__builtin_sub_overflow(ticks_, o.ticks_, &difference)) return o.ticks_ < 0 ? Max() : Min();
  return TimeSpan{difference};
}

std::string TimeSpan::ToString() const { return *ToString("c"); }

std::optional<std::string> TimeSpan::ToString(std::string_view format) const {
  const char* sign = ticks_ < 0 ? "-" : "";
  // Each component carries the span's sign; the signs are dropped here so that a single one can
  // stand in front.
  const int d = std::abs(days()), h = std::abs(hours()), m = std::abs(minutes()), s = std::abs(seconds());
  const std::int64_t fraction = ticks_ % kTicksPerSecond;
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    std::string text = d ? fmt::format("{}{}.{:02}:{:02}:{:02}", sign, d, h, m, s)
                         : fmt::format("{}{:02}:{:02}:{:02}", sign, h, m, s);
    if (fraction) text += "." + Fraction(ticks_);
    return text;
  }
  if (format == "g") {
    std::string text = d ? fmt::format("{}{}:{}:{:02}:{:02}", sign, d, h, m, s)
                         : fmt::format("{}{}:{:02}:{:02}", sign, h, m, s);
    if (fraction) text += "." + TrimZeros(Fraction(ticks_));
    return text;
  }
  if (format == "G") return fmt::format("{}{}:{:02}:{:02}:{:02}.{}", sign, d, h, m, s, Fraction(ticks_));

  std::string text;
  const std::string digits = Fraction(ticks_);
  const bool read = ReadPattern(
      format,
      [&](char letter, int count) {
        switch (letter) {
          case 'd':
            if (count > 8) return false;
            text += fmt::format("{:0{}}", d, count);
            return true;
          case 'h':
          case 'm':
          case 's': {
            if (count > 2) return false;
            const int value = letter == 'h' ? h : letter == 'm' ? m : s;
            text += fmt::format("{:0{}}", value, count);
            return true;
          }
          case 'f':
            if (count > kFractionDigits) return false;
            // Cut, not rounded: "ff" of 0.1278 seconds gives "12".
            text += digits.substr(0, count);
            return true;
          case 'F':
            if (count > kFractionDigits) return false;
            // Trimmed after the cut, so "FF" of 0.1034567 seconds gives "1", and a zero fraction
            // adds nothing.
            text += TrimZeros(digits.substr(0, count));
            return true;
          default:
            if (std::isalpha(static_cast<unsigned char>(letter))) return false;
            text.append(count, letter);
            return true;
        }
      },
      [&](std::string_view literal) { text += literal; });
  if (!read) return std::nullopt;
  return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  std::size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  // The first number is days or hours, and what follows decides: "12" is 12 days, "12:30" is 12
  // hours and 30 minutes.
  const std::optional<std::int64_t> first = ReadNumber(text, at, 8);
  if (!first) return std::nullopt;
  std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (at == text.size()) {
    days = *first;
  } else {
    if (text[at] == '.') {
      days = *first;
      ++at;
      // After a '.' both hours and minutes are required, so "1.5" is refused and not read as a day
      // and a half.
      const auto h = ReadNumber(text, at, 2);
      if (!h) return std::nullopt;
      hours = *h;
    } else {
      hours = *first;
    }
    if (at >= text.size() || text[at++] != ':') return std::nullopt;
    const auto m = ReadNumber(text, at, 2);
    if (!m) return std::nullopt;
    minutes = *m;
    if (at < text.size() && text[at] == ':') {
      ++at;
      const auto s = ReadNumber(text, at, 2);
      if (!s) return std::nullopt;
      seconds = *s;
      if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t start = at;
        const auto f = ReadNumber(text, at, kFractionDigits);
        if (!f) return std::nullopt;
        fraction = *f;
        // Scales to seven digits: ".5" reads 5, is multiplied by 10 six times and gives 5,000,000
        // ticks.
        for (std::size_t i = at - start; i < kFractionDigits; ++i) fraction *= 10;
      }
    }
    // Hours that came first may have up to eight digits, so "24:00" is refused only here, as is
    // trailing text.
    if (at != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  }
  if (days > Max().days()) return std::nullopt;
  const std::int64_t ticks = days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                             seconds * kTicksPerSecond + fraction;
  return TimeSpan{negative ? -ticks : ticks};
}

}  // namespace tarnbury
