/*
 * Exercises small image widgets that change with time or with a value: an easing bar, a gauge
 * coloured by thresholds, a sprite countdown and a lamp that shows whether a video is ready.
 * Values are set on the widget, frames are run where needed, and the result is read from the
 * image, the object's scale or the fixture's recorded sounds.
 */
#include "ui/widgets/image_widgets.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using ImageWidgets = testing::UiTest;

TEST_F(ImageWidgets, ABarEasesToAtLeastItsMinimumLength) {
  Object& o = AddUiChild(*safeArea, "Bar");
  RectOf(o).SetSizeDelta({0, 40});
  auto& bar = o.Add<ProgressBar>();
  bar.maxSize = 300;
  bar.SetProgress(0.1f);
  // A tenth of 300 would be 30, but the length is raised to 60, so the progress settles at 60 /
  // 300 = 0.2. The height of 40 is kept.
  EXPECT_EQ(bar.targetSize(), (Vec2{60, 40}));
  Run(3);
  EXPECT_NEAR(bar.progress(), 0.2f, 1e-3f);
  // The bar stands still while the game is paused.
  bar.SetProgress(1);
  engine.SetTimeScale(0);
  Run(1);
  EXPECT_NEAR(bar.progress(), 0.2f, 1e-3f);
}

TEST_F(ImageWidgets, ColourBandsAreTriedInTheirOrder) {
  Object& o = AddUiChild(*safeArea, "Gauge");
  o.SetActive(false);
  o.Add<Image>().SetColor(kWhite);
  auto& gauge = o.Add<ColorProgressImage>();
  const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1};
  gauge.colorSections = {{red, 0.7f}, {yellow, 0.3f}};
  o.SetActive(true);
  // The first row whose threshold is reached wins: 0.8 passes 0.7, 0.5 fails it but passes 0.3,
  // and 0.2 passes neither. That last case must bring back the starting white, since the step
  // before left the image yellow.
  const std::pair<float, Color> cases[] = {{0.8f, red}, {0.5f, yellow}, {0.2f, kWhite}};
  for (auto [value, colour] : cases) {
    gauge.SetValue(value);
    EXPECT_EQ(o.Get<Image>()->color(), colour) << value;
    EXPECT_FLOAT_EQ(o.Get<Image>()->fillAmount(), value);
  }
  // A lower threshold placed first wins over later rows.
  gauge.colorSections = {{yellow, 0.3f}, {red, 0.7f}};
  gauge.SetValue(0.9f);
  EXPECT_EQ(o.Get<Image>()->color(), yellow);
}

TEST_F(ImageWidgets, ACountdownCountsEachSpriteOnceAndFinishesOnce) {
  Object& o = AddUiChild(*safeArea, "Count");
  o.Add<Image>();
  auto& count = o.Add<CountdownImage>();
  // Empty sprites will do, as the count goes by the length of the list: three entries last about
  // three seconds.
  count.sprites = {nullptr, nullptr, nullptr};
  count.countSound = "tick";
  int finished = 0;
  count.onFinish.Subscribe([&] { ++finished; });
  Run(2.9);
  EXPECT_EQ(finished, 0);
  Run(0.3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "tick"), 3);
  Run(2);
  EXPECT_EQ(finished, 1);
  // The scale must be back at exactly one once the countdown is over.
  EXPECT_EQ(o.transform().localScale(), Vec3{1});
}

TEST_F(ImageWidgets, TheAdvertLightSwapsMaterialsAndPulsesOnlyWhileAVideoIsReady) {
  bool ready = true;
  // The lamp asks this hook again as frames pass, so changing the local flag is enough to switch
  // it. The hook is cleared at the end because it refers to that local.
  AdLightImageSupport::videoReady = [&] { return ready; };
  Object& lamp = AddUiChild(*safeArea, "Lamp");
  auto& image = lamp.Add<AdLightImage>();
  auto& light = lamp.Add<AdLightImageSupport>();
  light.lightMaterial = std::make_shared<Material>();
  light.grayMaterial = std::make_shared<Material>();
  Run(0.2);
  EXPECT_EQ(image.material, light.lightMaterial);
  EXPECT_TRUE(light.pulsing());
  EXPECT_GT(lamp.transform().localScale().x, 1);
  ready = false;
  Frame();
  EXPECT_EQ(image.material, light.grayMaterial);
  EXPECT_FALSE(light.pulsing());
  // Stopping the pulse resets the scale within the same frame and does not leave the lamp at a
  // size in mid-pulse.
  EXPECT_EQ(lamp.transform().localScale(), Vec3{1});
  AdLightImageSupport::videoReady = nullptr;
}

}  // namespace
}  // namespace tarnbury
