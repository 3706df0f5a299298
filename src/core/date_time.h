// Calendar dates with times, and time spans, both counted in ticks of 100 ns, with the lossless text forms
// in which the save keeps them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnbury {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

struct TimeSpan {
  std::int64_t ticks = 0;

  static constexpr TimeSpan FromSeconds(double seconds) {
    return {static_cast<std::int64_t>(seconds * kTicksPerSecond)};
  }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  constexpr bool operator==(const TimeSpan&) const = default;
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // [-][d.]hh:mm:ss[.fffffff], as 1.02:00:00 or 00:01:30.
  std::string ToText() const;
  static std::optional<TimeSpan> Parse(std::string_view text);
};

enum class DateTimeKind { Unspecified, Utc, Local };

// Ticks since 0001-01-01 00:00 of the calendar that `kind` names.
struct DateTime {
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  // Seconds since 1970-01-01 UTC as universal time.
  static DateTime FromUnixSeconds(double seconds);
  // The same instant on the machine's local calendar.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // Equal ticks are equal dates, whatever their kinds.
  constexpr bool operator==(const DateTime& o) const { return ticks == o.ticks; }

  // The round-trip form, as 2027-01-04T09:00:00.0000000Z, with an offset such as +08:00 for local time and
  // no suffix for an unspecified kind.
  std::string ToRoundTripText() const;
  // Reads that form back, keeping the kind it records; a local time with an offset becomes this machine's
  // local time of the same instant.
  static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace tarnbury
