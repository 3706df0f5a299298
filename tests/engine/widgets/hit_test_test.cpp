/*
 * Checks which object a screen point hits, who then receives the pointer events, and which
 * controls and texts the event system lists. HitAt answers with the topmost object that accepts
 * the point, after sibling order, canvas order, groups, masks, picture alpha and rotation have had
 * their say. Panels overlap around the centre (540, 960), so a point is picked by its offset from
 * there against each panel's half size. Setting changes show in the next query without stepping a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/widgets/mask.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using testing::UiTest;

// Counts the pointer events it receives.
struct Tally : Component,
               PointerDownHandler,
               PointerClickHandler,
               DragHandler,
               BeginDragHandler,
               EndDragHandler {
  int downs = 0, clicks = 0, drags = 0;
  void OnPointerDown(PointerEvent&) override { ++downs; }
  void OnPointerClick(PointerEvent&) override { ++clicks; }
  void OnBeginDrag(PointerEvent&) override {}
  void OnDrag(PointerEvent&) override { ++drags; }
  void OnEndDrag(PointerEvent&) override {}
};

class HitTests : public UiTest {};

TEST_F(HitTests, LaterSiblingsAreOnTopAndFiltersLetPointsThrough) {
  Object& back = Panel(root(), "Back", {0, 0}, {400, 400});
  Object& front = Panel(root(), "Front", {0, 0}, {200, 200});
  const Vec2 center{540, 960};
  EXPECT_EQ(HitAt(center), &front);
  // Front reaches 100 from the centre and Back 200, so 150 finds only Back and 250 finds neither.
  EXPECT_EQ(HitAt(center + Vec2{150, 0}), &back);
  EXPECT_EQ(HitAt(center + Vec2{250, 0}), nullptr);

  // Index 0 puts Front ahead of Back, which leaves Back last and so on top.
  front.SetSiblingIndex(0);
  EXPECT_EQ(HitAt(center), &back);
  front.SetSiblingIndex(1);

  front.Get<Image>()->raycastTarget = false;
  EXPECT_EQ(HitAt(center), &back);
  front.Get<Image>()->raycastTarget = true;

  // A group that does not block takes its whole subtree out of hit tests; an invisible one still blocks.
  auto& group = front.Add<CanvasGroup>();
  group.SetAlpha(0);
  EXPECT_EQ(HitAt(center), &front);
  group.blocksRaycasts = false;
  EXPECT_EQ(HitAt(center), &back);
  // Ignoring parent groups does not lift the group's own refusal to block, so the point still
  // falls through to Back.
  group.ignoreParentGroups = true;
  EXPECT_EQ(HitAt(center), &back);
}

TEST_F(HitTests, MasksClipHitsOfTheirSubtree) {
  for (bool stencil : {false, true}) {
    Object& window = Panel(root(), stencil ? "Stencil" : "Clip", {0, 0}, {200, 200});
    if (stencil) {
      window.Add<Mask>();
    } else {
      window.Add<RectMask2D>();
    }
    Object& wide = Panel(window, "Wide", {0, 0}, {800, 100});
    EXPECT_EQ(HitAt({540, 960}), &wide);
    // Wide reaches 400 to the right, but the window only 100, so a point at 300 is on the child
    // and outside the mask.
    EXPECT_EQ(HitAt({540 + 300, 960}), nullptr) << (stencil ? "stencil" : "clip");
    // Both windows share one place, so the first is switched off to keep it out of the second
    // pass.
    window.SetActive(false);
  }
}

TEST_F(HitTests, AlphaFilterHonouredByDirectHitsAndByMasks) {
  // A 2 x 2 picture: only its top-left quarter is opaque.
  auto alpha = std::make_shared<AlphaMap>(AlphaMap{2, 2, {255, 0, 0, 0}});
  auto sprite = std::make_shared<Sprite>(Sprite{.size = {2, 2}, .alpha = alpha});
  Object& round = Panel(root(), "Round", {0, 0}, {200, 200});
  auto& image = *round.Get<Image>();
  image.SetSprite(sprite);
  image.alphaHitThreshold = 0.5f;
  // With y growing upwards, this is the middle of the opaque top-left quarter; the next point lies
  // in the clear lower right, whose alpha of 0 is under the threshold.
  EXPECT_EQ(HitAt({540 - 50, 960 + 50}), &round);
  EXPECT_EQ(HitAt({540 + 50, 960 - 50}), nullptr);
  // The same shape as a mask lets its child be hit only where the picture is opaque.
  round.Add<Mask>();
  Object& child = Panel(round, "Child", {0, 0}, {200, 200});
  EXPECT_EQ(HitAt({540 - 50, 960 + 50}), &child);
  EXPECT_EQ(HitAt({540 + 50, 960 - 50}), nullptr);
  image.alphaHitThreshold = 0;
  // A threshold of 0 lets clear pixels pass too, so the mask admits its whole rectangle.
  EXPECT_EQ(HitAt({540 + 50, 960 - 50}), &child);
}

TEST_F(HitTests, ACardTurnedAQuarterAboutYIsNotHitAndHalfwayIsNarrower) {
  Object& card = Panel(root(), "Card", {0, 0}, {200, 200});
  card.transform().SetLocalEulerAngles({0, 60, 0});
  // cos 60 halves its width on screen.
  EXPECT_EQ(HitAt({540 + 40, 960}), &card);
  // The half width of 100 shrinks to 50, so 40 is on the card and 60 is beside it.
  EXPECT_EQ(HitAt({540 + 60, 960}), nullptr);
  card.transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(HitAt({540, 960}), nullptr);
  EXPECT_EQ(HitAt({540 + 1, 960}), nullptr);
  // A mirrored card is hit on its whole face.
  card.transform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(HitAt({540 + 90, 960}), &card);
}

TEST_F(HitTests, HigherSortOrderCanvasesComeFirst) {
  Object& low = Panel(root(), "Low", {0, 0}, {100, 100});
  Canvas& top = MakeCanvas(engine.CreateObject("Popup"));
  Object& high = Panel(top.object(), "High", {0, 0}, {100, 100});
  // Before this test sets a sort order, the canvas made later is in front; raising the first one
  // to 10 reverses that.
  EXPECT_EQ(HitAt({540, 960}), &high);
  canvas->SetSortOrder(10);
  EXPECT_EQ(HitAt({540, 960}), &low);
  // Only the interface layer keeps taps from the lot.
  EXPECT_TRUE(events.BlocksPoint({540, 960}));
  low.SetLayer(0);
  EXPECT_FALSE(events.BlocksPoint({540, 960}));
  EXPECT_FALSE(events.BlocksPoint({10, 10}));
}

TEST_F(HitTests, EventsGoToEveryHandlerOnTheObjectOrBubbleToTheNearestAncestorWithOne) {
  Object& outer = Panel(root(), "Outer", {0, 0}, {400, 400});
  auto& outerTally = outer.Add<Tally>();
  Object& middle = Panel(outer, "Middle", {0, 0}, {300, 300});
  auto& first = middle.Add<Tally>();
  auto& second = middle.Add<Tally>();
  // Leaf has no handler but is what the centre hits, so the events climb to Middle. Both tallies
  // there count them, and Outer, further up, sees nothing.
  Panel(middle, "Leaf", {0, 0}, {100, 100});
  events.PointerDown(0, {540, 960});
  events.PointerUp(0, {540, 960});
  EXPECT_EQ(first.downs, 1);
  EXPECT_EQ(second.downs, 1);
  EXPECT_EQ(first.clicks, 1);
  EXPECT_EQ(outerTally.downs, 0);
  // A press on the outer ring reaches the outer handler alone.
  events.PointerDown(0, {540 + 180, 960});
  events.PointerUp(0, {540 + 180, 960});
  EXPECT_EQ(outerTally.clicks, 1);
  EXPECT_EQ(first.clicks, 1);
  // Releasing elsewhere does not click.
  events.PointerDown(0, {540, 960});
  events.PointerUp(0, {540 + 180, 960});
  // The press belonged to Middle and the release landed on Outer, so Middle's count stays at 1.
  EXPECT_EQ(first.clicks, 1);
}

TEST_F(HitTests, DriverQueriesListReachableButtonsAndShownTexts) {
  Object& open = Panel(root(), "Open", {0, 200}, {300, 120});
  open.Add<Button>();
  Object& label = AddUiChild(open, "Label");
  RectOf(label).Stretch();
  label.Add<Text>().SetText("Open");
  Object& covered = Panel(root(), "Covered", {0, -200}, {300, 120});
  covered.Add<Button>().SetInteractable(false);
  Panel(root(), "Cover", {0, -200}, {400, 200});
  Object& off = Panel(root(), "Off", {0, 0}, {300, 120});
  off.Add<Button>().SetInteractable(false);
  off.Add<CanvasGroup>().SetAlpha(0);

  auto controls = events.ReachableControls();
  // Covered is missing because Cover lies over all of it. Off is listed although its group has
  // alpha 0, since an invisible group still takes hits; it only reports itself disabled.
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0].path, "Canvas/Open");
  // The button has no text of its own; this comes from its Label child.
  EXPECT_EQ(controls[0].text, "Open");
  EXPECT_TRUE(controls[0].enabled);
  // Window pixels from the top left.
  EXPECT_NEAR(controls[0].center.x, 540, 0.01f);
  // Open's centre is at y 1160 counted from the bottom, which is 1920 - 1160 = 760 counted from
  // the top.
  EXPECT_NEAR(controls[0].center.y, 960 - 200, 0.01f);
  EXPECT_EQ(controls[1].path, "Canvas/Off");
  EXPECT_FALSE(controls[1].enabled);

  auto texts = events.ShownTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].path, "Canvas/Open/Label");
  EXPECT_FALSE(texts[0].overflow);
  // A clear colour is enough to drop a text from the list, with its object still active.
  label.Get<Text>()->SetColor(kClear);
  EXPECT_TRUE(events.ShownTexts().empty());
}

}  // namespace
}  // namespace tarnbury
