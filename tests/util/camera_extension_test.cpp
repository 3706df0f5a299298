/*
 * Checks conversions between world, screen and canvas coordinates, first for a camera, then for
 * interface rectangles. The camera test sets up its own engine and a 200 by 100 screen; the
 * rectangle tests share a fixture with a 1080 by 1920 window and one canvas. Their boxes are
 * placed from the parent's centre, changed through the helpers and read back as rectangles or
 * offsets.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/ui_events.h"
#include "util/ext/camera_extension.h"

namespace tarnbury {
namespace {

TEST(CameraExtensionTest, WorldRectanglesAndCanvasPoints) {
  Engine engine;
  engine.Service<Renderer>().SetScreenSize({200, 100});
  Object& holder = engine.CreateObject("Camera");
  holder.transform().SetPosition({5, 0, -10});
  auto& camera = holder.Add<Camera>();
  // The size is half the view's height: 1 gives a height of 2, and the 2:1 screen makes the width
  // 4. Around x = 5 the view runs from 3 to 7.
  camera.projection.size = 1;
  const Rect screenWorld = CameraExtension::GetScreenWorldRect(camera);
  EXPECT_NEAR(screenWorld.x, 3, 1e-4);
  EXPECT_NEAR(screenWorld.y, -1, 1e-4);
  EXPECT_NEAR(screenWorld.width, 4, 1e-4);
  EXPECT_NEAR(screenWorld.height, 2, 1e-4);
  // Same size, but the camera's position is left out, so the rectangle is centred on the origin.
  EXPECT_EQ(CameraExtension::GetWorldRect(camera), (Rect{-2, -1, 4, 2}));

  Object& canvasHolder = engine.CreateObject("Canvas");
  auto& canvasRect = canvasHolder.Add<RectTransform>();
  canvasRect.SetSizeDelta({1080, 540});
  const Vec3 centre = CameraExtension::WorldToCanvasPoint(camera, canvasRect, {5, 0, 2});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  EXPECT_NEAR(centre.z, 12, 1e-3);
  // The canvas spreads 4 world units over 1080, 270 to a unit, so this point is 1 right and 0.5
  // below the view's centre. Its z is depth from the camera: -10 + 12 = 2.
  const Vec3 back = CameraExtension::CanvasToWorldPoint(camera, canvasRect, {270, -135, 12});
  EXPECT_NEAR(back.x, 6, 1e-3);
  EXPECT_NEAR(back.y, -0.5, 1e-3);
  EXPECT_NEAR(back.z, 2, 1e-3);
}

class RectTransformExtensionTest : public ::testing::Test {
 protected:
  RectTransformExtensionTest() {
    events.SetScreen(UiScreen::Window({1080, 1920}));
    canvas = &MakeCanvas(engine.CreateObject("Canvas"));
  }
  RectTransform& Box(Object& parent, Vec2 position, Vec2 size) {
    Object& box = AddUiChild(parent, "Box");
    RectOf(box).Place(Vec2{0.5f}, position, size);
    return RectOf(box);
  }

  Engine engine;
  UiEvents& events = engine.Service<UiEvents>();
  Canvas* canvas = nullptr;
};

TEST_F(RectTransformExtensionTest, PlacesOneElementOverAnother) {
  RectTransform& target = Box(canvas->object(), {-200.5f, 300}, {101, 80});
  RectTransform& panel = Box(canvas->object(), {100, 100}, {400, 400});
  // Under a doubled parent, copying the target's 101 by 80 unchanged would show as 202 by 160.
  panel.transform().SetLocalScale({2, 2, 1});
  RectTransform& highlight = Box(panel.object(), {10, 10}, {50, 50});
  RectTransformExtension::MakeSameSizeAs(highlight, target);
  RectTransformExtension::MakeSameCenterAs(highlight, target);
  canvas->EnsureLayout();
  const Rect want = RectTransformExtension::GetScreenRect(target);
  const Rect got = RectTransformExtension::GetScreenRect(highlight);
  EXPECT_EQ(got, want);
  // Whole pixels: 540 - 200.5 - 50.5 = 289 and 540 - 200.5 + 50.5 = 390.
  EXPECT_EQ(want.x, 289);
  EXPECT_EQ(want.width, 101);
  // The target spans 960 + 300 - 40 = 1220 to 1300 upwards, so 1290 hits and 1000 falls below it.
  EXPECT_TRUE(RectTransformExtension::HitTest(target, {300, 1290}));
  EXPECT_FALSE(RectTransformExtension::HitTest(target, {300, 1000}));

  const Rect local = RectTransformExtension::ScreenRectToLocalRectInRectangle(target, want);
  EXPECT_NEAR(local.width, 101, 1);
  EXPECT_NEAR(local.height, 80, 1);
}

TEST_F(RectTransformExtensionTest, SetSizeGrowsAboutThePivot) {
  RectTransform& box = Box(canvas->object(), {0, 0}, {100, 100});
  box.SetPivot({0, 0});
  // Read after the pivot moves, so that the comparison covers the resize alone.
  const Vec2 lowerLeft = box.offsetMin();
  RectTransformExtension::SetSize(box, {150, 120});
  EXPECT_EQ(box.offsetMin(), lowerLeft);
  EXPECT_EQ(box.rect().size(), (Vec2{150, 120}));
}

}  // namespace
}  // namespace tarnbury
