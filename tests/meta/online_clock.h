// The game's online clock for the tests of what it times: the one in the scene, or a new one that reads the
// test's clock, moved by hand, rather than waiting for the splash scene.
#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "meta/offline_time_manager.h"

namespace tarnbury::testing {

inline OfflineTimeManager& OnlineClock(Engine& engine) {
  if (OfflineTimeManager* found = engine.FindByType<OfflineTimeManager>()) return *found;
  Object& object = engine.CreateObject("OfflineTimeManager");
  object.SetActive(false);
  auto& manager = object.Add<OfflineTimeManager>();
  manager.useSplashScene = false;
  manager.useSystemTime = true;
  object.SetActive(true);
  return manager;
}

}  // namespace tarnbury::testing
