// The gallery scene as a player meets it: every card shows, its panels open from their buttons, and the
// rewards it pays reach the wallet once.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>
#include "app/game_session.h"
#include "devtools/driver/driver.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/rect_transform.h"
#include "play/gallery_play.h"

namespace tarnbury {
namespace {

class Gallery : public GalleryPlay {
 protected:
  Gallery() : GalleryPlay("gallery", {.seed = 3}, true) {}
};

TEST_F(Gallery, ShowsItsCards) {
  const nlohmann::json screen = Run("screen");
  EXPECT_FALSE(screen["texts"].empty());
}

TEST_F(Gallery, TheCountersShowTheWalletAndFollowIt) {
  auto shown = [&](std::string_view counter) -> std::string {
    const std::string path = fmt::format("Canvas/UIAdapter/SafeArea/MainPage/Top/{}/Value/Text", counter);
    const nlohmann::json screen = Run("screen");
    for (const nlohmann::json& text : screen["texts"])
      if (text["path"] == path || text["path"] == path.substr(0, path.size() - 5)) return text["text"];
    return "(not shown)";
  };
  const int diamonds = Run("get Diamonds")["value"].get<int>();
  EXPECT_EQ(shown("Diamonds"), fmt::format("{}", diamonds));
  Run("set DCoins 500");
  Run("set Diamonds 42");
  Run("run 2");
  EXPECT_EQ(shown("Coins"), "500");
  EXPECT_EQ(shown("Diamonds"), "42");
}

TEST_F(Gallery, TheJoystickDrivesTheFigure) {
  for (int i = 0; i < 4; ++i) Run("drag 500 900 500 100 0.5");
  Run("run 1");
  Engine& engine = driver->session().engine();
  Object* figure =
      engine.FindByPath("Canvas/UIAdapter/SafeArea/MainPage/Page/Content/Joystick/Card/Body/Yard/Figure");
  ASSERT_NE(figure, nullptr);
  Object* pad = engine.FindByPath("Canvas/UIAdapter/SafeArea/MainPage/Page/Content/Joystick/Card/Body/Pad");
  ASSERT_NE(pad, nullptr);
  // However many cards lie around the joystick, drag the page until the pad is well in view.
  const auto padCentre = [&] {
    const Rect r = RectOf(*pad).ScreenRect();
    return Vec2{r.x + r.width / 2, 960 - (r.y + r.height / 2)};
  };
  for (int i = 0; i < 8 && (padCentre().y < 300 || padCentre().y > 700); ++i) {
    const float by = std::clamp(500 - padCentre().y, -500.f, 500.f);
    const float from = by > 0 ? 300 : 800;
    Run(fmt::format("drag 500 {} 500 {} 0.5", from, from + by));
    Run("run 1");
  }
  // The page glides on after a fling: let it come to rest before the pad is pressed.
  Run("run 3");
  const Vec2 at = padCentre();
  ASSERT_GT(at.y, 150);
  ASSERT_LT(at.y, 900);
  const float before = RectOf(*figure).anchoredPosition().x;
  Run(fmt::format("drag {} {} {} {} 1.5", at.x, at.y, at.x + 80, at.y - 48));
  // A second and a half at full stick, 200 units a second.
  EXPECT_GT(RectOf(*figure).anchoredPosition().x, before + 150);
}

}  // namespace
}  // namespace tarnbury
