// The widget gallery opened on a fresh save through the driver, for the plays of its cards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "devtools/driver/driver.h"
#include "engine/base/log.h"
#include "play/temp_folder.h"

namespace tarnbury {

class GalleryPlay : public TempFolderTest {
 protected:
  // `name` keeps each suite's save apart; `options` gives the seed, drawing and tutorials; `log` writes the
  // game's log to the test's output.
  GalleryPlay(std::string_view name, DriverOptions options, bool log = false)
      : TempFolderTest(name), options_(std::move(options)), log_(log) {}

  void SetUp() override {
    options_.dataDir = folder;
    options_.scene = "Gallery";
    driver = std::make_unique<Driver>(options_);
    if (log_) SetLogEnabled(true);
    Run("run 1");
  }
  void TearDown() override {
    driver.reset();
    TempFolderTest::TearDown();
  }
  nlohmann::json Run(std::string_view line) {
    nlohmann::json answer = driver->Execute(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
    return answer;
  }
  Engine& engine() { return driver->session().engine(); }

  std::unique_ptr<Driver> driver;

 private:
  DriverOptions options_;
  bool log_;
};

}  // namespace tarnbury
