// The gallery's library card as a player meets it: the badge's template breathes by itself, the buttons'
// one-line tweens move the car and let it come back, a routine waits on the bubble's hide and show, the
// counter's button reaches its method by name and its number is kept, and the update ask opens its prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/game_session.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "play/gallery_play.h"

namespace tarnbury {
namespace {

constexpr std::string_view kCard = "Canvas/UIAdapter/SafeArea/MainPage/Page/Content/Library/Card/Body/";

class GalleryLibrary : public GalleryPlay {
 protected:
  GalleryLibrary() : GalleryPlay("gallery_library", {.seed = 5, .skipTutorials = true}) {}
  Object* Part(std::string_view path) { return engine().FindByPath(std::string(kCard) + std::string(path)); }
  void Reveal() {
    Object* card = engine().FindByPath(std::string(kCard.substr(0, kCard.size() - 1)));
    ASSERT_NE(card, nullptr);
    for (int i = 0; i < 40; ++i) {
      const Rect r = RectOf(*card).ScreenRect();
      const float y = 960 - (r.y + r.height / 2);
      if (y > 300 && y < 660) break;
      const int by = static_cast<int>(std::clamp(y - 480, -400.f, 400.f));
      Run(fmt::format("drag 8 {} 8 {} 1.5", 480 + by / 2, 480 - by / 2));
      Run("run 1");
    }
    Run("run 3");
  }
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
  std::string TextOf(std::string_view path) {
    Object* holder = Part(path);
    const Text* text = holder ? holder->Get<Text>() : nullptr;
    return text ? text->text() : "(none)";
  }
};

TEST_F(GalleryLibrary, EveryPieceOfTheCardDoesWhatItsButtonSays) {
  Reveal();
  // The template's own tweener breathes the badge without a tap.
  Object* badge = Part("TweenBadge");
  ASSERT_NE(badge, nullptr);
  const float before = badge->transform().localScale().x;
  Run("run 0.4");
  EXPECT_NE(badge->transform().localScale().x, before);

  // A shake wobbles the car and lands it back as it was.
  Object* car = Part("TweenBadge/Icon");
  ASSERT_NE(car, nullptr);
  const Vec3 rest = car->transform().localEulerAngles();
  ASSERT_TRUE(Tap("Body/Shake"));
  Run("run 0.1");
  EXPECT_NE(car->transform().localEulerAngles(), rest);
  Run("run 1");
  EXPECT_EQ(car->transform().localEulerAngles(), rest);

  ASSERT_TRUE(Tap("Body/HideShow"));
  Run("run 0.5");
  EXPECT_EQ(TextOf("Readout/Text"), "Hidden");
  Run("run 1.5");
  EXPECT_EQ(TextOf("Readout/Text"), "Shown again");

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("Tally/Count"));
  Run("run 1");
  EXPECT_EQ(Run("get GalleryTally")["value"].get<double>(), 3);
  EXPECT_EQ(TextOf("Tally/Counted/Text"), "Counted: 3");

  ASSERT_TRUE(Tap("Body/Chime"));
  ASSERT_TRUE(Tap("Body/Update"));
  Run("run 1");
  const auto panels = Run("screen")["panels"].get<std::vector<std::string>>();
  EXPECT_EQ(panels, std::vector<std::string>{"UpgradePanel"});
  EXPECT_EQ(Run("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
