/*
 * Checks how the tutorial flags are loaded, reset and reported, within one run of the game and
 * across restarts. A typical case writes preferences, calls NextRun so that the managers are
 * rebuilt from the save, and reads the new GuideStateManager. Some effects come later than
 * start-up, through an update queue or a delay, so the tests step frames and check both before and
 * after the change.
 */
#include "tutorial/guide_state_manager.h"

#include <gtest/gtest.h>

#include "shell/data/shell_data_fixture.h"
#include "shell/message_manager.h"
#include "tutorial/guide_links.h"

namespace tarnbury {
namespace {

class GuideFlags : public testing::ShellDataTest {
 protected:
  static void Store(const char* key, bool value) { ZorPrefs::SetBool(key, value, true); }
  static void StoreFirstThree(bool bought, bool sold, bool hired) {
    Store("GuideHavePassCarBoughtDialog", bought);
    Store("GuideHavePassCarSaledDialog", sold);
    Store("GuideHavePassHiredAgentDialog", hired);
  }
  // Destroys the object that holds the component, so whatever else sits on that object goes too.
  template <class T>
  void DestroyAll() {
    for (T* found : engine.FindAllByType<T>()) DestroyImmediate(found->object());
  }
  // The next run of the game: every manager goes, the save is reopened, and the game scene starts.
  void NextRun() {
    // The managers go first so that none carries its values into the next run. The commit comes
    // before Restart, so that what the test stored is in the save when it is reopened.
    DestroyAll<GuideStateManager>();
    DestroyAll<MessageManager>();
    DestroyAll<GameData>();
    DestroyAll<GameDataManager>();
    DestroyAll<DataManager>();
    store->Commit();
    Restart();
    StartGame();
  }
  // Dereferences the current instance unchecked. NextRun destroys that manager, so a reference
  // taken earlier must be fetched again afterwards.
  GuideStateManager& Guide() { return *GuideStateManager::instance(); }
  static double Level(const char* skill) { return DoubleObservableProperty::GetValue(skill); }
};

TEST_F(GuideFlags, TheFirstThreeTutorialsAreReplayedTogetherUnlessAllWerePassed) {
  struct Case {
    bool bought, sold, hired;
    bool kept;                // the three flags survive start-up
    double staffCount, hire;  // the levels once the update queue has taken its turns
  };
  // Two passed flags out of three are not enough: with bought and sold set but hired missing, all
  // three read false after start-up and both levels fall to 0.
  const Case cases[] = {
      {false, false, false, false, 0, 0},
      {true, true, false, false, 0, 0},
      {true, false, true, false, 0, 0},
      {true, true, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bought << c.sold << c.hired);
    StoreFirstThree(c.bought, c.sold, c.hired);
    NextRun();
    // Raised to 1 after start-up, so that a later 0 can only be the work of the queued reset.
    DoubleObservableProperty::SetValue("StaffCountArea1", 1);
    DoubleObservableProperty::SetValue("Hire", 1);
    int freed = 0;
    guideLinks().freeFirstAreaSpaceIfFull = [&] { ++freed; };

    GuideStateManager& guide = Guide();
    EXPECT_EQ(guide.guideHavePassCarBoughtDialog().Value(), c.kept);
    EXPECT_EQ(guide.guideHavePassCarSaledDialog().Value(), c.kept);
    EXPECT_EQ(guide.guideHavePassHiredAgentDialog().Value(), c.kept);
    // The reset is stored, not only shown.
    EXPECT_EQ(ZorPrefs::GetBool("GuideHavePassCarBoughtDialog", !c.kept, true), c.kept);

    // Three turns each, the queue taking one action a frame.
    Frames(3);
    // After three frames the queue has not reached these actions, so the levels and the counter
    // are still untouched, even in the rows that reset.
    EXPECT_EQ(Level("StaffCountArea1"), 1);
    EXPECT_EQ(Level("Hire"), 1);
    EXPECT_EQ(freed, 0);
    Frames(20);
    EXPECT_EQ(Level("StaffCountArea1"), c.staffCount);
    EXPECT_EQ(Level("Hire"), c.hire);
    // A replay frees a space of area 1 for the buying tutorial's car.
    EXPECT_EQ(freed, c.kept ? 0 : 1);
  }
}

// The stored unlock stands until a delay ends and then gives way to the tutorial's state. Stored
// true with the tutorial neither passed nor started turns false; stored false with a start in time
// turns true.
TEST_F(GuideFlags, TheAdvertisingTabletStaysHiddenUntilItsTutorialStarts) {
  struct Case {
    const char* what;
    bool passed, startedInTime, stored;
    bool shown;
  };
  const Case cases[] = {
      {"left in a tutorial before", false, false, true, false},
      {"started within the delay", false, true, false, true},
      {"passed", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store("GuideHavePassAdTabletFinishDialog", c.passed);
    Store("unlockAdTablet", c.stored);
    NextRun();
    GuideStateManager& guide = Guide();
    EXPECT_FALSE(guide.guideAdTabletStarted().Value());
    if (c.startedInTime) guide.guideAdTabletStarted().SetValue(true);
    // Checked before any frame has run, so a hidden or shown tablet at the end is a change made by
    // the delayed check.
    EXPECT_EQ(manager->unlockAdTablet->Value(), c.stored);
    Frames(95);
    EXPECT_EQ(manager->unlockAdTablet->Value(), c.shown);
  }
}

TEST_F(GuideFlags, TheTabletWaitsForTheGameStateWhenItIsNotThereYet) {
  Store("unlockAdTablet", true);
  GuideStateManager& guide = Guide();
  // Longer than the 95 frames that settle the tablet when the game is running. The check does not
  // give up meanwhile: the stored true still shows right after StartGame and is withdrawn within
  // the 40 frames that follow.
  Frames(150);
  EXPECT_FALSE(guide.guideAdTabletStarted().Value());
  StartGame();
  EXPECT_TRUE(manager->unlockAdTablet->Value());
  Frames(40);
  EXPECT_FALSE(manager->unlockAdTablet->Value());
}

TEST_F(GuideFlags, TheFreeCardSkipsTheCardTutorialAndTheSecondAreaLetsItStart) {
  GuideStateManager& fresh = Guide();
  EXPECT_FALSE(fresh.guideHavePassCardGuideFirstDialog);
  EXPECT_FALSE(fresh.guideHaveGotNewCard);
  // The check waits for the unlock skill of area 2.
  Frames(5);
  EXPECT_FALSE(fresh.guideCardsCanStart);
  StartGame();
  // The skill now exists, but its level 0 does not count as an unlocked area, so the cards still
  // may not start.
  ASSERT_EQ(Level("UnlockMoneyRequiredArea2"), 0);
  Frames(1);
  EXPECT_FALSE(fresh.guideCardsCanStart);

  struct Case {
    bool freeCard;
    double secondArea;
  };
  // Either condition is enough alone: the free card with area 2 at level 0, or area 2 at level 1
  // without the card. Just the free card marks the card tutorial's flags as passed.
  for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(c.freeCard);
    Store("GuideHaveGetFreeCard", c.freeCard);
    ZorPrefs::SetDouble("UnlockMoneyRequiredArea2", c.secondArea, true);
    NextRun();
    GuideStateManager& guide = Guide();
    EXPECT_EQ(guide.guideHavePassCardGuideFirstDialog, c.freeCard);
    EXPECT_EQ(guide.guideHavePassCardGuideButtonScaleDownAnim, c.freeCard);
    EXPECT_EQ(guide.guideHaveGotNewCard, c.freeCard);
    EXPECT_EQ(guide.guideHavePassCardGuideFinishDialog, c.freeCard);
    Frames(1);
    EXPECT_TRUE(guide.guideCardsCanStart);
  }
}

// Follows one tutorial through its three states. OnHireAgentGuide is true only between start and
// pass; HavePassOrNotOnHireAgentGuide is its opposite in each state, so it is also true before the
// tutorial has started.
TEST_F(GuideFlags, ARunningTutorialIsStartedInThisRunAndNotYetPassed) {
  GuideStateManager& guide = Guide();
  EXPECT_FALSE(guide.OnHireAgentGuide());
  EXPECT_TRUE(guide.HavePassOrNotOnHireAgentGuide());
  guide.guideHireAgentStarted().SetValue(true);
  EXPECT_TRUE(guide.OnHireAgentGuide());
  EXPECT_FALSE(guide.HavePassOrNotOnHireAgentGuide());
  guide.guideHavePassHiredAgentDialog().SetValue(true);
  EXPECT_FALSE(guide.OnHireAgentGuide());
  EXPECT_TRUE(guide.HavePassOrNotOnHireAgentGuide());

  // Starting one tutorial does not stop another: these three count as running at once.
  guide.guideFinalGuideStarted().SetValue(true);
  guide.guideSpecialCarClickGameMoveToSpecialCarStarted().SetValue(true);
  guide.guideAdTabletStarted().SetValue(true);
  EXPECT_TRUE(guide.OnFinalGuide());
  EXPECT_TRUE(guide.OnSpecialCarClickGameMoveToSpecialCarGuide());
  EXPECT_FALSE(guide.HavePassOrNotOnAdTabletGuide());

  // Nothing of this is stored: after a restart no tutorial runs.
  NextRun();
  GuideStateManager& next = Guide();
  EXPECT_FALSE(next.OnFinalGuide());
  EXPECT_FALSE(next.OnAdTabletGuide());
  EXPECT_FALSE(next.OnSpecialCarClickGameMoveToSpecialCarGuide());
}

}  // namespace
}  // namespace tarnbury
