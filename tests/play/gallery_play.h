// The widget gallery opened on a fresh save through the driver, for the plays of its cards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "devtools/driver/driver.h"
#include "engine/base/log.h"

namespace tarnbury {

class GalleryPlay : public ::testing::Test {
 protected:
  // `name` keeps each suite's save apart; `options` gives the seed, drawing and tutorials; `log` writes the
  // game's log to the test's output.
  GalleryPlay(std::string_view name, DriverOptions options, bool log = false)
      : name_(name), options_(std::move(options)), log_(log) {}

  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / (name_ + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    options_.dataDir = folder;
    options_.scene = "Gallery";
    driver = std::make_unique<Driver>(options_);
    if (log_) SetLogEnabled(true);
    Run("run 1");
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(folder);
  }
  nlohmann::json Run(std::string_view line) {
    nlohmann::json answer = driver->Execute(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
    return answer;
  }
  Engine& engine() { return driver->session().engine(); }

  std::filesystem::path folder;
  std::unique_ptr<Driver> driver;

 private:
  std::string name_;
  DriverOptions options_;
  bool log_;
};

}  // namespace tarnbury
