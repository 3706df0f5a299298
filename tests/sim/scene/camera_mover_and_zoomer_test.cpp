// The lot camera under a player's fingers and the wheel: drags move it in its rig's frame and stay in the
// box, zoom springs back, follows hold and let go.
#include "sim/scene/camera_mover_and_zoomer.h"

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/platform/input_event.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

class CameraMover : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& rig = engine.CreateObject("CameraRig");
    camera = &AddLotCamera(rig, 42);
    camera->object().transform().SetLocalPosition({-18, 70, -120});
    Object& catcher = engine.CreateObject("DragCatcher");
    mover = &catcher.Add<CameraMoverAndZoomer>();
    mover->cam = *camera;
    engine.Step(kFrame);
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
  }
  void Touch(int id, PointerAction action, Vec2 at) {
    engine.Service<Input>().Inject(TouchEvent{id, action, at});
  }
  Vec3 Local() const { return camera->object().transform().localPosition(); }
  float Size() const { return camera->projection.size; }

  // A one-finger drag by `by` pixels over a few frames, ending where its last move ended.
  void Drag(Vec2 from, Vec2 by) {
    PointerEvent event;
    Touch(0, PointerAction::Down, from);
    engine.Step(kFrame);
    mover->OnBeginDrag(event);
    for (int i = 1; i <= 4; ++i) {
      Touch(0, PointerAction::Move, from + by * (float(i) / 4));
      engine.Step(kFrame);
      mover->OnDrag(event);
    }
    mover->OnEndDrag(event);
    Touch(0, PointerAction::Up, from + by);
    engine.Step(kFrame);
  }

  Engine engine;
  Camera* camera = nullptr;
  CameraMoverAndZoomer* mover = nullptr;
};

TEST_F(CameraMover, ADragMovesTheCameraInItsRigsFrameAgainstTheFingerAndLeavesNoInertiaWhenItEndsStill) {
  const Vec3 before = Local();
  Drag({300, 500}, {0, 200});
  const Vec3 after = Local();
  // The finger went up the screen: the camera goes back along the rig's z, so the ground follows the finger.
  EXPECT_LT(after.z, before.z - 1);
  EXPECT_NEAR(after.x, before.x, 0.01f);
  EXPECT_FLOAT_EQ(after.y, before.y);
  Run(1);
  EXPECT_NEAR(glm::length(Local() - after), 0, 0.01f) << "a drag that ends still coasts nowhere";
}

TEST_F(CameraMover, TheWheelZoomsWithinItsLimitsAndSpringsBack) {
  for (int i = 0; i < 20; ++i) {
    engine.Service<Input>().Inject(WheelEvent{3});
    engine.Step(kFrame);
    EXPECT_GE(Size(), mover->cameraSizeMinScaling - 0.001f);
  }
  EXPECT_LT(Size(), mover->cameraSizeMin);
  Run(0.6);
  EXPECT_NEAR(Size(), mover->cameraSizeMin, 0.01f) << "back within the spring-back time";
  for (int i = 0; i < 20; ++i) {
    engine.Service<Input>().Inject(WheelEvent{-3});
    engine.Step(kFrame);
    EXPECT_LE(Size(), mover->cameraSizeMax + 0.001f);
  }
  EXPECT_GT(Size(), mover->cameraSizeMin);
}

TEST_F(CameraMover, AStillFrameMovesNothing) {
  PointerEvent event;
  Touch(0, PointerAction::Down, {300, 500});
  engine.Step(kFrame);
  mover->OnBeginDrag(event);
  Touch(0, PointerAction::Move, {300, 520});
  engine.Step(kFrame);
  mover->OnDrag(event);
  Touch(0, PointerAction::Move, {300, 600});
  engine.Step(kFrame);
  mover->OnEndDrag(event);
  Touch(0, PointerAction::Up, {300, 600});
  const Vec3 coasting = Local();
  engine.Step(0);
  EXPECT_EQ(Local(), coasting);
  engine.Step(kFrame);
  EXPECT_NE(Local(), coasting) << "it coasts once time runs";
}

TEST_F(CameraMover, AFollowHoldsTheCameraIgnoresDragsAndLetsGoAfterItsTime) {
  Object& target = engine.CreateObject("Target");
  target.transform().SetPosition({200, 0, 100});
  mover->FollowTarget(target, 0, 3, 0);
  engine.Step(kFrame);
  const Vec3 held = camera->object().transform().position();
  // On the line of sight through the target.
  const Vec3 toTarget = glm::normalize(target.transform().position() - held);
  EXPECT_NEAR(glm::dot(toTarget, camera->object().transform().forward()), 1, 1e-4f);
  Drag({300, 500}, {0, 200});
  EXPECT_NEAR(glm::length(camera->object().transform().position() - held), 0, 0.01f);
  EXPECT_TRUE(mover->followingTarget);
  Run(3.2);
  EXPECT_FALSE(mover->followingTarget);
  const Vec3 released = camera->object().transform().position();
  Run(0.5);
  EXPECT_EQ(camera->object().transform().position(), released);
  // The follow left the box; the first drag brings the camera back inside.
  Drag({300, 500}, {0, 1});
  const Vec3 world = camera->object().transform().position();
  EXPECT_LE(world.z, mover->maxPos.z + 0.001f);
  EXPECT_GE(world.z, mover->minPos.z - 0.001f);
  EXPECT_LE(world.x, mover->maxPos.x + 0.001f);
}

}  // namespace
}  // namespace tarnbury
