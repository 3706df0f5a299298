// The gallery's cards of small widgets at work: a new name reaches the field, the label and the picture
// that follow it; the switch's lamp is heard going out and its late lamp lights a second later; a panel is
// closed by name from outside it; the gate's trigger hears each pass of the car.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "play/gallery_play.h"

namespace tarnbury {
namespace {

constexpr std::string_view kPage = "Canvas/UIAdapter/SafeArea/MainPage/Page/Content/";

class GalleryWidgets : public GalleryPlay {
 protected:
  GalleryWidgets() : GalleryPlay("gallery-widgets", {.seed = 3}) {}

  Object& At(std::string_view path) {
    Object* found = engine().FindByPath(std::string(kPage) + std::string(path));
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : *engine().FindByPath("Canvas");
  }
  void Press(std::string_view path) {
    Button* button = At(path).Get<Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
  }
  std::string TextOf(std::string_view path) {
    Text* text = At(path).Get<Text>();
    return text ? text->text() : "(none)";
  }
};

TEST_F(GalleryWidgets, ANewNameReachesEverythingThatFollowsIt) {
  EXPECT_EQ(TextOf("TextWidgets/Card/Body/NameShown/Text"), "ROSIE");
  Press("TextWidgets/Card/Body/Rename");
  Run("run 0.5");
  EXPECT_EQ(TextOf("TextWidgets/Card/Body/Name/Inset/Text"), "MARTY");
  EXPECT_EQ(TextOf("TextWidgets/Card/Body/NameShown/Text"), "MARTY");
  Press("TextWidgets/Card/Body/Sell");
  Run("run 0.5");
  EXPECT_EQ(TextOf("TextWidgets/Card/Body/Sales/Text"), "4 / 10");
}

TEST_F(GalleryWidgets, TheSwitchIsHeardAndItsLateLampFollowsASecondLater) {
  Press("SmallWidgets/Card/Body/Switch");
  Run("run 0.5");
  EXPECT_EQ(engine().FindByPath(std::string(kPage) + "SmallWidgets/Card/Body/Lamp"), nullptr) << "put out";
  EXPECT_EQ(TextOf("SmallWidgets/Card/Body/Handlers/Text"), "Lamp on 1×, off 1×, late lamp 0×");
  Run("run 1");
  EXPECT_EQ(TextOf("SmallWidgets/Card/Body/Handlers/Text"), "Lamp on 1×, off 1×, late lamp 1×");
  EXPECT_EQ(Run("stats")["faults"], 0);
}

TEST_F(GalleryWidgets, TheBannerOpensAndAButtonElsewhereClosesItByName) {
  Press("Banner/Card/Body/Open");
  Run("run 0.5");
  EXPECT_EQ(Run("screen")["panels"], nlohmann::json::array({"GalleryBannerPanel"}));
  Press("Banner/Card/Body/Close");
  Run("run 1");
  EXPECT_EQ(Run("screen")["panels"], nlohmann::json::array());
}

TEST_F(GalleryWidgets, TheGateTriggerCountsTheCarAtEachPass) {
  // The car crosses the gate twice in each of its rounds of about ten seconds.
  Run("run 12");
  const std::string passes = TextOf("Gate/Card/Body/Passes/Text");
  EXPECT_TRUE(passes == "Cars through the gate: 2" || passes == "Cars through the gate: 3") << passes;
}

}  // namespace
}  // namespace tarnbury
