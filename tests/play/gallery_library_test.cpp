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

constexpr std::string_view kBody = "Library/Card/Body/";

class GalleryLibrary : public GalleryPlay {
 protected:
  GalleryLibrary() : GalleryPlay("gallery_library", {.seed = 5, .skipTutorials = true}) {}
  Object* Part(std::string_view path) {
    return engine().FindByPath(std::string(kCards) + std::string(kBody) + std::string(path));
  }
  std::string TextOf(std::string_view path) {
    Object* holder = Part(path);
    const Text* text = holder ? holder->Get<Text>() : nullptr;
    return text ? text->text() : "(none)";
  }
};

TEST_F(GalleryLibrary, EveryPieceOfTheCardDoesWhatItsButtonSays) {
  Reveal("Library", 300, 3);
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
