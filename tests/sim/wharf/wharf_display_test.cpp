#include <gtest/gtest.h>

#include <cmath>

#include "content/lot/lot_plan.h"
#include "engine/motion/animator.h"
#include "engine/motion/paths.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "shell/data/shell_data_fixture.h"
#include "sim/wharf/wharf_display.h"
#include "sim/wharf/wharf_indicators.h"
#include "sim/wharf/wharf_panel.h"

namespace tarnbury {
namespace {

class WharfRun : public testing::ShellDataTest {
 protected:
  void SetUp() override {
    ShellDataTest::SetUp();
    StartGame();
    // The ship's voyages, as the lot lays them out.
    for (std::string_view name : {lot::kShipEnterPath, lot::kShipExitPath}) {
      const lot::NamedPath* path = lot::FindPath(name);
      ASSERT_NE(path, nullptr);
      engine.Service<Paths>().Add(std::string(name), Path(path->points, path->shape));
    }
    ASSERT_TRUE(engine.Instantiate("ProgressUIPool"));
    ASSERT_TRUE(engine.Instantiate("CircleUIPool"));
    ASSERT_TRUE(engine.Instantiate("Lot/Wharf"));
    Step(0.1);
    display = WharfDisplay::instance;
    ASSERT_NE(display, nullptr);
  }
  void Step(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) engine.Step(1.0 / 30);
  }
  // Steps until the test holds, for at most `seconds`; false when it never did.
  template <class Test>
  bool StepUntil(double seconds, Test test) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
      if (test()) return true;
      engine.Step(1.0 / 30);
    }
    return test();
  }
  void LevelUp(const char* skill) { gameData->GameDataLevelUp(skill); }
  double PerBox() const { return WharfValue("WharfValue") * WharfValue("WharfStyle"); }
  std::size_t IdleCircles() const { return CircleUIPool::instance->stack.size(); }

  WharfDisplay* display = nullptr;
};

TEST_F(WharfRun, TheCranePaysPerBoxAndTheShipSailsWithTwelveWhileReadyBoxesWait) {
  ASSERT_EQ(display->boxes.size(), 1u);
  ASSERT_TRUE(display->crane && display->ship);
  const double perBox = PerBox();
  ASSERT_GT(perBox, 0);
  for (int box = 1; box <= 12; ++box) {
    const double before = Coins();
    ASSERT_TRUE(StepUntil(60, [&] { return Coins() > before; })) << "box " << box;
    EXPECT_DOUBLE_EQ(Coins() - before, perBox) << "box " << box;
  }
  EXPECT_EQ(display->ship->State(), WharfShipState::Exit);
  EXPECT_EQ(display->ship->boxCount, 12);
  // While the ship is away the next box gets ready and waits on its spot; nothing is paid.
  const double away = Coins();
  ASSERT_TRUE(StepUntil(60, [&] { return display->boxes[0]->Ready(); }));
  EXPECT_EQ(display->crane->State(), WharfCraneState::Idle);
  EXPECT_EQ(Coins(), away);
  // Back at the berth, empty, the ship takes the waiting box.
  ASSERT_TRUE(StepUntil(120, [&] { return display->ship->State() == WharfShipState::Wait; }));
  EXPECT_EQ(display->ship->boxCount, 0);
  ASSERT_TRUE(StepUntil(10, [&] { return Coins() > away; }));
  EXPECT_EQ(display->ship->boxCount, 1);
}

TEST_F(WharfRun, EachCountLevelOpensTheSpotItNamesAndTheEarliestReadySpotGoesFirst) {
  for (int open = 2; open <= 4; ++open) {
    LevelUp("WharfCount");
    Step(0.1);
    ASSERT_EQ(display->boxes.size(), static_cast<std::size_t>(open));
    const Object* holder = &display->boxes.back()->animator->object();
    EXPECT_EQ(holder->parent()->parent()->name(), std::to_string(open));
    EXPECT_TRUE(holder->parent()->parent()->activeSelf());
    EXPECT_FALSE(display->countObjs[open - 1]->activeSelf());
  }
  // Spot 1 was opened first and is ready first; once it is served, spot 2 is next though 1 is made again.
  const auto busy = [&] { return display->crane->State() != WharfCraneState::Idle; };
  ASSERT_TRUE(StepUntil(60, busy));
  EXPECT_EQ(display->crane->curBox, display->boxes[0].get());
  ASSERT_TRUE(StepUntil(20, [&] { return !busy(); }));
  ASSERT_TRUE(StepUntil(20, busy));
  EXPECT_EQ(display->crane->State(), WharfCraneState::Move);
  EXPECT_EQ(display->crane->curBox, display->boxes[1].get());
}

TEST_F(WharfRun, ANewStyleDropsTheCycleUnpaidKeepsTheShipsBoxesAndPaysTheNewRate) {
  // One box aboard, then the crane busy with the second when the style is bought.
  const double start = Coins();
  ASSERT_TRUE(StepUntil(60, [&] { return Coins() > start; }));
  ASSERT_TRUE(StepUntil(60, [&] { return display->crane->State() == WharfCraneState::Work; }));
  Step(1.5);  // the box is on the hook
  const double held = Coins();
  const std::size_t idle = IdleCircles();
  LevelUp("WharfStyle");
  Step(WharfDisplay::kRebuildDelay + 0.1);
  EXPECT_EQ(IdleCircles(), idle + 1) << "the old work circle goes back unfinished";
  EXPECT_EQ(display->crane->State(), WharfCraneState::Idle);
  ASSERT_TRUE(display->ship);
  EXPECT_EQ(display->ship->boxCount, 1);
  EXPECT_EQ(display->ship->boxes.front()->parent()->parent()->parent()->parent()->name(), "Ship2");
  // The dropped cycle never pays, not even when its old animation would have ended.
  Step(3);
  EXPECT_EQ(Coins(), held);
  ASSERT_TRUE(StepUntil(60, [&] { return Coins() > held; }));
  EXPECT_DOUBLE_EQ(Coins() - held, PerBox());
  EXPECT_DOUBLE_EQ(PerBox(), WharfValue("WharfValue") * 1.5);
}

TEST_F(WharfRun, AFullShipsBoxesMoveToTheNewShipWhichSailsThemOutAndComesBack) {
  for (int k = 0; k < 12; ++k) display->ship->AddBox(*display->GetBox());
  ASSERT_EQ(display->ship->State(), WharfShipState::Exit);
  Step(1);
  LevelUp("WharfStyle");
  Step(WharfDisplay::kRebuildDelay + 0.1);
  // The twelve boxes moved across and the new ship sails with them.
  EXPECT_EQ(display->ship->boxCount, 12);
  ASSERT_TRUE(StepUntil(240, [&] { return display->ship->State() == WharfShipState::Wait; }));
  EXPECT_EQ(display->ship->boxCount, 0);
  Step(30);
  EXPECT_EQ(display->ship->State(), WharfShipState::Wait);
}

TEST(WharfUpgradeCell, ShowsPayPerBoxAndStylePercentAndNeedsMoreCoinsThanTheCost) {
  EXPECT_DOUBLE_EQ(WharfUpgradeCell::ShownValue("WharfValue", 10, 1.5), 15);
  EXPECT_DOUBLE_EQ(WharfUpgradeCell::ShownValue("WharfStyle", 1.5, 1.5), 150);
  EXPECT_DOUBLE_EQ(WharfUpgradeCell::ShownValue("WharfSpeed", 12, 1.5), 12);
  struct Case {
    double level, max, cost, coins;
    bool affordable;
  };
  for (const Case c :
       {Case{0, 3, 100, 100, false}, Case{0, 3, 100, 100.5, true}, Case{3, 3, 100, 1e9, false}})
    EXPECT_EQ(WharfUpgradeCell::Affordable(c.level, c.max, c.cost, c.coins), c.affordable) << c.coins;
}

}  // namespace
}  // namespace tarnbury
