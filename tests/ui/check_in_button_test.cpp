/*
 * Checks a button whose badge follows a named bool property and whose tap opens a named panel. The
 * fixture wires the button to a test property and a bare panel template, and the tests change the
 * property and look for the badge or the panel.
 */
#include <gtest/gtest.h>

#include "core/properties/observable_property.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/selectable.h"
#include "ui/panels/panel.h"
#include "ui/widgets/simple_buttons.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// Panels are asked for by name, so this name must match the button's panelName.
TARNBURY_TEMPLATE("TestCheckInPanel", [](Builder& b) -> Object& {
  Object& root = b.Root("TestCheckInPanel");
  root.Add<RectTransform>();
  root.Add<Panel>();
  return root;
});

class CheckInButtonTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    due = MakeProperty<ObservableProperty<bool>>(false, "TestCheckInDue", true);
    // Set up before it wakes, as a template builds it.
    Object& o = AddUiChild(*safeArea, "CheckIn");
    o.SetActive(false);
    o.Add<Button>();
    badge = &AddUiChild(o, "Badge");
    button = &o.Add<CheckInButton>();
    button->observableName = "TestCheckInDue";
    button->panelName = "TestCheckInPanel";
    button->target = *badge;
    o.SetActive(true);
    Frame();
  }
  void TearDown() override {
    // The hook is static and would otherwise still claim in later tests.
    CheckInButton::autoClaim = nullptr;
    UiTest::TearDown();
  }
  std::shared_ptr<ObservableProperty<bool>> due;
  Object* badge = nullptr;
  CheckInButton* button = nullptr;
};

TEST_F(CheckInButtonTest, ShowsWhileDueAndATapQueuesThePanel) {
  EXPECT_FALSE(badge->activeSelf());
  due->SetValue(true);
  EXPECT_TRUE(badge->activeSelf());
  // Inverts the reading from the next change on: false now shows the badge.
  button->opposite = true;
  due->SetValue(false);
  EXPECT_TRUE(badge->activeSelf());
  button->object().Get<Button>()->Press();
  EXPECT_TRUE(Panel::IsOpened("TestCheckInPanel"));
}

TEST_F(CheckInButtonTest, AutomaticClaimingTapsItselfOnlyWhenTheFlagRises) {
  CheckInButton::autoClaim = [] { return true; };
  due->SetValue(true);
  EXPECT_TRUE(Panel::IsOpened("TestCheckInPanel"));
  Panel::Close("TestCheckInPanel");
  // A falling flag must not tap, so the closed panel stays closed for three seconds.
  due->SetValue(false);
  Run(3);
  EXPECT_FALSE(Panel::IsOpened("TestCheckInPanel"));

  CheckInButton::autoClaim = [] { return false; };
  due->SetValue(true);
  Run(3);
  EXPECT_FALSE(Panel::IsOpened("TestCheckInPanel"));
}

}  // namespace
}  // namespace tarnbury
