// The lucky draw: weighted prizes, and a free-draw cooldown that runs in play and by every measured absence.
#include "boosts/lucky_draw_manager.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "meta/offline_time_manager.h"
#include "meta/online_clock.h"

namespace tarnbury {
namespace {

class LuckyDraw : public testing::CoreTest {
 protected:
  OfflineTimeManager& Offline() { return testing::OnlineClock(engine); }
  LuckyDrawManager& Make(std::vector<float> chances = {1, 1, 2}) {
    Offline();
    Object& object = engine.CreateObject("LuckyDrawManager");
    object.SetActive(false);
    auto& manager = object.Add<LuckyDrawManager>();
    for (float chance : chances) {
      LuckyPrize prize;
      prize.chance = chance;
      manager.luckyPrizes.push_back(prize);
    }
    object.SetActive(true);
    return manager;
  }
  // Frames of a tenth of a second: a frame of the engine never counts for more than a few of them.
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine.Step(0.1);
  }
  void Away(double minutes) { Offline().offlineTime().SetValue(TimeSpan::FromMinutes(minutes)); }
  static double MinutesLeft(LuckyDrawManager& m) { return m.luckyDrawCooldownTime()->Value().totalMinutes(); }
};

TEST_F(LuckyDraw, TheCooldownRunsInPlayAndWhileAway) {
  LuckyDrawManager& manager = Make();
  EXPECT_TRUE(manager.luckyDrawCooldown()->Value());
  manager.LuckyDraw(true);
  EXPECT_FALSE(BoolObservableProperty::GetValue("LuckyDrawCooldown"));
  Away(20);
  EXPECT_NEAR(MinutesLeft(manager), 10, 1e-6);
  // A draw that is not free leaves the cooldown alone.
  manager.LuckyDraw(false);
  EXPECT_NEAR(MinutesLeft(manager), 10, 1e-6);
  Play(9 * 60);
  EXPECT_FALSE(manager.luckyDrawCooldown()->Value());
  Play(61);
  EXPECT_TRUE(manager.luckyDrawCooldown()->Value());
  EXPECT_EQ(manager.luckyDrawCooldownTime()->Value(), TimeSpan::Zero());
}

TEST_F(LuckyDraw, AnAbsenceLongerThanTheCooldownEndsItAndARestartKeepsWhatIsLeft) {
  {
    LuckyDrawManager& manager = Make();
    manager.LuckyDraw(true);
    Away(45);
    EXPECT_TRUE(manager.luckyDrawCooldown()->Value());
    EXPECT_EQ(manager.luckyDrawCooldownTime()->Value(), TimeSpan::Zero());
    manager.LuckyDraw(true);
    Play(60);
    DestroyImmediate(manager.object());
    DestroyImmediate(Offline().object());
  }
  Restart();
  // The measured absence of the new start is taken off what was stored.
  Away(4);
  LuckyDrawManager& again = Make();
  EXPECT_FALSE(again.luckyDrawCooldown()->Value());
  EXPECT_NEAR(MinutesLeft(again), 25, 1e-6);
}

TEST_F(LuckyDraw, PrizesComeUpInProportionToTheirChances) {
  LuckyDrawManager& manager = Make({1, 1, 2});
  int counts[3] = {};
  for (int i = 0; i < 4000; ++i) {
    const int index = manager.LuckyDraw(false);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    ++counts[index];
  }
  EXPECT_NEAR(counts[2] / 4000.0, 0.5, 0.04);
  EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.04);
}

}  // namespace
}  // namespace tarnbury
