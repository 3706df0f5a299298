// Finding what the driver's screen lists (its buttons, texts and targets) and tapping it, for the plays.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devtools/driver/driver.h"

namespace tarnbury {

// The first item of `list` whose path starts with `prefix`.
inline std::optional<nlohmann::json> Starting(const nlohmann::json& list, std::string_view prefix) {
  for (const nlohmann::json& item : list)
    if (item["path"].get<std::string>().starts_with(prefix)) return item;
  return std::nullopt;
}

// The first item of `list` whose path ends with `suffix`.
inline std::optional<nlohmann::json> Ending(const nlohmann::json& list, std::string_view suffix) {
  for (const nlohmann::json& item : list)
    if (item["path"].get<std::string>().ends_with(suffix)) return item;
  return std::nullopt;
}

// The first item of `list` whose `key` is `value`.
inline std::optional<nlohmann::json> ItemWith(const nlohmann::json& list, std::string_view key,
                                              std::string_view value) {
  for (const nlohmann::json& item : list)
    if (item[std::string(key)] == value) return item;
  return std::nullopt;
}

// Taps the middle of an item of the screen; the driver must take the tap.
inline void Tap(Driver& driver, const nlohmann::json& at) {
  ASSERT_EQ(driver.Execute(fmt::format("tap {} {}", at["x"].get<int>(), at["y"].get<int>()))["ok"], true);
}

// Buys the car waiting at the entrance, if one is; true when the purchase went through.
inline bool BuyWaitingCar(Driver& driver) {
  const nlohmann::json screen = driver.Execute("screen");
  for (const nlohmann::json& target : screen["targets"]) {
    if (target["layer"].get<std::string>() != "EntranceCar" || !target["visible"].get<bool>()) continue;
    driver.Execute(fmt::format("tap {} {}", target["x"].get<int>(), target["y"].get<int>()));
    driver.Execute("run 1");
    const nlohmann::json offer = driver.Execute("screen");
    for (const nlohmann::json& button : offer["buttons"]) {
      const std::string path = button["path"];
      if (!path.ends_with("BuyCarPanel/Window/Body/Buy/Button")) continue;
      driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace tarnbury
