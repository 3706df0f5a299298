// Timed buffs and their offer bubble: a buff runs for its time and frees the manager, and neither a missing
// buff nor a failed video stops the offers.
#include "boosts/timed_buffs.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

// Replaces the video advert with two hooks whose outcome each test steers through videoReady and
// videoWorks, both read at call time, so a test can change them halfway.
class TimedBuffs : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    UIBuffPanel::videoReady = [this] { return videoReady; };
    UIBuffPanel::showVideo = [this](std::function<void()> rewarded, std::function<void()> canceled) {
      // A failed video still returns true: the failure is told only through canceled, which runs
      // before this call returns.
      if (!videoWorks) {
        canceled();
        return true;
      }
      rewarded();
      return true;
    };
  }
  void TearDown() override {
    // The hooks are static but capture this fixture, so leaving them set would let a later test
    // call into a destroyed object.
    UIBuffPanel::videoReady = nullptr;
    UIBuffPanel::showVideo = nullptr;
    CoreTest::TearDown();
  }
  ADBuffMgr& MakeManager() {
    Object& root = engine.CreateObject("Buffs");
    // The root stays inactive until its children and components are in place, so activation finds
    // the whole tree.
    root.SetActive(false);
    Object& coin = engine.CreateObject("Coin");
    coin.SetParent(&root);
    coin.Add<TimedBuff>().type = BuffType::Coin;
    auto& manager = root.Add<ADBuffMgr>();
    root.SetActive(true);
    return manager;
  }
  UIBuffPanel& MakePanel() {
    Object& root = engine.CreateObject("Offer");
    root.SetActive(false);
    Object& bubble = engine.CreateObject("Bubble");
    bubble.SetParent(&root);
    bubble.Add<UIBuff>();
    auto& panel = root.Add<UIBuffPanel>();
    root.SetActive(true);
    return panel;
  }
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 10.5 seconds become 105 frames.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      clock.Advance(0.1);
      engine.Step(0.1);
    }
  }
  bool videoReady = true;
  bool videoWorks = true;
};

TEST_F(TimedBuffs, ABuffRunsItsTimeAndAMissingOneLeavesTheManagerReady) {
  ADBuffMgr& manager = MakeManager();
  int done = 0;
  // MakeManager adds only a Coin buff, so Exp has nothing to run: the callback comes at once and
  // the manager stays ready.
  manager.BuffStart(BuffType::Exp, 30, [&] { ++done; });
  EXPECT_TRUE(manager.isReady);
  EXPECT_EQ(done, 1);
  manager.BuffStart(BuffType::Coin, 30, [&] { ++done; });
  EXPECT_FALSE(manager.isReady);
  EXPECT_EQ(manager.runningBuff->rate, 2);
  // 29 seconds stop just short of the 30 asked for; two more carry it past the end.
  Play(29);
  EXPECT_FALSE(manager.isReady);
  Play(2);
  EXPECT_TRUE(manager.isReady);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(manager.runningBuff, nullptr);
}

TEST_F(TimedBuffs, TheBubbleComesEveryIntervalAndAFailedVideoDoesNotStopIt) {
  MakeManager();
  UIBuffPanel& panel = MakePanel();
  Object& bubble = *panel.object().child(0);
  Play(1);
  EXPECT_FALSE(bubble.activeSelf());
  // No video, no offer.
  videoReady = false;
  Play(60);
  EXPECT_FALSE(panel.playing());
  videoReady = true;
  // The interval ran out during the minute without a video, so the offer appears within a second
  // of one being ready instead of waiting another interval.
  Play(1);
  ASSERT_TRUE(panel.playing());
  EXPECT_TRUE(bubble.activeSelf());
  // An ignored bubble goes after its countdown.
  Play(10.5);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_FALSE(panel.playing());
  // Tapped, with a video that fails: the offers go on.
  Play(51);
  ASSERT_TRUE(panel.playing());
  videoWorks = false;
  bubble.Get<UIBuff>()->Click();
  EXPECT_FALSE(panel.buffRunning());
  Play(51);
  EXPECT_TRUE(panel.playing());
}

}  // namespace
}  // namespace tarnbury
