/*
 * Drives the guide canvas as a player would meet it: buttons are laid out, a set of highlights or
 * a named hint is shown, and raycasts or taps tell what can still be reached. Layout and animation
 * need frames, so the tests step between a change and its check. The canvas is a shared instance,
 * which is why a second Show within one test follows a Clear.
 */
#include "tutorial/guide_canvas.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_events.h"
#include "tutorial/guide_hints.h"
#include "ui/panels/panel.h"
#include "ui/ui_fixture.h"

namespace tarnbury {
namespace {

// Kept outside the fixture because the dialog component has no link to the test. SetUp sets it
// back to zero.
int passes = 0;

// Stands in for a dialog's own reaction, so that passing on is counted and the tutorial does not
// move.
class CountingDialog : public DialogHint {
 public:
  void HaveClickDialog() override { ++passes; }
};

// A dialog of the game's own shape whose text is 50 characters: "[NoDefine]" and a 40-letter key.
constexpr const char* kFortyLetters = "abcdefghijabcdefghijabcdefghijabcdefghij";

class GuideCanvasTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    passes = 0;
    canvas = GuideCanvas::instance();
    ASSERT_NE(canvas, nullptr);
  }
  Button& MakeButton(std::string name, Vec2 centre, Vec2 size = {200, 100}) {
    Object& object = AddUiChild(*safeArea, std::move(name));
    RectOf(object).Place({0, 0}, centre, size);
    object.Add<Image>();
    return object.Add<Button>();
  }
  Object* Hit(Vec2 point) { return engine.Service<UiEvents>().Raycast(point); }
  void Tap(Vec2 point) {
    engine.Service<UiEvents>().PointerDown(0, point);
    engine.Service<UiEvents>().PointerUp(0, point);
  }
  // The dialog now shown under the canvas's hints.
  HintDialogAnim* ShownDialog() {
    Object& hints = canvas->hints();
    // The last child is the newest hint. The result is null when there is no hint or when the hint
    // is not a dialog.
    return hints.childCount() ? hints.child(hints.childCount() - 1)->Get<HintDialogAnim>() : nullptr;
  }

  GuideCanvas* canvas = nullptr;
};

TEST_F(GuideCanvasTest, OnlyTapsInsideAHighlightReachWhatLiesBelow) {
  Button& a = MakeButton("A", {300, 500});
  Button& b = MakeButton("B", {800, 500});
  Button& c = MakeButton("C", {540, 1500});
  Frame();
  canvas->Show({&a.object(), &b.object()}, "");
  Frame();
  EXPECT_TRUE(GuideCanvas::guiding());
  EXPECT_EQ(Hit({300, 500}), &a.object());
  // The buttons are 100 high and centred at y 500, so they span 450 to 550: 540 is inside, 580 is
  // 30 beyond the edge.
  EXPECT_EQ(Hit({800, 540}), &b.object()) << "either highlight lets the tap through";
  EXPECT_NE(Hit({540, 1500}), &c.object());
  EXPECT_NE(Hit({300, 580}), &a.object()) << "just outside the button is masked";
  int clicks = 0;
  c.onClick.Subscribe([&] { ++clicks; });
  Tap({540, 1500});
  EXPECT_EQ(clicks, 0);

  ASSERT_EQ(GuideCanvas::ShownHighlightRects().size(), 2u);
  const Rect first = GuideCanvas::ShownHighlightRects()[0];
  EXPECT_NEAR(first.center().x, 300, 1);
  EXPECT_NEAR(first.width, 200, 1);

  canvas->Hide();
  canvas->Clear();
  Frame();
  EXPECT_FALSE(GuideCanvas::guiding());
  EXPECT_EQ(Hit({540, 1500}), &c.object());
  EXPECT_TRUE(GuideCanvas::ShownHighlightRects().empty());
}

TEST_F(GuideCanvasTest, AHighlightClosesInOnItsTargetAndFollowsIt) {
  Button& a = MakeButton("A", {300, 500});
  Frame();
  canvas->Show({&a.object()}, "");
  Frame();
  GuideHighlight& frame = *canvas->highlights.at(0);
  EXPECT_GT(RectOf(frame.object()).rect().width, 1000) << "it starts beyond the screen";
  Run(0.2);
  EXPECT_LT(RectOf(frame.object()).rect().width, 400);
  ASSERT_TRUE(frame.mask);
  EXPECT_FALSE(frame.mask->enabled()) << "the flash goes once the frame has closed in";
  RectOf(a.object()).SetAnchoredPosition({600, 900});
  Run(0.2);
  EXPECT_NEAR(GuideCanvas::ShownHighlightRects()[0].center().x, 600, 1);
  EXPECT_EQ(Hit({600, 900}), &a.object());
}

TEST_F(GuideCanvasTest, AHintClosesTheSettingsAndEachShowKeepsOnlyItsOwnHint) {
  ASSERT_NE(Panel::Open("SettingPanel"), nullptr);
  Frame();
  canvas->Show({}, "BuyCarGuideStepBornDialogHint");
  // Holds when the settings are gone and also while they are still closing, since no frame has run
  // since the hint was shown.
  EXPECT_FALSE(Panel::IsOpened("SettingPanel") && !Panel::top()->closing());
  Frame();
  canvas->Clear();
  canvas->Show({}, "BuyCarGuideStepBoughtDialogHint");
  Frame();
  ASSERT_EQ(canvas->hints().childCount(), 1);
  EXPECT_EQ(canvas->hints().child(0)->name(), "BuyCarGuideStepBoughtDialogHint");
}

TEST_F(GuideCanvasTest, ADialogIgnoresTapsWhileSlidingInThenCompletesItsTextThenPasses) {
  canvas->Show({}, "BuyCarGuideStepBornDialogHint");
  Frame();
  HintDialogAnim* dialog = ShownDialog();
  ASSERT_NE(dialog, nullptr);
  // The old reaction is removed at once and the dialog pointed at the counting one; otherwise the
  // tap would run the game's own step.
  DestroyImmediate(*dialog->dialogHint);
  dialog->dialogHint = dialog->object().Add<CountingDialog>();

  dialog->OnClickedFullScreen();
  EXPECT_FALSE(dialog->typeStarted);
  EXPECT_EQ(passes, 0);
  // Long enough for the slide to end and typing to begin, but too short for the text to finish, so
  // the next tap completes it.
  Run(0.55);
  ASSERT_TRUE(dialog->typeStarted);
  EXPECT_FALSE(dialog->typeFinish);
  // The whole screen is the dialog's button.
  Tap({540, 1700});
  EXPECT_TRUE(dialog->typeFinish);
  EXPECT_EQ(dialog->dialogText->text(), dialog->fullText);
  EXPECT_EQ(passes, 0);
  Tap({100, 100});
  EXPECT_EQ(passes, 1);
}

TEST_F(GuideCanvasTest, TypingTakesTheTextsLengthTimesTheIntervalAtAnyFrameRateOrTimeScale) {
  for (const double frame : {1.0 / 60, 1.0 / 7}) {
    SCOPED_TRACE(frame);
    canvas->Clear();
    canvas->Show({}, "BuyCarGuideStepBornDialogHint");
    Frame();
    HintDialogAnim* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog starts afresh when switched on again, so the new key and the skipped slide have
    // to be set while it is off.
    dialog->object().SetActive(false);
    dialog->localizedKey = kFortyLetters;
    dialog->skipAnimAndGoStraitToTypeText = true;
    dialog->object().SetActive(true);
    ASSERT_EQ(dialog->fullText.size(), 50u);
    EXPECT_TRUE(dialog->npcNameText->object().activeSelf());
    // Typing must ignore the time scale. If it followed it, one second would become four and the
    // loop would give up at three.
    engine.SetTimeScale(0.25);
    double typed = 0;
    while (!dialog->typeFinish && typed < 3) {
      clock.Advance(frame);
      engine.Step(frame);
      typed += frame;
    }
    engine.SetTimeScale(1);
    // Fifty characters in one second is 0.02 s each. The tolerance allows one frame and about one
    // character: at 7 frames a second, 0.143 + 0.021 = 0.164 s.
    EXPECT_NEAR(typed, 1.0, frame + 0.021);
  }
}

TEST_F(GuideCanvasTest, APointerShowsItsMarkerOverTheTargetAfterItsDelay) {
  Button& a = MakeButton("Target", {700, 400});
  Frame();
  canvas->Show({&a.object()}, "BuyCarGuideStepDiscountHint");
  Frame();
  GuideUiTargetHint* pointer = canvas->hints().child(0)->Get<GuideUiTargetHint>();
  ASSERT_NE(pointer, nullptr);
  Object& marker = *pointer->put;
  // The marker exists from the start but stays hidden until the delay has passed, so it is checked
  // on both sides of the wait.
  EXPECT_FALSE(marker.activeSelf());
  Run(0.4);
  EXPECT_TRUE(marker.activeSelf());
  const Rect at = RectOf(marker).ScreenRect();
  EXPECT_NEAR(at.center().x, 700, 2);
  EXPECT_NEAR(at.center().y, 400, 2);
}

}  // namespace
}  // namespace tarnbury
