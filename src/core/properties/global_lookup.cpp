/*
 * Looks a name up in the separate bool, int, float and double registries, in that order, and
 * converts between the property found and JSON. Both functions keep the same order, so a name
 * registered under two kinds reads and writes the same property.
 */
#include "core/properties/global_lookup.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/properties/typed_properties.h"

namespace tarnbury {

std::optional<nlohmann::json> GetGlobalProperty(std::string_view name) {
  if (const auto p = BoolObservableProperty::GetGlobal(name)) return nlohmann::json(p->Value());
  if (const auto p = IntObservableProperty::GetGlobal(name)) return nlohmann::json(p->Value());
  if (const auto p = FloatObservableProperty::GetGlobal(name)) return nlohmann::json(p->Value());
  if (const auto p = DoubleObservableProperty::GetGlobal(name)) return nlohmann::json(p->Value());
  return std::nullopt;
}

bool SetGlobalProperty(std::string_view name, const nlohmann::json& value) {
  if (const auto p = BoolObservableProperty::GetGlobal(name)) {
    if (value.is_boolean()) {
      p->SetValue(value.get<bool>());
    } else if (value.is_number() && (value.get<double>() == 0 || value.get<double>() == 1)) {
      // Compared as a double, so 1 and 1.0 both mean true, while 0.5 is refused.
      p->SetValue(value.get<double>() == 1);
    } else {
      return false;
    }
    return true;
  }
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return false;
  if (const auto p = IntObservableProperty::GetGlobal(name)) {
    // Checked before the cast, which is undefined for a double out of range: 3.0 passes as 3,
    // while 2.5 and 2147483648 are refused.
    if (number != std::trunc(number) || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
      return false;
    }
    p->SetValue(static_cast<std::int32_t>(number));
    return true;
  }
  if (const auto p = FloatObservableProperty::GetGlobal(name)) {
    p->SetValue(static_cast<float>(number));
    return true;
  }
  if (const auto p = DoubleObservableProperty::GetGlobal(name)) {
    p->SetValue(number);
    return true;
  }
  return false;
}

}  // namespace tarnbury
