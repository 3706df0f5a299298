// The profit boost: each boost restarts the countdown with the next phase's length, the phases start over
// when a countdown ends, and a running boost is carried across a restart.
#include "boosts/coin_increase_panel.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "engine/scene/object.h"
#include "ui/widgets/countdown.h"

namespace tarnbury {
namespace {

class CoinIncrease : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    CoinIncreasePanel::videoReady = [] { return true; };
    CoinIncreasePanel::showVideo = [](std::function<void()> rewarded) {
      rewarded();
      return true;
    };
  }
  void TearDown() override {
    CoinIncreasePanel::videoReady = nullptr;
    CoinIncreasePanel::showVideo = nullptr;
    CoreTest::TearDown();
  }
  CoinIncreasePanel& Make() {
    Object& root = engine.CreateObject("Boost");
    root.SetActive(false);
    Object& offer = engine.CreateObject("Offer");
    offer.SetParent(&root);
    Object& countdown = engine.CreateObject("Countdown");
    countdown.SetParent(&root);
    auto& timer = countdown.Add<CountdownTime>();
    timer.launchOnAwake = false;
    auto& panel = root.Add<CoinIncreasePanel>();
    panel.timePhase = {5, 10};
    panel.coinIncreaseTransform = offer;
    panel.countdownTransform = countdown;
    panel.countDownTime = timer;
    root.SetActive(true);
    engine.Step(0.1);
    return panel;
  }
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
      clock.Advance(0.25);
      engine.Step(0.25);
    }
  }
  static int Left(CoinIncreasePanel& panel) { return panel.countDownTime->seconds(); }
};

TEST_F(CoinIncrease, EachBoostRestartsTheCountdownWithTheNextPhase) {
  CoinIncreasePanel& panel = Make();
  ASSERT_TRUE(panel.free());
  ASSERT_TRUE(panel.coinIncreaseTransform->activeSelf());
  panel.IncreaseButtonClick();
  EXPECT_EQ(Left(panel), 5 * 60);
  EXPECT_TRUE(panel.active());
  EXPECT_FALSE(panel.free());
  EXPECT_FALSE(panel.coinIncreaseTransform->activeSelf());
  // The next phase is offered half a minute later.
  Play(29);
  EXPECT_FALSE(panel.coinIncreaseTransform->activeSelf());
  Play(2);
  EXPECT_TRUE(panel.coinIncreaseTransform->activeSelf());
  panel.IncreaseButtonClick();
  EXPECT_EQ(Left(panel), 10 * 60);
  Play(31);
  panel.IncreaseButtonClick();
  EXPECT_EQ(Left(panel), 10 * 60);
  // The countdown runs out: the phases start over.
  Play(10 * 60 + 2);
  EXPECT_FALSE(panel.active());
  EXPECT_FALSE(panel.countdownRunning());
  panel.IncreaseButtonClick();
  EXPECT_EQ(Left(panel), 5 * 60);
}

TEST_F(CoinIncrease, ABoostLeftRunningResumesAtTheNextStart) {
  {
    CoinIncreasePanel& panel = Make();
    panel.IncreaseButtonClick();
    Play(3 * 60);
    ASSERT_EQ(Left(panel), 120);
    engine.SendFocus(false);
    DestroyImmediate(panel.object());
  }
  Restart();
  CoinIncreasePanel& again = Make();
  EXPECT_TRUE(again.countdownRunning());
  EXPECT_EQ(Left(again), 120);
  EXPECT_EQ(again.phaseIndex(), 1);
  // The next boost is the second phase.
  Play(31);
  again.IncreaseButtonClick();
  EXPECT_EQ(Left(again), 10 * 60);
}

}  // namespace
}  // namespace tarnbury
