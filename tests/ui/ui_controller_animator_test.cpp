/*
 * Runs panels whose show and hide are played by an animator instead of by the controller's own
 * timed effect. Two templates differ in a single animator parameter, which tells whether a panel
 * that is already shown may play its show again. The tests open them by name, step time through
 * the clips and count the show and hide callbacks, including when one movement interrupts another.
 */
#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "engine/scene/templates.h"
#include "ui/panels/panel.h"
#include "ui/panels/panel_controller.h"
#include "ui/panels/ui_controller.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// Shows over 0.3 s and hides over 0.2 s; it rests in a state of its own until first played.
std::shared_ptr<const AnimatorController> ShowHideController(bool canTransitionToSelf) {
  auto clip = [](const char* name, float length) {
    auto made = std::make_shared<AnimationClip>();
    made->name = name;
    made->length = length;
    return made;
  };
  auto controller = std::make_shared<AnimatorController>();
  // The last parameter's starting value, 1 or 0, carries the choice that UIController reads back
  // as canTransitionToSelf.
  controller->parameters = {{std::string(UIController::kIsShow), AnimatorParameter::Bool},
                            {std::string(UIController::kPlay), AnimatorParameter::Trigger},
                            {std::string(UIController::kCanTransitionToSelf), AnimatorParameter::Bool,
                             canTransitionToSelf ? 1.f : 0.f}};
  controller->states = {{"Idle", nullptr},
                        {std::string(UIController::kShowState), clip("PanelShow", 0.3f)},
                        {std::string(UIController::kHideState), clip("PanelHide", 0.2f)}};
  using Test = AnimatorController::Test;
  // Play starts either movement and Is Show picks which. The names are spelled out here and must
  // match the constants used above. Both transitions may re-enter their own state; whether a
  // replay is asked for is left to the parameter.
  controller->transitions = {
      {.to = "Show", .conditions = {{"Play"}, {"Is Show"}}, .canTransitionToSelf = true},
      {.to = "Hide", .conditions = {{"Play"}, {"Is Show", Test::IfNot}}, .canTransitionToSelf = true}};
  return controller;
}

Object& BuildAnimatedPanel(Builder& b, const char* name, bool canTransitionToSelf) {
  Object& root = b.Root(name);
  root.Add<RectTransform>();
  root.Add<Panel>();
  root.Add<Animator>().SetController(ShowHideController(canTransitionToSelf));
  // Times that the animator must override: the pop would end the show at 0.05 s.
  auto& ui = root.Add<UIController>();
  ui.showTime = ui.hideTime = 0.05f;
  return root;
}
TARNBURY_TEMPLATE("AnimatedPanel",
                  [](Builder& b) -> Object& { return BuildAnimatedPanel(b, "AnimatedPanel", false); });
TARNBURY_TEMPLATE("ReplayingPanel",
                  [](Builder& b) -> Object& { return BuildAnimatedPanel(b, "ReplayingPanel", true); });

using UIControllerAnimatorTest = testing::UiTest;

TEST_F(UIControllerAnimatorTest, ThePanelsAnimatorPlaysTheShowAndTheHide) {
  Panel* panel = Panel::Open("AnimatedPanel");
  ASSERT_NE(panel, nullptr);
  UIController& ui = *panel->uiController;
  int shows = 0, hides = 0;
  // Subscribed before the first frame, so the opening show is counted.
  ui.onShow.Subscribe([&] { ++shows; });
  ui.onHide.Subscribe([&] { ++hides; });
  Frame();
  EXPECT_TRUE(ui.isShow());
  EXPECT_TRUE(ui.isPlaying());
  // No CanvasGroup was added, so the built-in effect stayed out of it.
  EXPECT_EQ(panel->object().Get<CanvasGroup>(), nullptr);
  Run(0.2);
  // Past the 0.05 s of showTime but short of the clip's 0.3 s: the clip's length decides.
  EXPECT_EQ(shows, 0);
  Run(0.2);
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(ui.isPlaying());

  // Shown already and not allowed to show again: the show ends at once, without playing.
  bool heard = false;
  ui.Show([&] { heard = true; });
  EXPECT_TRUE(heard);
  EXPECT_FALSE(ui.isPlaying());

  // A hide that a show overtakes does not end the panel.
  ui.Hide();
  // Half of the 0.2 s hide, so the show interrupts it midway.
  Run(0.1);
  ui.Show();
  Run(0.5);
  EXPECT_EQ(hides, 0);
  // The opening, the show that ended at once and the one that overtook the hide.
  EXPECT_EQ(shows, 3);

  // The reference turns empty when the object is destroyed, so it can still be tested after the
  // panel is gone.
  Ref<Object> object = panel->object();
  panel->Close();
  Run(0.1);
  ASSERT_TRUE(object);
  // Counts as closed as soon as Close is called, while the object lives on until its hide has
  // played.
  EXPECT_FALSE(Panel::IsOpened("AnimatedPanel"));
  Run(0.2);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(object);
}

TEST_F(UIControllerAnimatorTest, AControllerThatAllowsItReplaysTheShow) {
  UIController& ui = *Panel::Open("ReplayingPanel")->uiController;
  int shows = 0;
  ui.onShow.Subscribe([&] { ++shows; });
  Run(0.4);
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(ui.canTransitionToSelf());
  ui.Show();
  Frame();
  EXPECT_TRUE(ui.isPlaying());
  // The replay is still under way; its callback comes at the clip's end, unlike the immediate one
  // of a panel that may not replay.
  EXPECT_EQ(shows, 1);
  Run(0.4);
  EXPECT_EQ(shows, 2);
}

}  // namespace
}  // namespace tarnbury
