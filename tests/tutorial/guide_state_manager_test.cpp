#include "tutorial/guide_state_manager.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/properties/typed_properties.h"
#include "tutorial/guide_links.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

class GuideFlags : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    RegisterSkills();
  }
  void RegisterSkills() {
    staffCount = MakeProperty<DoubleObservableProperty>(1.0, "StaffCountArea1", true);
    hire = MakeProperty<DoubleObservableProperty>(1.0, "Hire", true);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
  void Store(const char* key, bool value) { ZorPrefs::SetBool(key, value, true); }
  // The next run of the game: the save is reopened, the links connected and the flags manager wakes afresh.
  GuideStateManager& NextRun(const std::function<void()>& connect = {}) {
    if (!GuideStateManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
      DestroyImmediate(GuideStateManager::instance()->object());
    }
    Restart();
    RegisterSkills();
    if (connect) connect();
    return *GuideStateManager::instance();
  }

  std::shared_ptr<DoubleObservableProperty> staffCount, hire;
};

TEST_F(GuideFlags, TheFirstThreeTutorialsAreReplayedTogetherUnlessAllWerePassed) {
  struct Case {
    bool bought, sold, hired;
    bool kept;                // the three flags survive start-up
    double staffCount, hire;  // the levels four frames later
  };
  const Case cases[] = {
      {false, false, false, false, 0, 0},
      {true, true, false, false, 0, 0},
      {true, false, true, false, 0, 0},
      {true, true, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bought << c.sold << c.hired);
    Store("GuideHavePassCarBoughtDialog", c.bought);
    Store("GuideHavePassCarSaledDialog", c.sold);
    Store("GuideHavePassHiredAgentDialog", c.hired);
    GuideStateManager& guide = NextRun();
    EXPECT_EQ(guide.guideHavePassCarBoughtDialog().Value(), c.kept);
    EXPECT_EQ(guide.guideHavePassCarSaledDialog().Value(), c.kept);
    EXPECT_EQ(guide.guideHavePassHiredAgentDialog().Value(), c.kept);
    // The reset is stored, not only shown.
    EXPECT_EQ(ZorPrefs::GetBool("GuideHavePassCarBoughtDialog", true, true), c.kept);

    // Three turns of the update queue later: the fourth frame.
    Frames(3);
    EXPECT_EQ(staffCount->Value(), 1);
    EXPECT_EQ(hire->Value(), 1);
    Frames(1);
    EXPECT_EQ(staffCount->Value(), c.staffCount);
    EXPECT_EQ(hire->Value(), c.hire);
  }
}

TEST_F(GuideFlags, AReplayFreesASpaceInTheFirstAreaThroughTheUpdateQueue) {
  for (const bool passed : {false, true}) {
    SCOPED_TRACE(passed);
    Store("GuideHavePassCarBoughtDialog", passed);
    Store("GuideHavePassCarSaledDialog", passed);
    Store("GuideHavePassHiredAgentDialog", passed);
    std::vector<std::pair<std::function<void()>, int>> queued;
    int freed = 0;
    NextRun([&] {
      guideLinks().queueAfterTurns = [&](std::function<void()> action, int turns) {
        queued.emplace_back(std::move(action), turns);
      };
      guideLinks().freeFirstAreaSpaceIfFull = [&] { ++freed; };
    });

    // Replaying: a space, the salesmen and the hired buyer, each after three turns.
    ASSERT_EQ(queued.size(), passed ? 0u : 3u);
    for (auto& [action, turns] : queued) {
      EXPECT_EQ(turns, 3);
      action();
    }
    EXPECT_EQ(freed, passed ? 0 : 1);
    EXPECT_EQ(staffCount->Value(), passed ? 1 : 0);
    EXPECT_EQ(hire->Value(), passed ? 1 : 0);
  }
}

TEST_F(GuideFlags, TheAdvertisingTabletStaysHiddenUntilItsTutorialStarts) {
  std::vector<bool> shown;
  const auto connect = [&] {
    guideLinks().setAdTabletUnlocked = [&](bool value) { shown.push_back(value); };
  };
  NextRun(connect);
  // Three seconds of real time are ninety frames.
  Frames(85);
  EXPECT_TRUE(shown.empty());
  Frames(7);
  EXPECT_EQ(shown, std::vector<bool>{false});

  // Started within the delay: shown. The start itself is not kept from the run before.
  shown.clear();
  GuideStateManager& next = NextRun(connect);
  EXPECT_FALSE(next.guideAdTabletStarted().Value());
  next.guideAdTabletStarted().SetValue(true);
  Frames(92);
  EXPECT_EQ(shown, std::vector<bool>{true});

  // Passed: never touched again.
  shown.clear();
  Store("GuideHavePassAdTabletFinishDialog", true);
  NextRun(connect);
  Frames(120);
  EXPECT_TRUE(shown.empty());
}

TEST_F(GuideFlags, TheFreeCardSkipsTheCardTutorialAndTheSecondAreaLetsItStart) {
  GuideStateManager& fresh = NextRun();
  EXPECT_FALSE(fresh.guideHavePassCardGuideFirstDialog);
  EXPECT_FALSE(fresh.guideHaveGotNewCard);
  // The check waits for the unlock skill of area 2.
  Frames(5);
  EXPECT_FALSE(fresh.guideCardsCanStart);
  auto unlock = MakeProperty<DoubleObservableProperty>(1.0, "UnlockMoneyRequiredArea2", true);
  Frames(1);
  EXPECT_TRUE(fresh.guideCardsCanStart);

  Store("GuideHaveGetFreeCard", true);
  GuideStateManager& next = NextRun();
  EXPECT_TRUE(next.guideHavePassCardGuideFirstDialog);
  EXPECT_TRUE(next.guideHavePassCardGuideButtonScaleDownAnim);
  EXPECT_TRUE(next.guideHaveGotNewCard);
  EXPECT_TRUE(next.guideHavePassCardGuideFinishDialog);
  auto locked = MakeProperty<DoubleObservableProperty>(0.0, "UnlockMoneyRequiredArea2", true);
  Frames(1);
  EXPECT_TRUE(next.guideCardsCanStart);
}

TEST_F(GuideFlags, ARunningTutorialIsStartedInThisRunAndNotYetPassed) {
  GuideStateManager& guide = NextRun();
  EXPECT_FALSE(guide.OnHireAgentGuide());
  EXPECT_TRUE(guide.HavePassOrNotOnHireAgentGuide());
  guide.guideHireAgentStarted().SetValue(true);
  EXPECT_TRUE(guide.OnHireAgentGuide());
  EXPECT_FALSE(guide.HavePassOrNotOnHireAgentGuide());
  guide.guideHavePassHiredAgentDialog().SetValue(true);
  EXPECT_FALSE(guide.OnHireAgentGuide());
  EXPECT_TRUE(guide.HavePassOrNotOnHireAgentGuide());

  guide.guideFinalGuideStarted().SetValue(true);
  guide.guideSpecialCarClickGameMoveToSpecialCarStarted().SetValue(true);
  guide.guideAdTabletStarted().SetValue(true);
  EXPECT_TRUE(guide.OnFinalGuide());
  EXPECT_TRUE(guide.OnSpecialCarClickGameMoveToSpecialCarGuide());
  EXPECT_FALSE(guide.HavePassOrNotOnAdTabletGuide());

  // Nothing of this is stored: after a restart no tutorial runs.
  GuideStateManager& next = NextRun();
  EXPECT_FALSE(next.OnFinalGuide());
  EXPECT_FALSE(next.OnAdTabletGuide());
  EXPECT_FALSE(next.OnSpecialCarClickGameMoveToSpecialCarGuide());
}

}  // namespace
}  // namespace tarnbury
