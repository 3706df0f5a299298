#include <gtest/gtest.h>

#include "engine/widgets/mask.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/scrollbar.h"
#include "engine/widgets/selectable.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using testing::kFrame;
using testing::UiTest;

// A 400-square view at the window's centre over a list 1200 tall, with a button near its top.
class ScrollViews : public UiTest {
 protected:
  ScrollViews() {
    Object& view = Panel(root(), "View", {0, 0}, {400, 400});
    view.Add<RectMask2D>();
    scroll = &view.Add<ScrollRect>();
    Object& list = AddUiChild(view, "List");
    RectOf(list).SetAnchors({0, 1}, {1, 1});
    RectOf(list).SetPivot({0.5f, 1});
    RectOf(list).SetSizeDelta({0, 1200});
    scroll->content = RectOf(list);
    Object& buy = Panel(list, "Buy", {0, 0}, {200, 100});
    RectOf(buy).Place({0.5f, 1}, {0, -100}, {200, 100});
    button = &buy.Add<Button>();
    button->onClick.Subscribe([this] { ++clicks; });
    engine.Step(kFrame);
  }

  float listY() { return scroll->content->anchoredPosition().y; }
  // Presses at `from`, moves in even steps a frame apart, and lets go.
  void Drag(Vec2 from, Vec2 to, int frames = 5) {
    events.PointerDown(0, from);
    for (int i = 1; i <= frames; ++i) {
      events.PointerMove(0, from + (to - from) * (static_cast<float>(i) / frames));
      engine.Step(kFrame);
    }
    events.PointerUp(0, to);
  }

  ScrollRect* scroll = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  const Vec2 buttonCenter{540, 960 + 200 - 100};
};

TEST_F(ScrollViews, ATapClicksButADragThatStartsOnTheButtonScrollsInstead) {
  events.PointerDown(0, buttonCenter);
  events.PointerMove(0, buttonCenter + Vec2{0, 4});
  events.PointerUp(0, buttonCenter + Vec2{0, 4});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(listY(), 0);

  scroll->inertia = false;
  Drag(buttonCenter, buttonCenter + Vec2{0, 200});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(listY(), 200, 0.01f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 200.f / 800, 1e-4f);
  // Scrolled out of the view, the button is no longer reachable.
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(listY(), 800, 0.01f);
  engine.Step(kFrame);
  EXPECT_TRUE(events.ReachableControls().empty());
}

TEST_F(ScrollViews, AFlickGlidesOnSlowingDownAndStops) {
  Drag({540, 900}, {540, 1000}, 3);
  const float released = listY();
  float speed = scroll->velocity().y;
  ASSERT_GT(speed, 100);
  for (int frame = 0; frame < 10; ++frame) {
    engine.Step(kFrame);
    EXPECT_LT(scroll->velocity().y, speed);
    speed = scroll->velocity().y;
  }
  EXPECT_GT(listY(), released);
  for (int frame = 0; frame < 300; ++frame) engine.Step(kFrame);
  EXPECT_EQ(scroll->velocity(), Vec2(0));
  const float rest = listY();
  engine.Step(kFrame);
  EXPECT_EQ(listY(), rest);
  EXPECT_LE(rest, 800);
}

TEST_F(ScrollViews, PullingPastTheEndShowsLessAndSpringsBack) {
  Drag({540, 1000}, {540, 800});
  // Pulled 200 past the top, it shows a damped share of that.
  EXPECT_LT(listY(), -10);
  EXPECT_GT(listY(), -200);
  for (int frame = 0; frame < 30; ++frame) engine.Step(kFrame);
  EXPECT_NEAR(listY(), 0, 0.5f);

  scroll->movementType = ScrollRect::Movement::Clamped;
  Drag({540, 1000}, {540, 800});
  EXPECT_NEAR(listY(), 0, 0.01f);
  // The wheel scrolls too, and clamped movement stops at the far end.
  events.Scroll({540, 960}, {0, -100});
  EXPECT_NEAR(listY(), 800, 0.01f);
}

TEST_F(ScrollViews, AScrollbarFollowsTheContentAndMovesIt) {
  Object& track = Panel(root(), "Track", {220, 0}, {20, 400});
  Object& handle = AddUiChild(track, "Handle");
  RectOf(handle).Stretch();
  auto& bar = track.Add<Scrollbar>();
  bar.handleRect = RectOf(handle);
  scroll->verticalScrollbar = bar;
  scroll->inertia = false;
  engine.Step(kFrame);
  EXPECT_NEAR(bar.size(), 400.f / 1200, 1e-4f);
  EXPECT_NEAR(bar.value(), 1, 1e-4f);
  Drag({540, 900}, {540, 1100});
  EXPECT_NEAR(bar.value(), 0.75f, 1e-4f);
  EXPECT_NEAR(RectOf(handle).ScreenRect().max().y, 960 + 200 - 0.25f * (400 - 400.f / 3), 0.01f);
  // Pressing the bottom of the track brings the end of the list into view.
  events.PointerDown(0, {540 + 220, 960 - 199});
  events.PointerUp(0, {540 + 220, 960 - 199});
  EXPECT_NEAR(listY(), 800, 0.01f);
}

}  // namespace
}  // namespace tarnbury
