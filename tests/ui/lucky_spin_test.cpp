/*
 * Builds a prize wheel from one template slice and one template label, then spins it and checks
 * where and when it stops. Make supplies the prizes through the static LuckySpin::prizes hook,
 * which the wheel reads, and activates the holder last. The spin test then runs time forward past
 * the longest possible spin.
 */
#include "ui/widgets/lucky_spin.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/widgets/reward_rows.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

class LuckySpinTest : public testing::UiTest {
 protected:
  LuckySpin& Make(int prizes) {
    LuckySpin::prizes = [prizes] {
      std::vector<ClaimableReward> list(static_cast<std::size_t>(prizes));
      // Counts rise by ten, so a label's text tells which prize it shows: index 2 reads "30".
      for (int i = 0; i < prizes; ++i) list[static_cast<std::size_t>(i)].count = 10 * (i + 1);
      return list;
    };
    Object& holder = AddUiChild(*safeArea, "Wheel");
    holder.SetActive(false);
    Object& root = AddUiChild(holder, "SpinRoot");
    Object& slices = AddUiChild(root, "Slices");
    AddUiChild(slices, "Slice").Add<Image>();
    Object& labels = AddUiChild(root, "Prizes");
    Object& label = AddUiChild(labels, "Prize");
    AddUiChild(label, "Row").Add<RewardItem>().countText = AddUiChild(label, "Count").Add<Text>();
    auto& wheel = holder.Add<LuckySpin>();
    wheel.spinRoot = root;
    wheel.sliceParent = slices;
    wheel.prizeParent = labels;
    // The roots must be assigned before this, because the slices and labels are expected right
    // after Make, without a frame in between.
    holder.SetActive(true);
    return wheel;
  }
  void TearDown() override {
    // The hook is static and would otherwise carry this test's prizes into the next one.
    LuckySpin::prizes = nullptr;
    UiTest::TearDown();
  }
};

TEST_F(LuckySpinTest, BuildsOneSlicePerPrizeAroundTheWheel) {
  LuckySpin& wheel = Make(6);
  Object& slices = *wheel.sliceParent;
  ASSERT_EQ(slices.childCount(), 6);
  for (int i = 0; i < 6; ++i) {
    Object& slice = *slices.child(i);
    EXPECT_EQ(slice.name(), std::to_string(i + 1));
    // Each of six slices spans 60 degrees and is turned back by half a slice so that it is centred
    // on its prize. Index 0 gives -30 + 90 = 60 and index 2 gives 90 + 90 = 180; adding 360 keeps
    // fmod's argument positive.
    EXPECT_NEAR(slice.transform().localEulerAngles().z, std::fmod(60.f * (i - 0.5f) + 90 + 360, 360.f),
                1e-3f);
    EXPECT_NEAR(slice.Get<Image>()->fillAmount(), 1 / 6.f, 1e-6f);
  }
  EXPECT_EQ(wheel.prizeParent->child(2)->GetInChildren<Text>()->text(), "30");
}

TEST_F(LuckySpinTest, SpinsWholeTurnsToThePrizeAndTellsItOnce) {
  LuckySpin& wheel = Make(6);
  std::vector<int> done;
  wheel.onSpinComplete.Subscribe([&](int index) { done.push_back(index); });
  wheel.SpinTo(2);
  EXPECT_TRUE(wheel.spinning().Value());
  // 5 to 8 whole turns and a third: 5.33 to 8.33 s at 360 degrees a second.
  Run(5.2);
  EXPECT_TRUE(done.empty());
  Run(3.3);
  // By now 8.5 seconds have passed, more than the longest spin. Comparing the whole list also
  // catches a second notification.
  EXPECT_EQ(done, std::vector<int>{2});
  EXPECT_FALSE(wheel.spinning().Value());
  // Prize 2 stands under the pointer at angle 0.
  const float z = std::fmod(wheel.spinRoot->transform().localEulerAngles().z + 120 + 720, 360.f);
  // An angle just below a full turn is as close as one just above zero: 359.98 counts as 0.02
  // away.
  EXPECT_NEAR(std::min(z, 360 - z), 0, 0.05f);
}

}  // namespace
}  // namespace tarnbury
