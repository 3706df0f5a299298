// Text to values and back, the same on every machine whatever its locale: conversions report success
// or fall back to a given default, and never throw.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "engine/base/time_span.h"

namespace tarnbury {

struct Digit;

// The member names of an enumeration that text may name, indexed by the members' numbers from 0. An
// enumeration opts in by specialising it with `static constexpr std::string_view names[]`.
template <class T>
struct EnumMembers;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
  std::size(EnumMembers<T>::names);
};

struct StringExtension {
  // "true" or "false" in any case, with blanks around.
  static bool ConvertTo(std::string_view from, bool& to);
  static bool ConvertTo(std::string_view from, int& to);
  static bool ConvertTo(std::string_view from, std::int64_t& to);
  static bool ConvertTo(std::string_view from, float& to);
  static bool ConvertTo(std::string_view from, double& to);
  // The forms the game writes dates and spans in.
  static bool ConvertTo(std::string_view from, DateTime& to);
  static bool ConvertTo(std::string_view from, TimeSpan& to);
  // The engine's colour text: "RGBA(1.000, 0.500, 0.000, 1.000)".
  static bool ConvertTo(std::string_view from, Color& to);
  // There is no hexadecimal colour form: always false.
  static bool HexConvertTo(std::string_view from, Color& to);
  // "(x, y)" and "(x, y, z)".
  static bool ConvertTo(std::string_view from, Vec2& to);
  static bool ConvertTo(std::string_view from, Vec3& to);

  template <class T>
  static T To(std::string_view from, T defaultValue) {
    T value = defaultValue;
    return ConvertTo(from, value) ? value : defaultValue;
  }
  static bool ToBool(std::string_view from, bool defaultValue = false) { return To(from, defaultValue); }
  static int ToInt(std::string_view from, int defaultValue = 0) { return To(from, defaultValue); }
  static std::int64_t ToLong(std::string_view from, std::int64_t defaultValue = 0) {
    return To(from, defaultValue);
  }
  static float ToFloat(std::string_view from, float defaultValue = 0) { return To(from, defaultValue); }
  static double ToDouble(std::string_view from, double defaultValue = 0) { return To(from, defaultValue); }
  static Color ToColor(std::string_view from, Color defaultValue = {}) { return To(from, defaultValue); }
  static Vec2 ToVector2(std::string_view from, Vec2 defaultValue = {}) { return To(from, defaultValue); }
  static Vec3 ToVector3(std::string_view from, Vec3 defaultValue = {}) { return To(from, defaultValue); }
  static DateTime ToDateTime(std::string_view from, DateTime defaultValue = {}) {
    return To(from, defaultValue);
  }
  static TimeSpan ToTimeSpan(std::string_view from, TimeSpan defaultValue = {}) {
    return To(from, defaultValue);
  }

  // A member of T by its name, or by its number; letter case ignored when `ignoreCase`. A text that names
  // no member is logged as an error and gives false, leaving `to` as it was.
  template <NamedEnum T>
  static bool ConvertToEnum(std::string_view from, T& to, bool ignoreCase = false) {
    const int member = FindEnumMember(EnumMembers<T>::names, from, ignoreCase);
    if (member < 0) return false;
    to = static_cast<T>(member);
    return true;
  }
  // The index of the member that `from` names, or -1 after logging the failure.
  static int FindEnumMember(std::span<const std::string_view> names, std::string_view from, bool ignoreCase);

  // Every "(Clone)" that copies of templates carry in their names, removed.
  static std::string RemoveGameObjectCloneString(std::string_view from);
};

struct DoubleExtension {
  // An amount as the game shows it: scaled to its unit with the unit's symbol (1.5K), by the English
  // table or the one given.
  static std::string ToBigNumber(double self);
  static std::string ToBigNumber(double self, const std::vector<Digit>& digits);
  // The integer part with "," between groups of three digits; no decimals.
  static std::string ToSeparated(double self);
};

}  // namespace tarnbury
