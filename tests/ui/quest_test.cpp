#include "ui/quests/quest.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/properties/typed_properties.h"
#include "reward_fixture.h"

namespace tarnbury {
namespace {

// A quest of selling cars, paid in coins; the reward panel is stood in for by a hook that keeps its close.
class QuestTest : public testing::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    sold = MakeProperty<IntObservableProperty>(0, "Sold", true);
    Quest::showRewards = [this](const std::vector<ClaimableReward>&, std::function<void()> onClose) {
      ++panels;
      closePanel = std::move(onClose);
    };
  }
  void TearDown() override {
    Quest::showRewards = nullptr;
    RewardTest::TearDown();
  }
  Quest MakeQuest(std::vector<double> targets) {
    Quest quest;
    quest.name = "SellCars";
    for (double target : targets) {
      ObjectiveDatum objective;
      objective.name = "Sold";
      objective.targetValue = target;
      quest.objectives.push_back(objective);
    }
    quest.rewards = {Coins(500)};
    return quest;
  }

  std::shared_ptr<IntObservableProperty> sold;
  int panels = 0;
  std::function<void()> closePanel;
};

TEST_F(QuestTest, PaysOnceWhenClaimableAndStaysClaimedUntilReset) {
  Quest quest = MakeQuest({3});
  quest.Init();
  quest.ClaimRewards();
  EXPECT_EQ(panels, 0);  // not claimable yet

  sold->SetValue(3);
  ASSERT_TRUE(quest.claimable().Value());
  quest.ClaimRewards();
  quest.ClaimRewards();  // a second tap while the panel is up
  EXPECT_EQ(panels, 1);
  closePanel();
  closePanel();  // a close callback run twice pays once
  EXPECT_DOUBLE_EQ(coins->Value(), 500);
  EXPECT_FALSE(quest.claimable().Value());
  EXPECT_TRUE(quest.completed().Value());

  // The watched value moving on does not make a claimed quest pay again.
  sold->SetValue(10);
  EXPECT_FALSE(quest.claimable().Value());
  quest.ClaimRewards();
  EXPECT_EQ(panels, 1);

  quest.Reset();
  EXPECT_FALSE(quest.completed().Value());
  EXPECT_EQ(quest.progress().Value(), 0);
  sold->SetValue(13);
  EXPECT_TRUE(quest.claimable().Value());
}

TEST_F(QuestTest, KeepsItsFlagsAcrossARestart) {
  {
    Quest quest = MakeQuest({3});
    quest.Init();
    sold->SetValue(3);
    quest.ClaimRewards();
    closePanel();
    quest.ClearAllObservers();
  }
  Quest again = MakeQuest({5, 8});
  again.Init();
  // Stored as completed: progress is full although this run's objectives are open.
  EXPECT_TRUE(again.completed().Value());
  EXPECT_FALSE(again.claimable().Value());
  EXPECT_EQ(again.progress().Value(), 1);
}

TEST_F(QuestTest, ProgressIsTheMeanOfItsObjectives) {
  Quest quest = MakeQuest({4, 2});
  quest.Init();
  sold->SetValue(2);
  EXPECT_FLOAT_EQ(quest.progress().Value(), 0.75f);
  EXPECT_FALSE(quest.claimable().Value());
  EXPECT_DOUBLE_EQ(quest.target(), 6);
}

TEST_F(QuestTest, IntegerTargetsRoundHalfToEvenAndClampShowsTheStartValue) {
  const std::pair<double, double> targets[] = {{2.5, 2}, {3.5, 4}, {2.4, 2}};
  for (auto [given, kept] : targets) {
    ObjectiveDatum d;
    d.name = "Sold";
    d.targetValue = given;
    EXPECT_EQ(d.objective()->target(), kept) << given;
  }
  sold->SetValue(10);
  ObjectiveDatum fewer;
  fewer.name = "Sold";
  fewer.targetValue = 3;
  fewer.method = TargetCheckMethod::NoMoreThan;
  ASSERT_EQ(fewer.objective()->init(), 10);
  sold->SetValue(6);
  EXPECT_EQ(fewer.clampedCurrent(), "10");
}

}  // namespace
}  // namespace tarnbury
