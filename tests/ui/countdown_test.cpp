/*
 * Runs the two countdown widgets through simulated time and checks their texts, warning sounds and
 * single finish event.
 */
#include "ui/widgets/countdown.h"

#include <gtest/gtest.h>

#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using CountdownTest = testing::UiTest;

TEST_F(CountdownTest, ClockWarnsOnItsLastTicksAndFinishesOnce) {
  Object& o = AddUiChild(*safeArea, "Clock");
  o.SetActive(false);
  Text& text = o.Add<Text>();
  text.SetColor(kWhite);
  auto& clock = o.Add<CountdownTime>();
  clock.initSeconds = 12;
  clock.warnSound = "tick";
  int finished = 0;
  clock.onFinish.Subscribe([&] { ++finished; });
  o.SetActive(true);
  EXPECT_EQ(text.text(), "00:12");
  // With 9.5 seconds left the clock shows 00:10: remaining time is rounded up.
  Run(2.5);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(text.text(), "00:10");
  Run(1);
  EXPECT_EQ(text.text(), "00:09");
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_EQ(text.color(), clock.warnColor);
  // Reaches 15.5 seconds, well past the end. The ten sounds match the ten texts from 00:09 to
  // 00:00, and the extra time adds neither a sound nor a second finish.
  Run(12);
  EXPECT_EQ(sounds.size(), 10u);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(text.text(), "00:00");
  EXPECT_EQ(text.color(), kWhite);
}

TEST_F(CountdownTest, ClockTextsByTheirSettings) {
  Object& o = AddUiChild(*safeArea, "Clock");
  auto& clock = o.Add<CountdownTime>();
  clock.textFormat = "Ends in {0}";
  EXPECT_EQ(clock.TextOf(75), "Ends in 01:15");
  // 3909 seconds are 1 hour, 5 minutes and 9 seconds; the hours form leaves out the text format.
  EXPECT_EQ(clock.TextOf(3909), "01h05m09");
  clock.showHours = true;
  EXPECT_EQ(clock.TextOf(299), "00h04m59");
  // Takes precedence over showHours and drops whole minutes: 75 leaves 15.
  clock.onlyShowSecond = true;
  EXPECT_EQ(clock.TextOf(75), "Ends in 15");
}

TEST_F(CountdownTest, PoppingNumberCountsDownOnceASecond) {
  Object& o = AddUiChild(*safeArea, "Count");
  o.SetActive(false);
  Text& text = o.Add<Text>();
  auto& countdown = o.Add<Countdown>();
  countdown.count = 3;
  o.SetActive(true);
  int finished = 0;
  countdown.onFinish.Subscribe([&] { ++finished; });
  Frame();
  EXPECT_EQ(text.text(), "3");
  Run(1.05);
  EXPECT_EQ(text.text(), "2");
  EXPECT_NEAR(countdown.progress(), 2 / 3.f, 0.05);
  Run(2.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(o.transform().localScale().x, 1);
}

}  // namespace
}  // namespace tarnbury
