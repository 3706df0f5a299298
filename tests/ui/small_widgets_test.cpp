/*
 * Exercises three small widgets: a text that types itself out, a tap-the-ring game and a box that
 * changes height. Time moves only through the fixture's frames, so each check states how far an
 * effect has come after a given number of seconds. The ring tests share a fixture that builds the
 * two rings and counts hits and misses.
 */
#include "ui/widgets/small_widgets.h"

#include <gtest/gtest.h>

#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using SmallWidgetsTest = testing::UiTest;

TEST_F(SmallWidgetsTest, TypewriterRevealsByCharactersAndEndsOnDemand) {
  Object& o = AddUiChild(*safeArea, "Line");
  Text& text = o.Add<Text>();
  text.SetText("from the template");
  auto& writer = o.Add<TypewriterEffect>();
  // Adding the effect takes over the text already there and blanks the display at once.
  EXPECT_EQ(writer.words(), "from the template");
  EXPECT_EQ(text.text(), "");

  writer.SetNewText("Très bien!");  // ten characters, eleven bytes
  EXPECT_EQ(text.text(), "T");
  Run(1.0);
  // Five characters, which are six bytes; cutting after five bytes would lose the space.
  EXPECT_EQ(text.text(), "Très ");
  EXPECT_TRUE(writer.isActive());
  Run(1.1);
  EXPECT_FALSE(writer.isActive());
  EXPECT_EQ(text.text(), "Très bien!");

  writer.SetNewText("Another line");
  // Too short for twelve characters at the pace seen above, so OnFinish has a remainder to reveal.
  Run(0.3);
  writer.OnFinish();
  EXPECT_EQ(text.text(), "Another line");

  writer.SetNewText("");
  // An empty line is finished at once, with no frame needed.
  EXPECT_FALSE(writer.isActive());
  EXPECT_EQ(text.text(), "");
}

class TapTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Object& o = AddUiChild(*safeArea, "Tap");
    // Inactive while the rings, the counter and the subscriptions are put in place, then switched
    // on as a whole.
    o.SetActive(false);
    Object& outerRing = AddUiChild(o, "Outer");
    RectOf(outerRing).SetSizeDelta({400, 400});
    Object& innerRing = AddUiChild(o, "Inner");
    RectOf(innerRing).SetSizeDelta({200, 200});
    tap = &o.Add<Tap>();
    tap->outer = RectOf(outerRing);
    tap->inner = RectOf(innerRing);
    tap->counter = AddUiChild(o, "Counter").Add<Text>();
    tap->onHit.Subscribe([this] { ++hits; });
    tap->onMiss.Subscribe([this] { ++misses; });
    o.SetActive(true);
  }
  // Sets the scale by hand right after Show, so the tap is judged at an exact size instead of
  // wherever the shrink has got to.
  void TapAtScale(float scale) {
    tap->Show();
    tap->outer->transform().SetLocalScale(Vec3{scale});
    tap->OnTap();
  }
  Tap* tap = nullptr;
  int hits = 0, misses = 0;
};

TEST_F(TapTest, HitsNearTheTargetRingAndMissesAwayFromIt) {
  TapAtScale(0.55f);
  // The outer ring matches the inner one at 200 / 400 = 0.5. A tap at 0.55 is 0.05 off and hits;
  // 0.62 is 0.12 off and misses.
  EXPECT_FLOAT_EQ(tap->hitScale(), 0.5f);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(tap->hits(), 1);
  EXPECT_EQ(tap->counter->text(), "1");
  // A second tap on the same ring counts for nothing.
  tap->OnTap();
  EXPECT_EQ(hits, 1);
  Run(0.6);
  EXPECT_FALSE(tap->outer->object().activeSelf());

  TapAtScale(0.62f);
  EXPECT_EQ(misses, 1);
  // A miss also sets the run of hits back to zero.
  EXPECT_EQ(tap->hits(), 0);

  // A shrink that nobody taps ends as a miss.
  tap->Show();
  Run(tap->scaleTime() + 0.1);
  EXPECT_EQ(misses, 2);
}

TEST_F(SmallWidgetsTest, ExpandingBoxSwitchesAndGlidesBetweenItsHeights) {
  Object& o = AddUiChild(*safeArea, "Box");
  RectOf(o).SetSizeDelta({300, 240});
  auto& box = o.Add<VerticalExpandLayout>();
  box.shrinkHeight = 80;
  Frame();
  // The box takes its height at the start, 240, as the expanded one.
  EXPECT_FLOAT_EQ(box.expandHeight, 240);
  box.Shrink();
  EXPECT_FLOAT_EQ(RectOf(o).rect().height, 80);
  EXPECT_FLOAT_EQ(RectOf(o).rect().width, 300);
  // Any height can be the target, here neither 80 nor 240; 0.6 s outlasts the glide of 0.5 s.
  box.ChangeHeightTo(200, 0.5f);
  Run(0.6);
  EXPECT_NEAR(RectOf(o).rect().height, 200, 0.01);
}

}  // namespace
}  // namespace tarnbury
