// Reading and writing a global bool, int, float or double property by name as a JSON value, for tools that
// speak to the game in text (the driver's get and set).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tarnbury {

// The value of the global property `name` when one of those four kinds is registered under it.
std::optional<nlohmann::json> GetGlobalProperty(std::string_view name);

// Sets the global property `name` from a JSON value of a fitting kind (a number for the number kinds,
// true or false, or 0 or 1, for a bool; an int takes only whole numbers in its range). False when no such
// property is registered or the value does not fit; nothing is changed then.
bool SetGlobalProperty(std::string_view name, const nlohmann::json& value);

}  // namespace tarnbury
