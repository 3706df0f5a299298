// Every tall panel keeps its whole card on the screen, close button included, on a tall phone and on a
// squarer tablet, and still closes by that button; the area sheet wears the colour of the area on show.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "areas/zone_panel.h"
#include "content/kit/palette.h"
#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "play/temp_folder.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

constexpr std::string_view kSafeArea = "Canvas/UIAdapter/SafeArea/";

struct Shown {
  const char* panel;
  const char* card;
};

class PanelsOnScreen : public TempFolderTest, public ::testing::WithParamInterface<Vec2i> {
 protected:
  PanelsOnScreen() : TempFolderTest("tarnbury-panels-on-screen") {}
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

class AreaSheet : public TempFolderTest {
 protected:
  AreaSheet() : TempFolderTest("tarnbury-area-sheet") {}
};

// The area sheet's title band takes the accent of the area on show, and its red close button stays apart
// from the red band of the sports cars' area.
TEST_F(AreaSheet, TheTitleBandTakesTheAccentOfTheAreaOnShow) {
  Driver driver({.dataDir = folder, .scene = "Game", .skipTutorials = true});
  driver.Execute("run 3");
  ASSERT_EQ(driver.Execute("open ZonePanel")["ok"], true);
  driver.Execute("run 1");
  Engine& engine = driver.session().engine();
  ZonePanel* panel = engine.FindByType<ZonePanel>();
  ASSERT_NE(panel, nullptr);
  const std::string band = fmt::format("{}ZonePanel/Sheet/Card/Band", kSafeArea);
  const std::array<Color, 6> accents{palette::kOrange, palette::kBlue, palette::kGreen,
                                     palette::kPurple, palette::kRed,  palette::kYellow};
  for (int area = 0; area < 6; ++area) {
    panel->SwitchTo(area);
    driver.Execute("run 0.2");
    const Color shown = engine.FindByPath(band)->Get<Image>()->color();
    EXPECT_EQ(shown, accents[static_cast<std::size_t>(area)]) << "area " << area + 1;
    EXPECT_NE(engine.FindByPath(band + "/Close/Face")->Get<Image>()->color(), shown) << "area " << area + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelsOnScreen, ::testing::Values(Vec2i{540, 960}, Vec2i{900, 1200}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace tarnbury
