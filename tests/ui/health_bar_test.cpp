/*
 * Follows a health bar made of two images through damage, healing, death and its text. The hp
 * value changes at once, while the images glide there in two steps: front then back for damage,
 * back then front for a heal. Tests therefore check hp right after a call, one bar shortly after,
 * and both bars with the idle state after a long run.
 */
#include "ui/widgets/health_bar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/widgets/image_widgets.h"
#include "ui/widgets/number_text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

class HealthBarTest : public testing::UiTest {
 protected:
  // Builds the bar with its parts and points the fixture's members at them. A second call in the
  // same test redirects those members to the newer bar.
  HealthBar& Make(HealthBar::HPDisplayType display = HealthBar::HPDisplayType::HPOnly,
                  std::string format = "{0:F0}") {
    Object& root = AddUiChild(*safeArea, "Health");
    // Kept inactive until every field is set, so the bar starts up with its images, text and
    // format in place.
    root.SetActive(false);
    back = &AddUiChild(root, "Back").Add<ProgressImage>();
    front = &AddUiChild(root, "Front").Add<ProgressImage>();
    Object& label = AddUiChild(root, "Text");
    label.Add<Text>();
    text = &label.Add<FloatText>();
    auto& bar = root.Add<HealthBar>();
    bar.primaryBar = *front;
    bar.secondaryBar = *back;
    bar.healthText = *text;
    bar.hpDisplayType = display;
    bar.hpTextFormat = std::move(format);
    root.SetActive(true);
    return bar;
  }
  std::string Shown() const { return text->object().Get<Text>()->text(); }

  ProgressImage* front = nullptr;
  ProgressImage* back = nullptr;
  FloatText* text = nullptr;
};

TEST_F(HealthBarTest, AHurtDropsTheFrontBarFirstAndTheBackBarFollowsInTheHurtColour) {
  HealthBar& bar = Make();
  EXPECT_EQ(bar.hp(), 100);
  EXPECT_FLOAT_EQ(front->value(), 1);
  bar.Hurt(-40);  // the damage's size counts, not its sign
  EXPECT_EQ(bar.hp(), 60);
  EXPECT_EQ(bar.state(), HealthBar::State::Hurt);
  EXPECT_EQ(back->color(), bar.hurtColor);
  Run(0.1);
  EXPECT_LT(front->value(), 1);
  EXPECT_FLOAT_EQ(back->value(), 1) << "the back bar waits for the front one";
  Run(3);
  EXPECT_FLOAT_EQ(front->value(), 0.6f);
  EXPECT_FLOAT_EQ(back->value(), 0.6f);
  EXPECT_EQ(bar.state(), HealthBar::State::Idle);
  // 100 - 40 = 60, or 0.6 of the bar.
  EXPECT_EQ(Shown(), "60");
}

TEST_F(HealthBarTest, AHealRaisesTheBackBarFirstAndReachingTheTopIsTold) {
  HealthBar& bar = Make();
  int full = 0;
  bar.onFull.Subscribe([&] { ++full; });
  bar.SetHP(90, 100);
  bar.Heal(30);
  // 90 + 30 is cut to the maximum of 100. The full event fires within the call, before any frame.
  EXPECT_EQ(bar.hp(), 100);
  EXPECT_EQ(full, 1);
  EXPECT_EQ(back->color(), bar.healColor);
  Run(0.1);
  EXPECT_GT(back->value(), 0.9f);
  EXPECT_FLOAT_EQ(front->value(), 0.9f) << "the front bar waits for the back one";
  Run(3);
  EXPECT_FLOAT_EQ(front->value(), 1);
  EXPECT_EQ(bar.state(), HealthBar::State::Idle);
  bar.Heal(10);
  EXPECT_EQ(full, 1) << "a full bar takes no heal";
}

TEST_F(HealthBarTest, TheLastHitEmptiesItOnceAndNothingMovesADeadBar) {
  HealthBar& bar = Make();
  int dead = 0;
  bar.onDead.Subscribe([&] { ++dead; });
  bar.Hurt(30);
  // 30 + 70 takes exactly the 100 there is, so this hit brings the bar to zero and tells of death.
  bar.Hurt(70);
  EXPECT_EQ(bar.hp(), 0);
  EXPECT_TRUE(bar.dead());
  bar.Hurt(10);
  // A dead bar ignores healing as well; neither call below zero hp may raise a second event.
  bar.Heal(10);
  EXPECT_EQ(dead, 1);
  EXPECT_EQ(bar.hp(), 0);
  Run(3);
  EXPECT_FLOAT_EQ(back->value(), 0);
  EXPECT_EQ(bar.state(), HealthBar::State::Idle);
}

TEST_F(HealthBarTest, AHealDuringAHurtStartsFromTheNewValueAndOnlyTheLatestChainRuns) {
  HealthBar& bar = Make();
  bar.Hurt(50);
  Run(0.1);
  bar.Heal(20);
  // The hurt's glide is ended by a jump to where hp stands now; with nothing left to glide the heal is over
  // at once instead of waiting for an arrival that never comes.
  EXPECT_FLOAT_EQ(front->value(), 0.7f);
  EXPECT_FLOAT_EQ(back->value(), 0.7f);
  EXPECT_EQ(bar.state(), HealthBar::State::Idle);
  // The hurt's chain is gone: nothing moves the bars afterwards.
  Run(3);
  EXPECT_FLOAT_EQ(front->value(), 0.7f);
  EXPECT_FLOAT_EQ(back->value(), 0.7f);
}

TEST_F(HealthBarTest, TheTextShowsHpAndMaximumOrTheFractionAndAZeroMaximumGivesNoNaN) {
  HealthBar& withMax = Make(HealthBar::HPDisplayType::HPwithMaxHP, "{0:F0}/{1:F0}");
  withMax.SetHP(50, 100);
  EXPECT_EQ(Shown(), "50/100");
  withMax.Hurt(25);
  Run(3);
  EXPECT_EQ(Shown(), "25/100");
  withMax.SetMaxHP(0);
  // A plain division by the zero maximum could give NaN here. This must be read before the next
  // Make() call moves the front pointer to another bar.
  EXPECT_FALSE(std::isnan(front->value()));
  EXPECT_EQ(front->value(), 0);

  HealthBar& percent = Make(HealthBar::HPDisplayType::HPPercent, "{0:F2}");
  percent.SetHP(30, 120);
  // The percent mode passes the bare fraction, 30 / 120 = 0.25, not a number out of 100.
  EXPECT_EQ(Shown(), "0.25");
}

}  // namespace
}  // namespace tarnbury
