/*
 * Drives tutorials whose triggers and step completion are read by name from one shared map of
 * switches, so a test flips a name and runs frames to move a tutorial on. Some guides come from
 * templates and are started by a manager that tests their triggers; others are put together in the
 * scene and activated by the test itself. Coins and costs come from the fixture's game data, which
 * is why SetUp starts the game before a test body runs.
 */
#include "tutorial/guide.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "shell/data/shell_data_fixture.h"
#include "tutorial/guide_canvas.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

// What the test tutorials read, by name: whether a trigger holds and whether a step is done.
std::map<std::string, bool>& Switches() {
  static std::map<std::string, bool> switches;
  return switches;
}

class SwitchStep : public GuideStep {
 public:
  std::string doneWhen;
  // An unset name is inserted as false by operator[], so a step stays open until a test sets its
  // switch.
  bool IsCompleted() override { return Switches()[doneWhen]; }
};

class SwitchGuide : public Guide {
 public:
  std::string startWhen;
  bool Check() override { return Switches()[startWhen]; }
};

// The switch names derive from the guide's name: "TestGuideA" gives "TestGuideA.start",
// "TestGuideA.First" and "TestGuideA.Second".
Object& TwoStepGuide(Builder& b, const std::string& name) {
  Object& root = b.Root(name);
  root.Add<SwitchGuide>().startWhen = name + ".start";
  for (const char* step : {"First", "Second"}) {
    auto& s = root.AddChild(step).Add<SwitchStep>();
    s.doneWhen = name + "." + step;
  }
  return root;
}

TARNBURY_TEMPLATE("TestGuideA", [](Builder& b) -> Object& { return TwoStepGuide(b, "TestGuideA"); });
TARNBURY_TEMPLATE("TestGuideB", [](Builder& b) -> Object& { return TwoStepGuide(b, "TestGuideB"); });

class GuideFramework : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    // The map is static and outlives the fixture, so a switch left on by an earlier test would
    // start or end a guide here.
    Switches().clear();
    StartGame();
  }
  void Run(double seconds) {
    // The small margin absorbs rounding in the summed time: Run(0.1) takes three frames, not a
    // fourth when t lands just under 0.1.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
  GuideManager& MakeManager(std::vector<std::string> paths) {
    Object& object = engine.CreateObject("GuideManager");
    // Kept inactive until the paths are set, so that the manager finds the whole list when it
    // wakes.
    object.SetActive(false);
    GuideManager& manager = object.Add<GuideManager>();
    manager.guidePaths = std::move(paths);
    object.SetActive(true);
    return manager;
  }
  // Dereferences both lookups unchecked, so the name must belong to a guide that the manager has
  // already created.
  static Guide& Find(GuideManager& manager, const std::string& name) {
    return *manager.object().Find(name)->Get<Guide>();
  }
  // A tutorial made in the scene, inactive, with steps whose names are given.
  Guide& MakeGuide(const std::vector<std::string>& steps) {
    Object& root = engine.CreateObject("Tutorial");
    root.SetActive(false);
    // A step's name doubles as its switch. The guide is returned still inactive, so that a caller
    // can set delays before activating it.
    for (const std::string& step : steps) root.AddChild(step).Add<SwitchStep>().doneWhen = step;
    return root.Add<Guide>();
  }
};

TEST_F(GuideFramework, OneTutorialStartsAtATimeAndTheNextWaitsForTheRunningOneToEnd) {
  GuideManager& manager = MakeManager({"TestGuideA", "TestGuideB"});
  Guide& a = Find(manager, "TestGuideA");
  Guide& b = Find(manager, "TestGuideB");
  Switches()["TestGuideA.start"] = Switches()["TestGuideB.start"] = true;

  // Both triggers hold from the start, yet nothing runs at 0.4 seconds and the first guide runs by
  // 0.6: triggers are tested at intervals, not each frame.
  Run(0.4);
  EXPECT_FALSE(a.running());
  Run(0.2);
  // The first in list order starts; the other is not tested in the same pass.
  EXPECT_TRUE(a.running());
  EXPECT_FALSE(b.object().activeSelf());

  // While the first runs, the second does not start, however often its trigger is tested.
  Run(3);
  EXPECT_FALSE(b.object().activeSelf());

  // With both steps done beforehand, three frames are enough to pass through them and end the
  // guide.
  Switches()["TestGuideA.First"] = Switches()["TestGuideA.Second"] = true;
  Run(0.1);
  EXPECT_FALSE(a.running());
  // The default is false, so true can come only from a stored value.
  EXPECT_TRUE(ZorPrefs::GetBool("TestGuideA", false, true));
  Run(0.6);
  EXPECT_TRUE(b.running());
  // A guide leaves the list no later than its start: the list is empty while B still runs.
  EXPECT_EQ(manager.guides.size(), 0u);
}

TEST_F(GuideFramework, AStepEndsWhenItsTestHoldsAndTheTutorialEndsAfterItsLastStep) {
  Guide& guide = MakeGuide({"One", "Two"});
  guide.object().SetActive(true);
  Run(0.1);
  EXPECT_TRUE(guide.steps[0]->object().activeSelf());
  EXPECT_FALSE(guide.steps[1]->object().activeSelf());
  EXPECT_TRUE(guide.steps[0]->active) << "a step without targets shows at once";
  EXPECT_TRUE(GuideCanvas::guiding());

  Switches()["One"] = true;
  Run(0.1);
  EXPECT_EQ(guide.stepIndex, 1);
  EXPECT_FALSE(guide.steps[0]->object().activeSelf());
  EXPECT_TRUE(guide.steps[1]->object().activeSelf());

  Switches()["Two"] = true;
  Run(0.1);
  EXPECT_FALSE(guide.object().activeSelf());
  EXPECT_FALSE(GuideCanvas::guiding()) << "the canvas goes with the last step";
}

TEST_F(GuideFramework, ADelayedStepWaitsAndCreditsTheWholeCostOfTheNextLevel) {
  const double cost = gameData->GetGameDataCostValue("CarCome", -1);
  // A cost of zero would make the credited and uncredited rows look alike.
  ASSERT_GT(cost, 0);
  struct Case {
    double coins;
    std::vector<std::string> costNames;
    double credited;
  };
  const Case cases[] = {
      {0, {"CarCome"}, cost},
      {cost + 300, {"CarCome"}, cost},  // the whole cost, not the shortfall
      {0, {}, 0},                       // no cost name at the step's index
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    DoubleObservableProperty::SetValue("DCoins", c.coins);
    // The first step is listed as delayed too, yet starts at once.
    Guide& guide = MakeGuide({"Start", "Paid"});
    // Cost names pair with delayed steps by position in this list: "Paid" is entry 0 and takes
    // cost name 0, although it is step 1 of the guide.
    guide.delayGuideStepNames = {"Paid", "Start"};
    guide.delayGuideCostNames = c.costNames;
    guide.delayGuideTime = 1;
    guide.object().SetActive(true);
    Run(0.1);
    EXPECT_TRUE(guide.steps[0]->object().activeSelf());

    Switches()["Start"] = true;
    // Half of the one-second delay: the step is hidden and nothing is credited yet. The next 0.6
    // seconds pass the end of the delay, and a balance of cost + 300 becomes 2 * cost + 300.
    Run(0.5);
    EXPECT_FALSE(guide.steps[1]->object().activeSelf());
    EXPECT_FALSE(guide.canNext);
    EXPECT_DOUBLE_EQ(Coins(), c.coins);
    Run(0.6);
    EXPECT_TRUE(guide.steps[1]->object().activeSelf());
    EXPECT_EQ(guide.stepIndex, 1);
    EXPECT_DOUBLE_EQ(Coins(), c.coins + c.credited);
    // The old guide must go and "Start" be cleared, or the next row's first step would be complete
    // as soon as it shows.
    DestroyImmediate(guide.object());
    Switches().clear();
  }
}

TEST_F(GuideFramework, AStepShownInTheLatePassEndsItselfAndNotByTheTutorial) {
  Guide& guide = MakeGuide({"Late", "Next"});
  auto* late = guide.object().Find("Late")->Get<SwitchStep>();
  late->reverseShowHide = true;
  late->hasNextGuide = true;
  guide.object().SetActive(true);
  Run(0.1);
  EXPECT_TRUE(late->active);

  // Forced from outside it stays; the tutorial moves on and the step clears itself in its own pass.
  late->ForceComplete();
  EXPECT_TRUE(late->object().activeSelf());
  Switches()["Late"] = true;
  Run(0.1);
  EXPECT_FALSE(late->object().activeSelf());
  EXPECT_EQ(guide.stepIndex, 1);
}

TEST_F(GuideFramework, TheSharedHelpersTopUpToTheCostOrCreditItWhole) {
  const double cost = gameData->GetGameDataCostValue("Hire", -1);
  // Keeps both starting balances, 30 and cost - 50, above zero and below the cost, so that each
  // leaves a gap to fill.
  ASSERT_GT(cost, 60);
  DoubleObservableProperty::SetValue("DCoins", 30);
  TopUpToCost("Hire");
  EXPECT_DOUBLE_EQ(Coins(), cost);
  TopUpToCost("Hire");
  EXPECT_DOUBLE_EQ(Coins(), cost) << "nothing more once the cost is held";
  DoubleObservableProperty::SetValue("DCoins", cost - 50);
  TopUpToCost("Hire");
  EXPECT_DOUBLE_EQ(Coins(), cost);
  // Unlike the top-up, this ignores the balance: with the cost already held, it adds the cost
  // again.
  CreditNextLevelCost("Hire");
  EXPECT_DOUBLE_EQ(Coins(), 2 * cost);
}

}  // namespace
}  // namespace tarnbury
