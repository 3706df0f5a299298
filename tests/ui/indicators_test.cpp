/*
 * Covers the markers shown over characters: money labels, countdown circles and mood bubbles. The
 * first two tests check pure calculations, while the others step the engine and watch objects
 * being switched on, bound to an owner and switched off again. Circles and bubbles use different
 * time: a circle obeys its own static time scale, and a bubble keeps running while the engine is
 * paused.
 */
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "engine/scene/object.h"
#include "ui/indicators/countdown_circle.h"
#include "ui/indicators/emoticon_controller.h"
#include "ui/indicators/money_indicator.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

TEST(MoneyLabel, SignFromTheAmountAndNumberFromItsAbsoluteValue) {
  EXPECT_EQ(MoneyIndicator::LabelText(1234567), "+1.2M");
  EXPECT_EQ(MoneyIndicator::LabelText(-5000), "-5.0K");
  // Zero counts as a gain and carries neither decimals nor a suffix.
  EXPECT_EQ(MoneyIndicator::LabelText(0), "+0");
}

TEST(WaitingMoods, FewerAsTheYardGrows) {
  // The results fit a straight fall per unit: 0.3 - 5 * 0.05 = 0.05, and six units leave nothing
  // but rounding.
  EXPECT_NEAR(EmoticonContorller::WaitRateFor(0.3f, 0.05f, 5), 0.05f, 1e-6);
  EXPECT_LE(EmoticonContorller::WaitRateFor(0.3f, 0.05f, 6), 1e-6);
}

class Indicators : public testing::CoreTest {
 protected:
  // Clock and engine move by the same step, so code that reads either one sees equal time pass.
  void Frame(double step = kFrame) {
    clock.Advance(step);
    engine.Step(step);
  }
};

TEST_F(Indicators, ACircleFillsOnScaledTimeAndGoesBackToItsPool) {
  Object& template_ = engine.CreateObject("Circle");
  template_.Add<CountdownCircle>();
  template_.SetActive(false);
  Object& poolObject = engine.CreateObject("CountdownCirclePool");
  // The pool wakes only after its entry is filled in, so it starts with the circle's template
  // known.
  poolObject.SetActive(false);
  auto& pool = poolObject.Add<CountdownCirclePool>();
  pool.poolInfo.push_back({CountdownCircle::kPoolName, &template_, 1, false});
  poolObject.SetActive(true);
  Object& salesman = engine.CreateObject("Salesman");

  Ref<CountdownCircle> slot;
  CountdownCircle* circle =
      CountdownCircle::Create(2, &salesman, Vec3{0, 6, 0}, CountdownCircleType::Saleman, &slot);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(slot.get(), circle);
  EXPECT_EQ(CountdownCircleOwners::salesman().size(), 1u);
  circle->Advance(0.5f);
  // 0.5 s of 2 s gives a quarter.
  EXPECT_FLOAT_EQ(circle->fillAmount(), 0.25f);
  CountdownCircle::timeScale = 0;
  circle->Advance(1.0f);
  EXPECT_FLOAT_EQ(circle->fillAmount(), 0.25f);
  // The scale is static, so it is set back to one for this circle's remaining time and for later
  // tests. The stopped second added nothing, so 0.5 + 1.5 = 2 s completes the circle.
  CountdownCircle::timeScale = 1;
  circle->Advance(1.5f);
  EXPECT_FLOAT_EQ(circle->fillAmount(), 1.0f);
  // A finished circle is switched off, not destroyed, which is why it can still be read here.
  EXPECT_FALSE(circle->object().activeSelf());
  EXPECT_TRUE(CountdownCircleOwners::salesman().empty());

  // A circle without time is full at once and goes on its first frame.
  CountdownCircle* instant = CountdownCircle::Create(0, &salesman, Vec3{0}, CountdownCircleType::Hire);
  ASSERT_NE(instant, nullptr);
  // A duration of zero must not end in a division by zero.
  EXPECT_FLOAT_EQ(instant->fillAmount(), 1.0f);
  Frame();
  EXPECT_FALSE(instant->object().activeSelf());
  EXPECT_TRUE(CountdownCircleOwners::hire().empty());
}

TEST_F(Indicators, OneBubblePerFollowerClosingOnUnscaledTime) {
  Object& root = engine.CreateObject("EmoticonContorller");
  Object& bubbleTemplate = engine.CreateObject("Bubble");
  bubbleTemplate.SetParent(&root);
  bubbleTemplate.Add<Emoticon>();
  bubbleTemplate.SetActive(false);
  EmoticonContorller& moods = root.Add<EmoticonContorller>();
  moods.prefab = &bubbleTemplate;
  moods.animGroups = {{{"happy"}}, {{"pleased", "angry"}}};
  Object& customer = engine.CreateObject("Customer");
  Frame();

  Emoticon* first = moods.ShowEmoticon(&customer, 1, 0, 2);
  ASSERT_NE(first, nullptr);
  Object& firstObject = first->object();
  Emoticon* second = moods.ShowEmoticon(&customer, 1, 1, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(moods.BoundTo(&customer), second);
  EXPECT_EQ(second->state(), "angry");
  // The second bubble may reuse the first one's object, and then that object is rightly still
  // active.
  if (&second->object() != &firstObject) {
    EXPECT_FALSE(firstObject.activeSelf());
  }
  EXPECT_EQ(moods.boundCount(), 1);
  // There is no group 7, so an index out of range yields no bubble.
  EXPECT_EQ(moods.ShowEmoticon(&customer, 7, 0, 2), nullptr);

  // Paused game: the bubble pops in and closes all the same.
  engine.SetTimeScale(0);
  // 30 frames make one second, halfway through the bubble's two, when its opening animation is
  // over.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(second->scale(), 1.0f, 0.05f);
  // 45 more frames bring the total to 2.5 s: two seconds on show and half a second for the closing
  // animation.
  for (int i = 0; i < 45; ++i) Frame();
  EXPECT_EQ(moods.BoundTo(&customer), nullptr);
  EXPECT_FALSE(second->object().activeSelf());

  // A follower switched off loses its bubble in the same frame, without the closing animation.
  Emoticon* third = moods.ShowEmoticon(&customer, 0, 0, 10);
  ASSERT_NE(third, nullptr);
  customer.SetActive(false);
  Frame();
  EXPECT_EQ(moods.BoundTo(&customer), nullptr);
  EXPECT_FALSE(third->object().activeSelf());
  EXPECT_FALSE(third->closing());
}

}  // namespace
}  // namespace tarnbury
