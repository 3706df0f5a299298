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

namespace tarnbury {
namespace {

constexpr std::string_view kBody = "Canvas/UIAdapter/SafeArea/GalleryPlaygroundPanel/Window/Body";
constexpr std::string_view kStage = "Canvas/UIAdapter/SafeArea/GalleryPlaygroundPanel/Window/Body/Stage";

class GalleryBodies : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("gallery_bodies_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    driver =
        std::make_unique<Driver>(DriverOptions{.dataDir = folder.string(), .seed = 3, .scene = "Gallery"});
    SetLogEnabled(true);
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

  std::filesystem::path folder;
  std::unique_ptr<Driver> driver;
};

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
