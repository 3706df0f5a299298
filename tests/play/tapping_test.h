// A play on a fresh save that reads the driver's properties and taps the screen's controls by the end of
// their path, for the plays that go through a panel as a player does.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devtools/driver/driver.h"
#include "play/temp_folder.h"

namespace tarnbury {

class TappingTest : public TempFolderTest {
 protected:
  using TempFolderTest::TempFolderTest;

  static double Number(Driver& driver, std::string_view name) {
    return driver.Execute(fmt::format("get {}", name))["value"].get<double>();
  }
  // The first tappable control whose path ends with `suffix`.
  static std::optional<nlohmann::json> Find(Driver& driver, std::string_view suffix) {
    const nlohmann::json screen = driver.Execute("screen");
    for (const nlohmann::json& item : screen["buttons"])
      if (item["path"].get<std::string>().ends_with(suffix)) return item;
    return std::nullopt;
  }
  // Taps that control `times` times; a failure names what could be tapped instead.
  static bool Tap(Driver& driver, std::string_view suffix, int times = 1) {
    const auto button = Find(driver, suffix);
    if (!button) {
      ADD_FAILURE() << "nothing to tap at " << suffix << ": "
                    << driver.Execute("screen")["buttons"].dump().substr(0, 600);
      return false;
    }
    for (int i = 0; i < times; ++i)
      driver.Execute(fmt::format("tap {} {}", (*button)["x"].get<int>(), (*button)["y"].get<int>()));
    return true;
  }
};

}  // namespace tarnbury
