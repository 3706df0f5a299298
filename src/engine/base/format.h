// Composite formatting of texts such as "{0} of {1:N0}", and the number formats the game shows, always
// with '.' as the decimal point and ',' between groups of three digits, whatever the machine's locale.
//
// Numbers. A double is read to 15 significant digits and a float to 7 (what the player takes the value to
// be), and the shown digits then round halves away from zero: 1.25 with one decimal reads 1.3.
// Standard formats are a letter and an optional precision:
//   D[n]  an integer with at least n digits          F[n]  n decimals (2 by default)
//   N[n]  F with groups of three                     P[n]  times 100, N-style, then " %"
//   E[n]  d.ddddddE+ddd (6 decimals by default)      X[n]  hexadecimal, upper case (x: lower case)
//   G[n]  n significant digits (all by default), in E form only when the exponent is below -4 or at
//         least the precision                        R     the shortest text that reads back the same
// Any other format is a custom pattern: 0 (digit or zero), # (digit if any), '.', ',' between digits
// (groups) or before the point (divide by 1000), '%' (times 100), 'quoted' or \escaped literals, and up
// to three sections "positive;negative;zero". NaN and the infinities read NaN, Infinity and -Infinity; a
// value that rounds to zero shows no minus sign.
//
// A bad format never throws: an unreadable item or a missing argument is copied into the result as it
// stands, and a format the value cannot take writes the value's default text; both log a warning.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/date_time.h"
#include "engine/base/time_span.h"

namespace tarnbury {

// One argument of Format, as it was given.
class FormatArg {
 public:
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
      : value_(static_cast<long long>(value)) {}
  FormatArg(bool value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(const char* value) : value_(std::string_view(value)) {}
  FormatArg(std::string_view value) : value_(value) {}
  FormatArg(const std::string& value) : value_(std::string_view(value)) {}
  FormatArg(DateTime value) : value_(value) {}
  FormatArg(TimeSpan value) : value_(value) {}

  // The argument written with `format` (empty for its default text); sets `ok` false when the format
  // does not suit it, and then gives the default text.
  std::string ToString(std::string_view format, bool& ok) const;

 private:
  std::variant<long long, bool, double, float, std::string_view, DateTime, TimeSpan> value_;
};

std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args);

// "{index[,width][:format]}" items replaced by the arguments; "{{" and "}}" stand for braces. A positive
// width pads on the left, a negative one on the right, counting characters rather than bytes.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatList(format, {FormatArg(args)...});
}

// A number in one of the formats above; a format that does not suit the value logs a warning and gives
// its default text.
std::string FormatNumber(long long value, std::string_view format = {});
std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});

}  // namespace tarnbury
