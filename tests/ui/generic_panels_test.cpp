/*
 * Runs the reward, revive, notice and daily quest panels from opening to closing, with the
 * fixture's coin property showing what was really paid. A reward panel pays through the callback
 * it was opened with, so the tests count callbacks as well as coins to catch a lost or doubled
 * payment. Several panels reach videos, logging and quests through static hooks. Tests that set
 * these hooks to lambdas over local variables clear them before returning.
 */
#include "ui/panels/generic_panels.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/selectable.h"
#include "reward_fixture.h"
#include "ui/widgets/reward_rows.h"

namespace tarnbury {
namespace {

class GenericPanels : public testing::RewardTest {
 protected:
  std::vector<std::shared_ptr<const IReward>> Rewards(std::initializer_list<double> counts) {
    std::vector<std::shared_ptr<const IReward>> list;
    for (double c : counts) list.push_back(std::make_shared<ClaimableReward>(Coins(c)));
    return list;
  }
  // Opens the reward panel with coin rewards that are credited as it closes.
  void OpenRewards(std::initializer_list<double> counts) {
    auto list = Rewards(counts);
    // The callback holds its own copy of the list, so the rewards live until the panel closes,
    // however late that is.
    RewardPanel::Open(
        [this, list] {
          ++closes;
          for (const auto& r : list) Pay(*r);
        },
        list);
  }
  // Claims a temporary copy, leaving the shared const reward untouched. The cast is valid only
  // because Rewards() builds nothing but ClaimableReward objects.
  void Pay(const IReward& reward) {
    ClaimableReward(static_cast<const ClaimableReward&>(reward)).Claim("Test");
  }
  // Counts the active children of the item container. It gives -1 when the top panel is not a
  // reward panel, which keeps that case apart from an empty one.
  int rows() const {
    Panel* panel = Panel::top();
    auto* reward = dynamic_cast<RewardPanel*>(panel);
    if (!reward) return -1;
    int shown = 0;
    for (Object* child : reward->rewardPackItem->object().children()) shown += child->activeSelf();
    return shown;
  }
  int closes = 0;
};

TEST_F(GenericPanels, TheRewardPanelPopsItsRowsInThenClosesAndCredits) {
  OpenRewards({100, 20, 3});
  EXPECT_TRUE(Panel::IsOpened("RewardPanel"));
  EXPECT_EQ(rows(), 3);
  // Rows pop at 0, 0.2 and 0.4 s for 0.3 s each; the panel closes a second after the last.
  Run(1.6);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(coins->Value(), 0);
  // The last row ends at 0.4 + 0.3 = 0.7 s, so closing falls at 1.7 s, between the checks at 1.6
  // and 1.8 s.
  Run(0.2);
  EXPECT_EQ(closes, 1);
  EXPECT_DOUBLE_EQ(coins->Value(), 123);
}

TEST_F(GenericPanels, ARewardPanelOpenedOverAnOpenOneLosesNothing) {
  OpenRewards({100});
  OpenRewards({20, 3});
  // The open panel keeps its single row; the later rewards are not mixed into it.
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(RewardPanel::waiting(), 2);
  Panel::Cancel("RewardPanel");
  // Cancelling pays the first list at once, before any frame runs.
  EXPECT_DOUBLE_EQ(coins->Value(), 100);
  // The second shows once the first has closed, and pays in its turn.
  EXPECT_TRUE(Panel::IsOpened("RewardPanel"));
  Run(0.1);
  EXPECT_EQ(rows(), 2);
  Run(3);
  EXPECT_EQ(closes, 2);
  EXPECT_DOUBLE_EQ(coins->Value(), 123);
}

TEST_F(GenericPanels, ARewardPanelTornDownWhileUpStillPaysAndAClosedOneNeverPaysTwice) {
  OpenRewards({100});
  // Destroying the object skips the normal close, yet the callback must still run, and only once.
  DestroyImmediate(Panel::top()->object());
  EXPECT_EQ(closes, 1);
  OpenRewards({20});
  Run(3);
  EXPECT_EQ(closes, 2);
  Run(1);
  EXPECT_EQ(closes, 2);
  EXPECT_DOUBLE_EQ(coins->Value(), 120);
}

TEST_F(GenericPanels, WithoutTheRewardPanelsTemplateRewardsAreCreditedAtOnce) {
  // A template that makes no panel is as good as none.
  const TemplateFunction original = *FindTemplateFunction("RewardPanel");
  RegisterTemplate("RewardPanel", [](Builder& b) -> Object& { return b.Root("RewardPanel"); });
  OpenRewards({100});
  OpenRewards({20});
  // Put back before the checks, so that later tests find the real panel whatever the outcome here.
  // No time was run, so both payments happened inside the open calls.
  RegisterTemplate("RewardPanel", original);
  EXPECT_EQ(closes, 2);
  EXPECT_DOUBLE_EQ(coins->Value(), 120);
}

TEST_F(GenericPanels, AVideoThatCannotShowCancelsTheReviveOffer) {
  std::vector<std::string> logged;
  RevivePanel::logEvent = [&](std::string_view e) { logged.emplace_back(e); };
  RevivePanel::showVideo = [](std::function<void()>, std::function<void()>) { return false; };
  auto* panel = dynamic_cast<RevivePanel*>(Panel::Open("RevivePanel"));
  ASSERT_NE(panel, nullptr);
  Frame();
  panel->reviveButton->Press();
  EXPECT_FALSE(Panel::IsOpened("RevivePanel"));
  EXPECT_FALSE(Panel::IsOpened("LoadingPanel"));
  EXPECT_EQ(logged, std::vector<std::string>{"ReviveFailed"});
  // The refused video takes the same path as a press of Cancel, so both clicks are recorded in
  // that order.
  EXPECT_EQ(clicks, (std::vector<std::string>{"RevivePanel/Revive", "RevivePanel/Cancel"}));

  // A video that rewards later closes the offer and the cover together.
  std::function<void()> reward;
  RevivePanel::showVideo = [&](std::function<void()> onRewarded, std::function<void()>) {
    // Kept and called by hand further down, which stands for a video that ends some time after it
    // was started.
    reward = std::move(onRewarded);
    return true;
  };
  Run(0.5);
  panel = dynamic_cast<RevivePanel*>(Panel::Open("RevivePanel"));
  panel->Revive();
  EXPECT_TRUE(Panel::IsOpened("LoadingPanel"));
  reward();
  EXPECT_FALSE(Panel::IsOpened("RevivePanel"));
  EXPECT_FALSE(Panel::IsOpened("LoadingPanel"));
  EXPECT_EQ(logged.back(), "ReviveSucceeded");
  RevivePanel::showVideo = nullptr;
  RevivePanel::logEvent = nullptr;
}

TEST_F(GenericPanels, TheNoticeClosesAfterThreeSecondsOfRealTimeWhileTheGameIsPaused) {
  engine.SetTimeScale(0);
  Panel::Open("CanNotBuyCarPanel");
  Run(2.9);
  EXPECT_TRUE(Panel::IsOpened("CanNotBuyCarPanel"));
  // 2.9 + 0.2 = 3.1 s passes the three-second limit although scaled time never moves.
  Run(0.2);
  EXPECT_FALSE(Panel::IsOpened("CanNotBuyCarPanel"));
}

// Two quests, so that the second row is made as a copy of the first, loaded one.
TEST_F(GenericPanels, AQuestRowLoadedAgainStillPaysOnceForOneTap) {
  auto sold = MakeProperty<IntObservableProperty>(5, "Sold", true);
  Quest quests[2];
  for (int i = 0; i < 2; ++i) {
    Quest& quest = quests[i];
    quest.name = "RowQuest" + std::to_string(i);
    ObjectiveDatum objective;
    objective.name = "Sold";
    objective.targetValue = 5;
    quest.objectives = {objective};
    quest.rewards = {Coins(40)};
    // The objective goes by the property's name, and its value of 5 already meets the target of 5,
    // so the quest is claimable straight after this call.
    quest.Init();
  }
  Quest& quest = quests[0];
  ASSERT_TRUE(quest.claimable().Value());
  DailyQuestPanel::questCount = [] { return 2; };
  DailyQuestItem::questAt = [&](int i) { return &quests[i]; };
  Panel::Open("DailyQuestPanel");
  Run(0.5);
  auto rowsShown = engine.FindAllByType<DailyQuestItem>();
  ASSERT_EQ(rowsShown.size(), 2u);
  // The search promises no order, so the row of quest 0 is picked by its index.
  auto* row = rowsShown[0]->index == 0 ? rowsShown[0] : rowsShown[1];
  EXPECT_TRUE(row->claimButton->interactable());
  row->claimButton->Press();
  EXPECT_EQ(rows(), 1);  // the reward panel shows the quest's one reward
  Panel::Cancel("RewardPanel");
  EXPECT_DOUBLE_EQ(coins->Value(), 40);
  EXPECT_FALSE(row->claimButton->interactable());
  // Loaded again, as recycling does, the row still answers a tap once.
  row->Init(0);
  row->Init(0);
  // A second Init must replace the button's listener; adding another would claim twice for one
  // tap.
  EXPECT_EQ(row->claimButton->onClick.count(), 1);
  Panel::Close("DailyQuestPanel");
  Run(0.5);
  // The panel is closed first, so no row is left to ask for quests once the hooks and the local
  // array are gone.
  DailyQuestPanel::questCount = nullptr;
  DailyQuestItem::questAt = nullptr;
  for (Quest& q : quests) q.ClearAllObservers();
}

}  // namespace
}  // namespace tarnbury
