// Text to values and back, the same on every machine whatever its locale: conversions report success
// or fall back to a given default, and never throw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "engine/base/time_span.h"

namespace tarnbury {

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

  // Every "(Clone)" that copies of templates carry in their names, removed.
  static std::string RemoveGameObjectCloneString(std::string_view from);
};

struct DoubleExtension {
  // The integer part with "," between groups of three digits; no decimals.
  static std::string ToSeparated(double self);
};

}  // namespace tarnbury
