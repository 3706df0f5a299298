// Pictures that follow a global property: the sprite it holds, or the sprite its name loads, on the
// object's image or, without one, on its sprite renderer.
#include "ui/widgets/observer_image.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "ui_fixture.h"

namespace tarnbury::testing {
namespace {

using SpriteProperty = ObservableProperty<std::shared_ptr<const Sprite>>;

class ObserverImageTest : public UiTest {
 protected:
  // The registrations and the loader are global and outlive a test. The loader also refers to
  // locals of the test body, so it must be gone before anything else could call it.
  void TearDown() override {
    SpriteProperty::Unregister("Badge");
    ObservableProperty<std::string>::Unregister("BadgeName");
    ObserverImageName::loadSprite = nullptr;
    UiTest::TearDown();
  }
};

TEST_F(ObserverImageTest, FollowsTheSpriteOnAnImageOrASpriteRenderer) {
  auto first = std::make_shared<Sprite>(), second = std::make_shared<Sprite>();
  auto badge = MakeProperty<SpriteProperty>(first);
  SpriteProperty::Register("Badge", badge);
  Object& ui = AddUiChild(*safeArea, "Badge");
  // Both objects stay inactive until the observers know which property to follow; activation then
  // shows the current sprite without a frame.
  ui.SetActive(false);
  Image& image = ui.Add<Image>();
  auto& onImage = ui.Add<ObserverImage>();
  onImage.observableName = "Badge";
  // The observer passes this setting on to its image. The other test leaves it alone and finds the
  // aspect preserved.
  onImage.preserveAspect = false;
  Object& world = engine.CreateObject("Sign");
  world.SetActive(false);
  SpriteRenderer& renderer = world.Add<SpriteRenderer>();
  // This object has no Image, so the observer falls back to the renderer and hands it the sprite's
  // texture.
  world.Add<ObserverImage>().observableName = "Badge";
  ui.SetActive(true);
  world.SetActive(true);
  EXPECT_EQ(image.sprite(), first);
  EXPECT_FALSE(image.preserveAspect());
  // One change reaches both observers immediately.
  badge->SetValue(second);
  EXPECT_EQ(image.sprite(), second);
  EXPECT_EQ(renderer.texture, second->texture);
}

TEST_F(ObserverImageTest, LoadsTheSpriteItsNameGivesAndShowsNothingForAnEmptyName) {
  auto coin = std::make_shared<Sprite>();
  std::vector<std::string> asked;
  // Records each requested name, which lets the test tell a skipped load from a load that found
  // nothing.
  ObserverImageName::loadSprite = [&](std::string_view name) -> std::shared_ptr<const Sprite> {
    asked.emplace_back(name);
    return name == "coin" ? coin : nullptr;
  };
  auto name = MakeProperty<ObservableProperty<std::string>>(std::string("coin"));
  ObservableProperty<std::string>::Register("BadgeName", name);
  Object& ui = AddUiChild(*safeArea, "Badge");
  ui.SetActive(false);
  Image& image = ui.Add<Image>();
  ui.Add<ObserverImageName>().observableName = "BadgeName";
  ui.SetActive(true);
  EXPECT_EQ(image.sprite(), coin);
  EXPECT_TRUE(image.preserveAspect());
  name->SetValue("");
  EXPECT_EQ(image.sprite(), nullptr);
  // The empty name cleared the picture without asking the loader, so "coin" is still the only
  // request.
  EXPECT_EQ(asked, std::vector<std::string>{"coin"});
}

}  // namespace
}  // namespace tarnbury::testing
