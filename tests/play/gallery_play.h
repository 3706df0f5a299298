// The widget gallery opened on a fresh save through the driver, for the plays of its cards.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_session.h"
#include "devtools/driver/driver.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "play/temp_folder.h"

namespace tarnbury {

class GalleryPlay : public TempFolderTest {
 protected:
  static constexpr std::string_view kCards = "Canvas/UIAdapter/SafeArea/MainPage/Page/Content/";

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

  // Drags the page until the card `name` has its middle within `margin` pixels of neither screen edge,
  // then lets it come to rest for `settle` seconds.
  void Reveal(std::string_view name, float margin = 250, double settle = 2) {
    Object* card = engine().FindByPath(std::string(kCards) + std::string(name));
    ASSERT_NE(card, nullptr) << name;
    for (int i = 0; i < 40; ++i) {
      const Rect r = RectOf(*card).ScreenRect();
      const float y = 960 - (r.y + r.height / 2);
      if (y > margin && y < 960 - margin) break;
      // At the page's edge, clear of the cards that take drags of their own, and slowly enough that the
      // page does not glide on far past.
      const int by = static_cast<int>(std::clamp(y - 480, -400.f, 400.f));
      Run(fmt::format("drag 8 {} 8 {} 1.5", 480 + by / 2, 480 - by / 2));
      Run("run 1");
    }
    Run(fmt::format("run {}", settle));
  }
  // Taps the reachable button whose path ends so; false when there is none.
  bool Tap(std::string_view end) {
    const nlohmann::json screen = Run("screen");
    for (const auto& button : screen["buttons"]) {
      const std::string path = button["path"];
      if (!path.ends_with(end)) continue;
      Run(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
      return true;
    }
    return false;
  }

  std::unique_ptr<Driver> driver;

 private:
  DriverOptions options_;
  bool log_;
};

}  // namespace tarnbury
