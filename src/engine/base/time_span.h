// A signed length of time in ticks of 100 nanoseconds, with the text forms the game shows and stores.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnbury {

class TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks_(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
               seconds * kTicksPerSecond + milliseconds * kTicksPerMillisecond) {}

  // The nearest tick; beyond the range or NaN saturate to Max, Min and zero.
  static TimeSpan FromDays(double days) { return FromUnits(days, kTicksPerDay); }
  static TimeSpan FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
  static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
  static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
  static TimeSpan FromMilliseconds(double ms) { return FromUnits(ms, kTicksPerMillisecond); }
  static constexpr TimeSpan Zero() { return TimeSpan{}; }
  static constexpr TimeSpan Max() { return TimeSpan{INT64_MAX}; }
  static constexpr TimeSpan Min() { return TimeSpan{INT64_MIN}; }

  constexpr std::int64_t ticks() const { return ticks_; }
  // Components take the sign of the whole: -1.02:03:04 has days -1 and hours -2.
  constexpr int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  constexpr int milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
  constexpr double totalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  constexpr double totalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double totalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  constexpr double totalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

  // Sums saturate at Max and Min instead of wrapping.
  TimeSpan operator+(TimeSpan o) const;
  TimeSpan operator-(TimeSpan o) const;
  TimeSpan operator-() const { return ticks_ == INT64_MIN ? Max() : TimeSpan{-ticks_}; }
  TimeSpan operator*(double factor) const { return FromUnits(factor, ticks_); }
  TimeSpan operator/(double divisor) const { return FromUnits(1 / divisor, ticks_); }
  double operator/(TimeSpan o) const { return static_cast<double>(ticks_) / static_cast<double>(o.ticks_); }
  TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
  TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
  TimeSpan Duration() const { return ticks_ < 0 ? -*this : *this; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // The constant form [-][d.]hh:mm:ss[.fffffff], which is also the stored form.
  std::string ToString() const;
  // "c" (or "t", "T", empty) is the constant form; "g" drops leading zeros and trailing fraction zeros
  // ([-][d:]h:mm:ss[.FFFFFFF]); "G" always shows days and seven fraction digits. Anything else is a custom
  // pattern of d..dddddddd, h, hh, m, mm, s, ss, f..fffffff, F..FFFFFFF, 'quoted' or \escaped literals; a
  // custom pattern never shows the sign. Separators such as ':' and '.' may stand unescaped. A pattern that
  // cannot be read gives nullopt.
  std::optional<std::string> ToString(std::string_view format) const;

  // Reads [ws][-]{d | [d.]h:m[:s[.f]]}[ws] (the constant form and its shorter cousins); hours below 24,
  // minutes and seconds below 60, up to seven fraction digits.
  static std::optional<TimeSpan> Parse(std::string_view text);

 private:
  static TimeSpan FromUnits(double count, std::int64_t ticksPerUnit);

  std::int64_t ticks_ = 0;
};

}  // namespace tarnbury
