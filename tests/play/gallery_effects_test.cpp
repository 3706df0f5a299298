// The gallery's effect cards as a player meets them: the car glows on its own, a tap on the gift box lights
// and unlights it, and the stages draw only while their cards are on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>
#include "app/game_session.h"
#include "devtools/driver/driver.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "play/gallery_play.h"
#include "ui/effects/glow.h"

namespace tarnbury {
namespace {

constexpr std::string_view kGlowStage =
    "Canvas/UIAdapter/SafeArea/MainPage/Page/Content/Glow/Card/Body/Stage";

class GalleryEffects : public GalleryPlay {
 protected:
  GalleryEffects() : GalleryPlay("gallery_effects", {.seed = 3, .render = true}) {}
  // The stage's picture on screen, in window pixels from the top left.
  Rect StageOnScreen() {
    const Rect r = RectOf(*engine().FindByPath(kGlowStage)).ScreenRect();
    return {r.x, 960 - r.y - r.height, r.width, r.height};
  }
  // Drags the page until the stage's middle is in the middle half of the window.
  void BringStageIntoView() {
    for (int i = 0; i < 20; ++i) {
      const float middle = StageOnScreen().y + StageOnScreen().height / 2;
      if (middle > 300 && middle < 660) return;
      const float by = std::clamp(480 - middle, -600.f, 600.f);
      const float from = by > 0 ? 200 : 850;
      Run(fmt::format("drag 500 {} 500 {} 0.5", from, from + by));
      Run("run 1.5");
    }
  }
};

TEST_F(GalleryEffects, TheCarGlowsAndATapOnTheGiftSwitchesItsGlow) {
  Object* stage = engine().FindByPath(kGlowStage);
  ASSERT_NE(stage, nullptr);
  Object* gift = engine().FindByPath("EffectStage1/Gift");
  Object* car = engine().FindByPath("EffectStage1/Car");
  Camera* eye = engine().FindByPath("EffectStage1/Eye")->Get<Camera>();
  ASSERT_TRUE(gift && car && eye);
  // Off screen, the stage's camera rests.
  EXPECT_FALSE(eye->enabled());
  EXPECT_TRUE(car->Get<Glow>()->highlighted());
  // The gift box's three parts were split out for the glow.
  EXPECT_NE(engine().FindByPath("EffectStage1/Gift/Son_2"), nullptr);

  BringStageIntoView();
  Run("run 0.5");
  ASSERT_TRUE(eye->enabled());
  ASSERT_TRUE(eye->target);
  const Vec3 inPicture = eye->WorldToScreenPoint(gift->transform().TransformPoint({0, 1.2f, 0}));
  const Rect picture = StageOnScreen();
  const Vec2 at{
      picture.x + inPicture.x / static_cast<float>(eye->target->width()) * picture.width,
      picture.y + picture.height - inPicture.y / static_cast<float>(eye->target->height()) * picture.height};
  Glow& light = *gift->Get<Glow>();
  EXPECT_FALSE(light.highlighted());
  Run(fmt::format("tap {} {}", at.x, at.y));
  EXPECT_TRUE(light.highlighted());
  Run("shot " + (folder / "lit.png").string());
  Run(fmt::format("tap {} {}", at.x, at.y));
  EXPECT_FALSE(light.highlighted());
  Run("shot " + (folder / "unlit.png").string());
  // The see-through glow is a water-blue shell over the red box.
  const auto pixel = [&](const char* file) {
    const std::optional<Bitmap> shot = Bitmap::Load(folder / file);
    EXPECT_TRUE(shot);
    return shot ? shot->At(static_cast<int>(at.x), 960 - static_cast<int>(at.y)) : kBlack;
  };
  const Color lit = pixel("lit.png"), unlit = pixel("unlit.png");
  EXPECT_GT(lit.b, unlit.b + 0.1f);
  EXPECT_EQ(Run("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
