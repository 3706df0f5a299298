/*
 * Exercises small scene and interface behaviours one at a time, from ring positions and copied
 * transforms to safe areas, marquee lamps and forces given as text. Most of the work is in
 * comparing results after stepped frames, since several behaviours must hold their result over
 * repeated updates or a forced layout pass. Others are called directly, with the expected numbers
 * worked out in the test.
 */
#include "ui/behaviours/behaviours.h"

#include <gtest/gtest.h>

#include "engine/physics/body_2d.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "ui/widgets/lucky_spin.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using Behaviours = testing::UiTest;

TEST_F(Behaviours, CircleFormerFillsRingsOutwardsAndAnEmptyInnerRingGivesTheCentre) {
  CircleFormer former;
  struct Case {
    int index;
    Vec3 offset;
  };
  // Ring one has radius 1 and six places, 60 degrees apart from the x axis, so index 5 sits at 300
  // degrees. Index 6 opens ring two at radius 2, where index 7 is at 30 degrees: twelve places.
  // Index 18, after 6 + 12, opens ring three at radius 3.
  const Case cases[] = {{0, {1, 0, 0}}, {1, {0.5f, 0.866f, 0}}, {5, {0.5f, -0.866f, 0}},
                        {6, {2, 0, 0}}, {7, {1.732f, 1, 0}},    {18, {3, 0, 0}}};
  for (const Case& c : cases) {
    const Vec3 at = former.GetPosition(c.index, Vec3{0});
    EXPECT_NEAR(at.x, c.offset.x, 1e-3f) << c.index;
    EXPECT_NEAR(at.y, c.offset.y, 1e-3f) << c.index;
  }
  // On this plane the second coordinate of the offset goes to z: index 1 gives z = 0.866.
  former.xzPlane = true;
  EXPECT_NEAR(former.GetPosition(1, Vec3{0}).z, 0.866f, 1e-3f);
  // Without places in the inner ring there is no angle to divide the circle by, so any centre
  // passed in comes back unchanged, here for index 4.
  former.innermostCount = 0;
  EXPECT_EQ(former.GetPosition(4, {1, 2, 3}), (Vec3{1, 2, 3}));
}

TEST_F(Behaviours, SyncedScaleSettlesOnTheSourcesWorldScale) {
  Object& source = engine.CreateObject("Source");
  source.transform().SetLocalScale({2, 3, 1});
  Object& parent = engine.CreateObject("Parent");
  // The uneven parent scale tells world from local scale: the copy needs a local scale of 2 / 4 =
  // 0.5 and 3 / 0.5 = 6. Copying the source's local values would give a world scale of 8 and 1.5.
  parent.transform().SetLocalScale({4, 0.5f, 1});
  Object& copy = parent.AddChild("Copy");
  auto& sync = copy.Add<SyncTransform>();
  sync.source = source;
  sync.syncScale = true;
  sync.syncAlways = true;
  // Repeated frames show that the correction does not build on its own last result.
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_NEAR(copy.transform().lossyScale().x, 2, 1e-5f);
    EXPECT_NEAR(copy.transform().lossyScale().y, 3, 1e-5f);
  }
}

TEST_F(Behaviours, ListRowsAndSyncedPlacesOfTheInterfaceOutlastItsLayout) {
  Object& list = AddUiChild(*safeArea, "List");
  auto& rows = list.Add<ListVertical>();
  rows.itemHeight = -100;
  for (int i = 0; i < 3; ++i) AddUiChild(list, "Row" + std::to_string(i));
  Object& source = AddUiChild(*safeArea, "Source");
  RectOf(source).SetAnchoredPosition({120, -40});
  Object& copy = AddUiChild(*safeArea, "Copy");
  auto& sync = copy.Add<SyncTransform>();
  sync.source = source;
  sync.syncAlways = true;
  sync.syncPosition = true;
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    // Whatever changed meanwhile, the next layout pass places every object from its anchors again.
    Canvas& canvas = *RectOf(list).canvas();
    canvas.MarkLayoutDirty();
    canvas.EnsureLayout();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(list.child(i)->transform().localPosition(), rows.GetPositionAt(i)) << i;
    // The copy follows from the frame after the source's first layout.
    if (frame > 0) {
      EXPECT_NEAR(glm::distance(copy.transform().position(), source.transform().position()), 0, 1e-3f);
    }
  }
}

TEST_F(Behaviours, TheSafeAreaAdapterFitsTallDevicesOnly) {
  Object& screen = AddUiChild(*safeArea, "Screen");
  RectOf(screen).Stretch();
  Object& inner = AddUiChild(screen, "Inner");
  Object& topBar = AddUiChild(screen, "Top");
  auto& adapter = screen.Add<UIAdapter>();
  adapter.self = RectOf(screen);
  adapter.safeArea = RectOf(inner);
  adapter.top = topBar.Add<Image>();
  struct Case {
    UIAdapter::Platform platform;
    Vec2 size;
    Vec2 safeMin, safeMax;
    float topFrom;
  };
  // On the tall iPhone the inner area spans 2% to 96% of the height, or 46.8 to 2246.4 of 2340,
  // and the top bar begins where it ends. The shorter iPhone and the tall desktop screen keep the
  // full height.
  const Case cases[] = {
      {UIAdapter::Platform::IPhone, {1080, 2340}, {0, 0.02f}, {1, 0.96f}, 0.96f},
      {UIAdapter::Platform::IPhone, {1080, 1920}, {0, 0}, {1, 1}, 1},
      {UIAdapter::Platform::Desktop, {1080, 2340}, {0, 0}, {1, 1}, 1},
  };
  for (const Case& c : cases) {
    UIAdapter::platform = [&] { return c.platform; };
    UIAdapter::screenSize = [&] { return c.size; };
    // Called directly, because the platform and screen size are replaced after the adapter was
    // added.
    adapter.AdaptNow();
    EXPECT_NEAR(RectOf(inner).anchorMin().y, c.safeMin.y, 1e-6f);
    EXPECT_NEAR(RectOf(inner).anchorMax().y, c.safeMax.y, 1e-6f);
    EXPECT_NEAR(RectOf(topBar).anchorMin().y, c.topFrom, 1e-6f);
  }
  // Both hooks are static and refer to this test's local cases, so they must be cleared before
  // those go out of scope.
  UIAdapter::platform = nullptr;
  UIAdapter::screenSize = nullptr;
}

TEST_F(Behaviours, MarqueeLampsStepEachIntervalAndTheRingRebuildsWhenItsSizeChanges) {
  Object& ring = AddUiChild(*safeArea, "Ring");
  // Held inactive until the lamp, count and states are set, so that the ring is built from them
  // when it wakes.
  ring.SetActive(false);
  Object& lamp = AddUiChild(ring, "Lamp");
  lamp.Add<MarqueeLight>().onImage = lamp.Add<Image>();
  auto& marquee = ring.Add<Marquee>();
  marquee.numOfLights = 6;
  marquee.lightStates = {{0, 0}, {3, 0}};
  ring.SetActive(true);
  // Reads the lamps anew at each call, because a rebuild may replace them.
  auto lit = [&] {
    std::vector<int> on;
    for (int i = 0; i < static_cast<int>(marquee.lights().size()); ++i)
      if (marquee.lights()[static_cast<std::size_t>(i)]->on()) on.push_back(i);
    return on;
  };
  EXPECT_EQ(ring.childCount(), 6);
  EXPECT_EQ(lit(), (std::vector<int>{0, 3}));
  // Long enough for one step and too short for two: the lit lamps 0 and 3 move to 1 and 4.
  Run(0.55);
  EXPECT_EQ(lit(), (std::vector<int>{1, 4}));
  marquee.numOfLights = 4;
  // The new count takes effect during updates, not on assignment, so frames must pass before the
  // ring is checked.
  Frame();
  Frame();
  EXPECT_EQ(static_cast<int>(marquee.lights().size()), 4);
}

TEST_F(Behaviours, ForcesWrittenAsTextPushABodyAndMalformedTextIsIgnored) {
  Object& ball = engine.CreateObject("Ball");
  auto& body = ball.Add<RigidBody2D>();
  auto& pusher = ball.Add<ForceAdder2D>();
  const ForceAdder2D::ForceParam kick{{3, -2}, 1};
  const auto back = ForceAdder2D::ForceParam::FromJson(kick.ToJson());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->force, kick.force);
  EXPECT_EQ(back->mode, 1);
  // Mode 1 acts at once: the velocity equals the force with no frame stepped, which also shows a
  // body of unit mass.
  pusher.AddForce(kick.ToJson());
  EXPECT_EQ(body.velocity, (Vec2{3, -2}));
  pusher.AddForce("{not json");
  EXPECT_EQ(body.velocity, (Vec2{3, -2}));
  // A continuous force acts over the fixed step.
  body.velocity = Vec2{0};
  pusher.AddForce(R"({"force":{"x":50,"y":0},"mode":0})");
  // For unit mass, one fixed step adds 50 * 0.02 = 1 to the velocity; the limit of 0.9 leaves some
  // room below that.
  engine.SetFixedDeltaTime(0.02);
  Frame();
  EXPECT_GT(body.velocity.x, 0.9f);
  EXPECT_GT(ball.transform().position().x, 0);
}

}  // namespace
}  // namespace tarnbury
