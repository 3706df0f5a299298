// The gallery's bodies as a player meets them: crates dropped from the card land and stay in the yard, and
// the playground's balls, puck and paddle stay on their stage under drags and taps.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>
#include "app/game_session.h"
#include "devtools/driver/driver.h"
#include "engine/base/log.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/body_3d.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "play/gallery_play.h"

namespace tarnbury {
namespace {

constexpr std::string_view kBody = "Canvas/UIAdapter/SafeArea/GalleryPlaygroundPanel/Window/Body";
constexpr std::string_view kStage = "Canvas/UIAdapter/SafeArea/GalleryPlaygroundPanel/Window/Body/Stage";

class GalleryBodies : public GalleryPlay {
 protected:
  GalleryBodies() : GalleryPlay("gallery_bodies", {.seed = 3}, true) {}
  Object& Find(std::string_view path) {
    Object* found = engine().FindByPath(std::string(path));
    if (!found) throw std::runtime_error("no " + std::string(path));
    return *found;
  }
  // Window pixels from the top left, as the driver takes them.
  Vec2 OnScreen(Object& object) {
    const Rect r = RectOf(object).ScreenRect();
    return {r.x + r.width / 2, 960 - (r.y + r.height / 2)};
  }

  // Drags the page at its left margin, clear of the cards' own scroll views, until the object is in view.
  Vec2 ScrollTo(std::string_view path) {
    for (int i = 0; i < 30; ++i) {
      const Vec2 at = OnScreen(Find(path));
      if (at.y > 150 && at.y < 810) return at;
      Run(at.y >= 810 ? "drag 15 700 15 450 1" : "drag 15 450 15 700 1");
      Run("run 3");
    }
    return OnScreen(Find(path));
  }
};

constexpr std::string_view kPage = "Canvas/UIAdapter/SafeArea/MainPage/Page/Content";

TEST_F(GalleryBodies, DroppedCratesLandAndRestInTheYard) {
  const Vec2 drop = ScrollTo(fmt::format("{}/Crates/Card/Body/Drop", kPage));
  for (int i = 0; i < 8; ++i) {
    Run(fmt::format("tap {} {}", drop.x, drop.y));
    Run("run 0.7");
  }
  Run("run 6");
  Object& yard = Find("CrateYard");
  int resting = 0;
  for (int i = 1; i <= 7; ++i) {
    Object& crate = *yard.Find("Crate" + std::to_string(i));
    ASSERT_TRUE(crate.activeSelf()) << i;
    const Vec3 at = crate.transform().localPosition();
    EXPECT_LT(std::abs(at.x), 4.1f) << i;
    EXPECT_GT(at.y, 0.4f) << i;
    EXPECT_LT(at.y, 3) << i;
    if (crate.Get<RigidBody>()->IsSleeping()) ++resting;
  }
  EXPECT_GE(resting, 6);
  const std::string landed = Find(fmt::format("{}/Crates/Card/Body/Readout/Text", kPage)).Get<Text>()->text();
  EXPECT_NE(landed, "Landings: 0");
}

TEST_F(GalleryBodies, ChipsDroppedOnTheTrayAreCounted) {
  const std::string chips = fmt::format("{}/DragAndDrop/Card/Body", kPage);
  ScrollTo(chips + "/Tray");
  const Vec2 tray = OnScreen(Find(chips + "/Tray"));
  for (int i = 1; i <= 3; ++i) {
    const Vec2 chip = OnScreen(Find(fmt::format("{}/Chip{}", chips, i)));
    Run(fmt::format("drag {} {} {} {} 1", chip.x, chip.y, tray.x, tray.y));
  }
  // Dropped short of the tray: not counted, and the chip goes home.
  const Vec2 home = OnScreen(Find(chips + "/Chip1"));
  Run(fmt::format("drag {} {} {} {} 1", home.x, home.y, home.x, home.y - 100));
  EXPECT_EQ(Find(chips + "/Readout/Text").Get<Text>()->text().substr(0, 14), "In the tray: 3");
  EXPECT_NEAR(OnScreen(Find(chips + "/Chip1")).y, home.y, 1);
}

TEST_F(GalleryBodies, ThePlaygroundKeepsEverythingOnItsStage) {
  Run("open GalleryPlaygroundPanel");
  Run("run 3");
  Object& stage = Find(kStage);
  const Rect area = RectOf(stage).ScreenRect();
  const auto inside = [&](std::string_view name) {
    const Rect r = RectOf(Find(fmt::format("{}/Cast/{}", kStage, name))).ScreenRect();
    EXPECT_GE(r.x, area.x - 1) << name;
    EXPECT_LE(r.x + r.width, area.x + area.width + 1) << name;
    EXPECT_GE(r.y, area.y - 1) << name;
    EXPECT_LE(r.y + r.height, area.y + area.height + 1) << name;
    return r;
  };
  // The balls have fallen from half way up and bounce in the lower half.
  for (const char* ball : {"Ball1", "Ball2", "Ball3"})
    EXPECT_LT(inside(ball).y, area.y + area.height / 2) << ball;
  // A drag far past the stage's corner leaves the puck in its corner.
  const Vec2 puck = OnScreen(Find(fmt::format("{}/Cast/Puck", kStage)));
  Run(fmt::format("drag {} {} 539 1 1", puck.x, puck.y));
  const Rect corner = inside("Puck");
  EXPECT_NEAR(corner.x + corner.width, area.x + area.width, 2);
  EXPECT_NEAR(corner.y + corner.height, area.y + area.height, 2);

  // The mode button hands the drag to the paddle, which slides along the bottom and stops at the edge.
  const Vec2 mode = OnScreen(Find(fmt::format("{}/Mode", kBody)));
  Run(fmt::format("tap {} {}", mode.x, mode.y));
  EXPECT_EQ(Find(fmt::format("{}/Mode/Face/Label", kBody)).Get<Text>()->text(), "Dragging: paddle");
  const Vec2 paddle = OnScreen(Find(fmt::format("{}/Cast/Paddle", kStage)));
  Run(fmt::format("drag {} {} 1 {} 1", paddle.x, paddle.y, paddle.y));
  Run("run 0.2");
  const Rect left = inside("Paddle");
  EXPECT_NEAR(left.x, area.x, 2);
  EXPECT_NEAR(left.y + left.height / 2, 960 - paddle.y, 2);

  // A tap on a ball kicks it upwards.
  Object& ball = Find(fmt::format("{}/Cast/Ball2", kStage));
  const Vec2 at = OnScreen(ball);
  Run(fmt::format("tap {} {}", at.x, at.y));
  EXPECT_GT(ball.Get<RigidBody2D>()->velocity.y, 0);
}

}  // namespace
}  // namespace tarnbury
