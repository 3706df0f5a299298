// The save of a player far into the game, written through the driver, for the plays that need a full lot.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "sim/business/car_and_fix.h"
#include "sim/cars/car_type.h"
#include "sim/visitors/gold_car.h"
#include "sim/yard/parking_space.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {

// A player who has met the special cars already: their two tutorials would hold the lot's taps. Before the
// tutorial flags are read it saves them; afterwards it sets them.
inline void PassSpecialCarGuides() {
  constexpr const char* kMove = "GuideHavePassSpecialCarClickGameMoveToSpecialCar";
  constexpr const char* kGame = "guideHavePassSpecialCarClickGamePanelOpenedGuide";
  if (GuideStateManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
    PrefsCodec<bool>::Save(kMove, true);
    PrefsCodec<bool>::Save(kGame, true);
    return;
  }
  GuideStateManager& flags = *GuideStateManager::instance();
  flags.guideHavePassSpecialCarClickGameMoveToSpecialCar().SetValue(true);
  flags.guideHavePassSpecialCarClickGamePanelOpenedGuide().SetValue(true);
}

// Keeps the verge empty for the whole run: no gold car and no special car stops by, so that none of them
// enters the album or holds the player's taps. The visitors' first look comes in the frame after the game's
// scene is made, so it is moved out of reach before that frame.
inline void KeepTheVergeQuiet(Driver& driver) {
  for (int frame = 0; frame < 300; ++frame) {
    if (GoldCarController* visitors = driver.session().engine().FindByType<GoldCarController>()) {
      visitors->nextCheck = std::numeric_limits<double>::infinity();
      return;
    }
    driver.RunFrames(1);
  }
  ADD_FAILURE() << "the game's scene never came";
}

inline void SetProperty(Driver& driver, const std::string& name, double value) {
  ASSERT_EQ(driver.Execute(fmt::format("set {} {}", name, value))["ok"], true) << name;
}

// Leaves in `options.dataDir` a save as a player far into the game has one: six open areas with every space
// and all their salesmen, the side businesses built and money to spend; with `fastest`, also the hired buyer
// and the fastest arrivals of cars and customers.
inline void MakeProgressSave(const DriverOptions& options, bool fastest) {
  Driver driver(options);
  driver.Execute("run 2");
  // A player who has met the cards already: their tutorial would hold the lot's taps.
  if (GuideStateManager* guide = GuideStateManager::instance()) guide->guideHaveGetFreeCard().SetValue(true);
  PassSpecialCarGuides();
  auto max = [&](const std::string& skill) {
    return driver.Execute(fmt::format("skill {}", skill))["max"].get<double>();
  };
  for (int area = 1; area <= kAreaCount; ++area) {
    SetProperty(driver, AreaKey("UnlockMoneyRequiredArea", area), 1);
    for (const char* skill : {"ParkingSpacePriceArea", "StaffCountArea"})
      SetProperty(driver, AreaKey(skill, area), max(AreaKey(skill, area)));
  }
  for (int business = 1; business <= CarAndFix::kBusinessCount; ++business)
    SetProperty(driver, fmt::format("BuildStore{}", business), 1);
  SetProperty(driver, "DCoins", 1e12);
  if (fastest) {
    for (const char* skill : {"CarCome", "CustomerCome", "RecycleTime"})
      SetProperty(driver, skill, max(skill));
    SetProperty(driver, "Hire", 1);
  }
  driver.Execute("run 1");
  driver.Quit();
}

}  // namespace tarnbury
