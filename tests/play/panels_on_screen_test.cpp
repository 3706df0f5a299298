// Every tall panel keeps its whole card on the screen, close button included, on a tall phone and on a
// squarer tablet, and still closes by that button.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

constexpr std::string_view kSafeArea = "Canvas/UIAdapter/SafeArea/";

struct Shown {
  const char* panel;
  const char* card;
};

class PanelsOnScreen : public ::testing::TestWithParam<Vec2i> {
 protected:
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarnbury-panels-on-screen-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::remove_all(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_P(PanelsOnScreen, TallCardsFitAndClose) {
  const Vec2i size = GetParam();
  Driver driver({.dataDir = folder, .size = size, .scene = "Game", .skipTutorials = true});
  driver.Execute("run 3");
  // The special car's tutorial would stand over the panels when the car comes by.
  GuideStateManager::instance()->guideHavePassSpecialCarClickGameMoveToSpecialCar().SetValue(true);
  GuideStateManager::instance()->guideHavePassSpecialCarClickGamePanelOpenedGuide().SetValue(true);
  for (const Shown& shown :
       {Shown{"CardsPanel", "Layout"}, Shown{"CollectionPanel", "Window"}, Shown{"ReportsPanel", "Window"},
        Shown{"RankingPanel", "Window"}, Shown{"ShopPanel", "Window"}, Shown{"GameCheckInPanel", "Window"}}) {
    ASSERT_EQ(driver.Execute(fmt::format("open {}", shown.panel))["ok"], true) << shown.panel;
    driver.Execute("run 1.5");
    const std::string card = fmt::format("{}{}/{}", kSafeArea, shown.panel, shown.card);
    const Object* object = driver.session().engine().FindByPath(card);
    ASSERT_NE(object, nullptr) << card;
    const Rect at = object->Get<RectTransform>()->ScreenRect();
    EXPECT_GE(at.x, 0) << shown.panel;
    EXPECT_GE(at.y, 0) << shown.panel;
    EXPECT_LE(at.x + at.width, size.x) << shown.panel;
    EXPECT_LE(at.y + at.height, size.y) << shown.panel;

    bool closed = false;
    nlohmann::json left;
    const nlohmann::json screen = driver.Execute("screen");
    for (const auto& button : screen["buttons"]) {
      if (button["path"].get<std::string>() != card + "/Close") continue;
      driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
      driver.Execute("run 1");
      left = driver.Execute("screen")["panels"];
      closed = left.empty();
    }
    EXPECT_TRUE(closed) << shown.panel << " did not close by its button: " << left.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelsOnScreen, ::testing::Values(Vec2i{540, 960}, Vec2i{900, 1200}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace tarnbury
