/*
 * Drives pointer, collision, animation and drop handlers through a real scene and compares
 * positions, velocities and callbacks. The fixture sets up a small window and camera with round
 * numbers, and turns world positions into touch events that pass through the input service, one
 * frame each. Tests without pointer input use the same fixture and simply let frames run, so
 * physics and animation advance with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/body_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/ui_events.h"
#include "ui/behaviours/behaviours.h"
#include "ui/behaviours/contact_handlers.h"
#include "ui/behaviours/touch_move.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// Two different layers, so that a mask for the floor leaves the ledge out.
constexpr int kFloorLayer = 12;
constexpr int kLedgeLayer = 13;

// A 200 x 200 pixel window onto the world from (-1, -1) to (1, 1): a hundred pixels a unit, the origin at
// the window's centre.
class PointerTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine.Service<Renderer>().SetScreenSize({200, 200});
    Object& holder = engine.CreateObject("Camera");
    holder.transform().SetPosition({0, 0, -10});
    // Half the view's height in units, so the view spans 2 units over 200 pixels.
    holder.Add<Camera>().projection.size = 1;
  }
  // World (0.3, 0.2) becomes pixel (130, 120). The frame that follows delivers the event, so two
  // touches are one frame apart.
  void Touch(PointerAction action, Vec2 world) {
    engine.Service<Input>().Inject(TouchEvent{0, action, world * 100.f + Vec2{100}});
    Frame();
  }
  // Leaves the pointer down; the caller sends the Up where the release matters.
  void Drag(Vec2 from, Vec2 to) {
    Touch(PointerAction::Down, from);
    Touch(PointerAction::Move, to);
  }
};

TEST_F(PointerTest, TouchMoveFollowsThePointerOnItsAxesWithinTheLimitAndDropsMovesUnderTheSlop) {
  struct Case {
    TouchMove::Mode mode;
    Vec2 to;
    Vec2 expected;
  };
  const Case cases[] = {
      {TouchMove::Mode::Both, {0.3f, 0.2f}, {0.3f, 0.2f}},
      {TouchMove::Mode::Horizontal, {0.3f, 0.2f}, {0.3f, 0}},
      {TouchMove::Mode::Vertical, {0.3f, 0.2f}, {0, 0.2f}},
      // Past the limit's top edge at 0.5.
      {TouchMove::Mode::Vertical, {0, 0.9f}, {0, 0.5f}},
      // Under the slop of 0.05: dropped.
      {TouchMove::Mode::Both, {0.03f, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    Object& puck = engine.CreateObject("Puck");
    auto& mover = puck.Add<TouchMove>();
    mover.mode = c.mode;
    mover.touchSlop = 0.05f;
    // Left, bottom, width and height: the area reaches from -0.5 to 0.5 on both axes.
    mover.limitRect = {-0.5f, -0.5f, 1, 1};
    std::vector<Vec3> downs, moves, ups;
    mover.onTouchDown.Subscribe([&](Vec3 at) { downs.push_back(at); });
    mover.onTouchMove.Subscribe([&](Vec3 by) { moves.push_back(by); });
    mover.onTouchUp.Subscribe([&](Vec3 at) { ups.push_back(at); });
    Drag({0, 0}, c.to);
    Touch(PointerAction::Up, c.to);
    const Vec3 at = puck.transform().position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << static_cast<int>(c.mode) << " " << c.to.y;
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << static_cast<int>(c.mode) << " " << c.to.y;
    ASSERT_EQ(downs.size(), 1u);
    // Holds for the case under the slop too: the move is still announced, though the puck stays
    // put.
    EXPECT_EQ(moves.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    // Reports where the pointer is, not the puck: in the first vertical case this is 0.3 while the
    // puck's x stays 0.
    EXPECT_NEAR(ups[0].x, c.to.x, 1e-4f);
    // The subscriptions refer to vectors that end with this round, and a leftover puck would
    // follow the next drag as well.
    DestroyImmediate(puck);
  }
}

TEST_F(PointerTest, TouchMoveWithoutALimitKeepsTheWholeColliderInView) {
  Object& puck = engine.CreateObject("Puck");
  puck.Add<BoxCollider2D>().size = {0.4f, 0.4f};
  auto& mover = puck.Add<TouchMove>();
  mover.checkTargetColliderBounds = true;
  // Taller than the view: it may slide sideways only, along the middle.
  Object& pole = engine.CreateObject("Pole");
  pole.Add<BoxCollider2D>().size = {0.2f, 3};
  auto& poleMover = pole.Add<TouchMove>();
  poleMover.checkTargetColliderBounds = true;
  Drag({0, 0}, {0.95f, -0.95f});
  // The collider reaches 0.2 from its centre, so the puck stops at 1 - 0.2 = 0.8 although the
  // pointer goes to 0.95.
  EXPECT_NEAR(puck.transform().position().x, 0.8f, 1e-4f);
  EXPECT_NEAR(puck.transform().position().y, -0.8f, 1e-4f);
  // Half a width of 0.1 gives 0.9. The height of 3 exceeds the view's 2, so y stays at 0.
  EXPECT_NEAR(pole.transform().position().x, 0.9f, 1e-4f);
  EXPECT_NEAR(pole.transform().position().y, 0, 1e-4f);
}

TEST_F(PointerTest, TheBodyMoverSetsVelocityFromThePointerAndStopsOnRelease) {
  Object& paddle = engine.CreateObject("Paddle");
  auto& body = paddle.Add<RigidBody2D>();
  // Inactive while the mover is configured, because switching it on is what applies initVelocity:
  // the check below passes before any frame.
  paddle.SetActive(false);
  auto& mover = paddle.Add<TouchMoveRigidBody2D>();
  mover.target = body;
  mover.initVelocity = {0, 3};
  mover.mode = TouchMove::Mode::Horizontal;
  mover.speed = 0.5f;
  paddle.SetActive(true);
  EXPECT_EQ(body.velocity, (Vec2{0, 3}));
  // One physics step to a frame, so the pointer's speed is its distance over kFrame.
  engine.SetFixedDeltaTime(kFrame);
  Drag({0, 0}, {0.3f, 0.1f});
  // Half the pointer's speed across; the vertical speed is left alone.
  EXPECT_NEAR(body.velocity.x, 0.3f / kFrame * 0.5f, 1e-2f);
  EXPECT_NEAR(body.velocity.y, 3, 1e-4f);
  Touch(PointerAction::Up, {0.3f, 0.1f});
  // Release stops just the axis that the mode controls; the vertical 3 survives.
  EXPECT_EQ(body.velocity.x, 0);
  EXPECT_NEAR(body.velocity.y, 3, 1e-4f);
}

TEST_F(PointerTest, TheScreenBorderPlacesOnlyTheWallsItHasJustOutsideTheView) {
  Object& wall = engine.CreateObject("Right");
  wall.transform().SetPosition({5, 0.25f, 2});
  auto& box = wall.Add<BoxCollider2D>();
  box.size = {0.5f, 3};
  auto& border = engine.CreateObject("Border").Add<ScreenBorder2D>();
  // The other three walls stay unset, and the border must cope with that.
  border.right = box;
  border.marginRight = 0.1f;
  Frame();
  // The edge at 1, plus half the box's width, minus the margin: the centre lands at 1.15 and the
  // inner face at 0.9. Height and depth keep the values the wall had.
  EXPECT_NEAR(wall.transform().position().x, 1 + 0.25f - 0.1f, 1e-4f);
  EXPECT_NEAR(wall.transform().position().y, 0.25f, 1e-6f);
  EXPECT_NEAR(wall.transform().position().z, 2, 1e-6f);
}

TEST_F(PointerTest, TheMouseHandlerHearsPressesOnItsOwnColliderOnly) {
  Object& ball = engine.CreateObject("Ball");
  ball.Add<CircleCollider2D>().radius = 0.2f;
  auto& handler = ball.Add<MouseHandler>();
  std::vector<std::string> heard;
  handler.onMouseDown.Subscribe([&] { heard.push_back("down"); });
  handler.onMouseDrag.Subscribe([&] { heard.push_back("drag"); });
  handler.onMouseUp.Subscribe([&] { heard.push_back("up"); });
  // Starts off the ball and ends on it. The press decides who hears the gesture, so passing over
  // or releasing on the ball counts for nothing.
  Drag({0.5f, 0.5f}, {0, 0});
  Touch(PointerAction::Up, {0, 0});
  EXPECT_TRUE(heard.empty());
  // Starts inside the radius of 0.2 and leaves it; drag and up still go to the ball that was
  // pressed.
  Drag({0.1f, 0}, {0.6f, 0});
  Touch(PointerAction::Up, {0.6f, 0});
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "up"}));
  heard.clear();
  handler.mouseDisabled = true;
  Drag({0, 0}, {0, 0.1f});
  Touch(PointerAction::Up, {0, 0.1f});
  EXPECT_TRUE(heard.empty());
}

TEST_F(PointerTest, AnEnterOnceFiresForTheFirstContactInItsMaskOnly) {
  engine.SetFixedDeltaTime(kFrame);
  // Lies between the ball and the floor and catches it first, on a layer outside the mask.
  Object& ledge = engine.CreateObject("Ledge");
  ledge.SetLayer(kLedgeLayer);
  ledge.transform().SetPosition({0, -0.2f, 0});
  ledge.Add<BoxCollider2D>().size = {2, 0.1f};
  Object& floor = engine.CreateObject("Floor");
  floor.SetLayer(kFloorLayer);
  floor.transform().SetPosition({0, -0.9f, 0});
  floor.Add<BoxCollider2D>().size = {2, 0.1f};
  Object& ball = engine.CreateObject("Ball");
  ball.Add<CircleCollider2D>().radius = 0.1f;
  auto& body = ball.Add<RigidBody2D>();
  body.gravityScale = 1;
  auto& handler = ball.Add<Collision2DHandler>();
  handler.enter.layerMask = LayerMask::Of(kFloorLayer);
  handler.enter.triggerOnce = true;
  std::vector<std::string> hits;
  handler.enter.event.Subscribe([&](const Collision2D& c) { hits.push_back(c.collider->name()); });
  Run(1);
  EXPECT_TRUE(hits.empty());
  // A contact outside the mask must not use up the one shot, or the floor would never be reported.
  EXPECT_FALSE(handler.enter.triggered);
  // Opens the way down to the floor.
  ledge.SetActive(false);
  Run(1);
  EXPECT_EQ(hits, (std::vector<std::string>{"Floor"}));
  EXPECT_TRUE(handler.enter.triggered);
  // Lifted and dropped again: the once-flag holds.
  ball.transform().SetPosition({0, 0.5f, 0});
  Run(1);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(PointerTest, ARectangleTakesItsSourcesSizeAndCentreAcrossParents) {
  Object& left = AddUiChild(*safeArea, "Left");
  RectOf(left).Place({0, 0.5f}, {300, 0}, {400, 400});
  Object& source = AddUiChild(left, "Source");
  RectOf(source).Place({0, 0}, {50, 60}, {120, 80});
  // With the pivot in a corner, the source's position is not its centre, so copying positions
  // would misplace the copy.
  RectOf(source).SetPivot({0, 0});
  Object& right = AddUiChild(*safeArea, "Right");
  RectOf(right).Place({1, 0.5f}, {-300, 100}, {400, 400});
  // At double scale a local width of 120 would cover 240, so local sizes cannot be carried over as
  // they are. The check therefore compares screen rectangles.
  right.transform().SetLocalScale({2, 2, 1});
  Object& copy = AddUiChild(right, "Copy");
  auto& sync = copy.Add<SyncRectTransform>();
  sync.source = RectOf(source);
  sync.syncSize = sync.syncPosition = sync.syncCenter = true;
  Frame();
  sync.Sync();
  Frame();
  const Rect from = RectOf(source).ScreenRect(), to = RectOf(copy).ScreenRect();
  EXPECT_NEAR(to.width, from.width, 0.5f);
  EXPECT_NEAR(to.height, from.height, 0.5f);
  EXPECT_NEAR(to.center().x, from.center().x, 0.5f);
  EXPECT_NEAR(to.center().y, from.center().y, 0.5f);
}

TEST_F(PointerTest, AResetBodyReturnsToWhereItWokeAndSleeps) {
  Object& crate = engine.CreateObject("Crate");
  crate.transform().SetPosition({0, 5, 0});
  crate.Add<BoxCollider>();
  auto& paint = crate.Add<MeshRenderer>();
  // Set before ResetTransform is added, so that this is the colour it remembers.
  paint.color = Color::Hex(0x4A90E2);
  crate.Add<ResetTransform>();
  auto& body = crate.Add<RigidBody>();
  Run(0.5);
  paint.color = Color::Hex(0xEB5757);
  ASSERT_LT(crate.transform().position().y, 4.5f);
  // Deactivation itself does the reset: place, velocity and colour are back with no frame in
  // between.
  crate.SetActive(false);
  EXPECT_EQ(crate.transform().position(), (Vec3{0, 5, 0}));
  EXPECT_EQ(body.velocity, Vec3{0});
  EXPECT_EQ(paint.color, Color::Hex(0x4A90E2));
  crate.SetActive(true);
  // A body that was awake would fall again in this half second; asleep, it stays at 5.
  Run(0.5);
  EXPECT_EQ(crate.transform().position(), (Vec3{0, 5, 0}));
  EXPECT_TRUE(body.IsSleeping());
}

TEST_F(PointerTest, AnimationAndDropHandlersPassTheirCallbacksOn) {
  Object& dancer = engine.CreateObject("Dancer");
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1;
  clip->events = {{0, "OnAnimationStart"}, {0.5f, "OnAnimationFrame"}, {1, "OnAnimationEnd"}};
  auto controller = std::make_shared<AnimatorController>();
  controller->states.push_back({"Dance", clip});
  auto& animator = dancer.Add<Animator>();
  animator.SetController(controller);
  auto& animation = dancer.Add<AnimationHandler>();
  std::vector<std::string> steps;
  animation.onAnimationStart.Subscribe([&] { steps.push_back("start"); });
  animation.onAnimationFrame.Subscribe([&] { steps.push_back("frame"); });
  animation.onAnimationEnd.Subscribe([&] { steps.push_back("end"); });
  // Runs past the last event at 1 s. The clip's events reach the handler by method name, and a
  // clip that looped would add a second start here.
  Run(1.2);
  EXPECT_EQ(steps, (std::vector<std::string>{"start", "frame", "end"}));

  // A chip dragged onto a tray: the tray hears which object was dropped on it.
  Object& tray = AddUiChild(*safeArea, "Tray");
  RectOf(tray).Place({0.5f, 0.5f}, {300, 0}, {300, 300});
  tray.Add<Image>();
  auto& drop = tray.Add<DropHandler>();
  Object* dropped = nullptr;
  drop.onDrop.Subscribe([&](Object* o) { dropped = o; });
  // The empty drag handler makes the chip something that can be dragged, which a drop requires.
  struct Chip : Component, DragHandler {
    void OnDrag(PointerEvent&) override {}
  };
  Object& chip = AddUiChild(*safeArea, "Chip");
  RectOf(chip).Place({0.5f, 0.5f}, {-300, 0}, {200, 200});
  chip.Add<Image>();
  chip.Add<Chip>();
  Frame();
  auto& ui = engine.Service<UiEvents>();
  // Offsets are in canvas units and pointer positions in pixels, so each offset is scaled: -300 is
  // the chip's centre, 300 the tray's.
  const float scale = RectOf(chip).canvas()->scaleFactor();
  const Vec2 centre = RectOf(*safeArea).canvas()->pixelRect().center();
  ui.PointerDown(0, centre + Vec2{-300, 0} * scale);
  ui.PointerMove(0, centre + Vec2{0, 0} * scale);
  ui.PointerMove(0, centre + Vec2{300, 0} * scale);
  ui.PointerUp(0, centre + Vec2{300, 0} * scale);
  EXPECT_EQ(dropped, &chip);
}

}  // namespace
}  // namespace tarnbury
