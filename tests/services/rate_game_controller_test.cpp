/*
 * Plays through the rating prompt's life: unlocking a watched area starts a delay, then the prompt
 * opens and its button decides what follows. Progress is faked through the persistent area
 * properties, which the fixture makes before the controller starts. The controller's state is read
 * from two of its properties, the next area to watch and whether it is still armed, and the prompt
 * is found as the top panel.
 */
#include "services/rate/rate_game_controller.h"

#include <gtest/gtest.h>

#include "core/properties/typed_properties.h"
#include "engine/widgets/selectable.h"
#include "services/rate/rate_game_panel.h"
#include "ui/ui_fixture.h"

namespace tarnbury::testing {
namespace {

class RateGameControllerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeAreas();
  }
  void MakeAreas() {
    areas.clear();
    for (int area = 3; area <= 6; ++area) {
      areas.push_back(MakeProperty<DoublePersistentProperty>("UnlockMoneyRequiredArea" + std::to_string(area),
                                                             0.0, true));
    }
  }
  // Areas 3 to 6 sit at indexes 0 to 3, so another area number would read outside the vector.
  // Level 0 locks an area again.
  void Unlock(int area, double level = 1) { areas[static_cast<std::size_t>(area - 3)]->SetValue(level); }
  RateGameController& StartController() {
    auto& made = engine.CreateObject("RateGameController").Add<RateGameController>();
    Frame();
    return made;
  }
  // Looks at the top panel alone: the result is null when nothing is open or when a different
  // panel covers the prompt.
  static RateGamePanel* OpenPanel() {
    Panel* top = Panel::top();
    return top ? dynamic_cast<RateGamePanel*>(top) : nullptr;
  }

  std::vector<std::shared_ptr<DoublePersistentProperty>> areas;
};

TEST_F(RateGameControllerTest, AsksFiveSecondsAfterAreaThreeOnceNoPanelIsOpenAndLaterArmsTheNext) {
  RateGameController& controller = StartController();
  EXPECT_EQ(controller.rateGameNextUnlockArea->Value(), 3);
  Panel::Open("SettingPanel");
  Run(0.1);
  Unlock(3);
  // The prompt is disarmed as soon as the area unlocks, before it has been shown.
  EXPECT_FALSE(controller.willAskRate->Value());
  // Six seconds outlast the five-second delay, so from here the open settings panel is what holds
  // the prompt back.
  Run(6);
  EXPECT_TRUE(Panel::IsOpened("SettingPanel"));
  EXPECT_FALSE(Panel::IsOpened("RateGamePanel"));
  Panel::Close("SettingPanel");
  Run(1);
  RateGamePanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->laterButton->Press();
  Run(1);
  EXPECT_FALSE(Panel::IsOpened("RateGamePanel"));
  EXPECT_EQ(controller.rateGameNextUnlockArea->Value(), 4);
  EXPECT_TRUE(controller.willAskRate->Value());

  // Only area 4 is watched now: area 3 locking and unlocking again asks nothing.
  Unlock(3, 0);
  Unlock(3, 2);
  Run(6);
  EXPECT_EQ(Panel::top(), nullptr);
  Unlock(4);
  Run(6);
  ASSERT_NE(OpenPanel(), nullptr);
  // Closing differs from Later: it arms no further area, so unlocking area 5 below brings nothing
  // up.
  OpenPanel()->closeButton->Press();
  Run(1);
  EXPECT_FALSE(controller.willAskRate->Value());
  Unlock(5);
  Run(6);
  EXPECT_EQ(Panel::top(), nullptr);
}

TEST_F(RateGameControllerTest, APlayerWithAreasThreeAndFourIsArmedForFive) {
  Unlock(3);
  Unlock(4);
  RateGameController& controller = StartController();
  EXPECT_EQ(controller.rateGameNextUnlockArea->Value(), 5);
  // Areas unlocked before the controller started are skipped over and bring no late prompt.
  Run(6);
  EXPECT_EQ(Panel::top(), nullptr);
  Unlock(5);
  Run(6);
  EXPECT_NE(OpenPanel(), nullptr);
}

TEST_F(RateGameControllerTest, APromptArmedForTheLastAreaSurvivesARestartAndLaterThenEndsIt) {
  for (int area = 3; area <= 5; ++area) Unlock(area);
  StartController();
  Restart();
  // The properties are made anew after the restart and unlocked before the controller starts, so
  // it meets the same progress as before.
  MakeAreas();
  for (int area = 3; area <= 5; ++area) Unlock(area);
  RateGameController& controller = StartController();
  EXPECT_EQ(controller.rateGameNextUnlockArea->Value(), 6);
  EXPECT_TRUE(controller.willAskRate->Value());
  Unlock(6);
  Run(6);
  ASSERT_NE(OpenPanel(), nullptr);
  OpenPanel()->laterButton->Press();
  Run(1);
  // No area follows 6, so Later has nothing left to arm.
  EXPECT_FALSE(controller.willAskRate->Value());
}

TEST_F(RateGameControllerTest, RateSendsThePlayerToTheStoreAndNeverAsksAgain) {
  RateGameController& controller = StartController();
  Unlock(3);
  Run(6);
  ASSERT_NE(OpenPanel(), nullptr);
  // The capture must exist before the press to hear the message that stands for the store visit
  // here.
  LogCapture log;
  OpenPanel()->rateButton->Press();
  Run(1);
  EXPECT_EQ(Panel::top(), nullptr);
  EXPECT_FALSE(controller.willAskRate->Value());
  EXPECT_EQ(log.Count(LogLevel::Info, "No rating set up for this platform."), 1);
}

}  // namespace
}  // namespace tarnbury::testing
