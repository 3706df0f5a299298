// The save of the fullest lot, written through the driver, for the benchmarks that play one.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "devtools/driver/driver.h"
#include "sim/cars/car_type.h"
#include "sim/yard/parking_space.h"

namespace tarnbury {

inline void SetValue(Driver& driver, const std::string& name, const nlohmann::json& value) {
  driver.Execute(fmt::format("set {} {}", name, value.dump()));
}
inline nlohmann::json SkillMax(Driver& driver, const std::string& skill) {
  return driver.Execute(fmt::format("skill {}", skill))["max"];
}

// A save as the fullest lot has it: every area and space, every salesman, the buyer, the fastest arrivals.
inline void MakeFullLotSave(const DriverOptions& options) {
  Driver driver(options);
  driver.Execute("run 2");
  for (int area = 1; area <= kAreaCount; ++area) {
    SetValue(driver, AreaKey("UnlockMoneyRequiredArea", area), 1);
    for (const char* skill : {"ParkingSpacePriceArea", "StaffCountArea"})
      SetValue(driver, AreaKey(skill, area), SkillMax(driver, AreaKey(skill, area)));
  }
  for (int business = 1; business <= 5; ++business)
    SetValue(driver, fmt::format("BuildStore{}", business), 1);
  for (const char* skill : {"CarCome", "CustomerCome", "RecycleTime"})
    SetValue(driver, skill, SkillMax(driver, skill));
  SetValue(driver, "Hire", 1);
  SetValue(driver, "DCoins", 1e15);
  driver.Execute("run 1");
  driver.Quit();
}

}  // namespace tarnbury
