/*
 * Checks how completing levels unlocks further ones and how the best results of a level are kept.
 * Levels are numbered from 0 while unlockedLevels is a count, so a count of 1 means level 0 is
 * open. A restart followed by a second manager shows what was stored.
 */
#include <gtest/gtest.h>

#include <limits>

#include "shell/shell_fixture.h"
#include "shell/tables/level_manager.h"

namespace tarnbury {
namespace {

class LevelManagerTest : public testing::ShellTest {
 protected:
  LevelManager& Make(int testLevels = 0) {
    Object& object = engine.CreateObject("LevelManager");
    // Kept inactive while the limits are set, so that they are in place when activation starts the
    // component.
    object.SetActive(false);
    auto& levels = object.Add<LevelManager>();
    levels.maxLevels = 3;
    levels.testLevels = testLevels;
    object.SetActive(true);
    return levels;
  }
};

TEST_F(LevelManagerTest, CompletingTheLastUnlockedLevelUnlocksTheNextUpToTheMaximum) {
  LevelManager& levels = Make();
  EXPECT_EQ(levels.unlockedLevels(), 1);
  EXPECT_FALSE(levels.NextLevel());
  levels.OnLevelComplete(120, 2, 30.5f, 8);
  EXPECT_TRUE(levels.IsLevelUnlocked(1));
  EXPECT_TRUE(levels.NextLevel());
  levels.OnLevelComplete(10, 1, 50, 4);
  EXPECT_TRUE(levels.NextLevel());
  EXPECT_FALSE(levels.hasNextLevel());
  // Level 2 is the last of three, so completing it must not raise the count to 4.
  levels.OnLevelComplete(10, 1, 50, 4);
  EXPECT_FALSE(levels.UnlockLevel());
  EXPECT_EQ(levels.unlockedLevels(), 3);
}

TEST_F(LevelManagerTest, EachLevelKeepsItsBestValuesAcrossRuns) {
  LevelManager& levels = Make();
  // Infinity marks a level without a time, so a first real time is lower.
  EXPECT_EQ(levels.GetTimeOfLevel(0), std::numeric_limits<float>::infinity());
  levels.OnLevelComplete(120, 2, 30.5f, 8);
  // Score and stars keep the higher value, time and cost the lower: 90 loses to 120, 3 beats 2, 40
  // loses to 30.5 and 6 beats 8.
  levels.UpdateScoreOfCurrentLevel(90);
  levels.UpdateStarsOfCurrentLevel(3);
  levels.UpdateTimeOfCurrentLevel(40);
  levels.UpdateCostOfCurrentLevel(6);
  Restart();
  LevelManager& again = Make();
  EXPECT_EQ(again.unlockedLevels(), 2);
  EXPECT_EQ(again.GetScoreOfLevel(0), 120);
  EXPECT_EQ(again.GetStarsOfLevel(0), 3);
  EXPECT_EQ(again.GetTimeOfLevel(0), 30.5f);
  EXPECT_EQ(again.GetCostOfLevel(0), 6);
  EXPECT_EQ(again.GetScoreOfLevel(1), 0);
}

TEST_F(LevelManagerTest, TestLevelsReplaceTheUnlockedCount) { EXPECT_EQ(Make(3).unlockedLevels(), 3); }

}  // namespace
}  // namespace tarnbury
