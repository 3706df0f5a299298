// A fresh game state for each test: an engine on a manual clock, an empty save in a folder of its own, and
// every registry, instance and cipher forgotten.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/core_reset.h"
#include "core/store/zor_prefs.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/engine.h"

namespace tarnbury::testing {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreState();
    std::string pattern = (std::filesystem::temp_directory_path() / "core-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    OpenStore();
  }
  void TearDown() override {
    ZorPrefs::UseStore(nullptr);
    store.reset();
    ResetCoreState();
    std::filesystem::remove_all(folder);
  }
  // Runs `count` frames of `seconds` each, thirty a second unless said, moving the clock with them.
  void Frames(int count, double seconds = 1.0 / 30) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(seconds);
      engine.Step(seconds);
    }
  }
  // Closes the save and opens it again, as the next run of the game does, with nothing kept in memory.
  void Restart() {
    store->Commit();
    ZorPrefs::UseStore(nullptr);
    store.reset();
    ResetCoreState();
    OpenStore();
  }

  ManualClock clock;
  Engine engine{&clock};
  std::filesystem::path folder;
  std::unique_ptr<PreferenceStore> store;

 private:
  void OpenStore() {
    store = std::make_unique<PreferenceStore>(folder);
    ZorPrefs::UseStore(store.get());
  }
};

}  // namespace tarnbury::testing
