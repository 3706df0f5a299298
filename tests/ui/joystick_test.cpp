/*
 * Feeds made-up pointer events to a virtual joystick and reads the result back through the
 * engine's input axes, then steers a mover directly with direction vectors. The joystick tests
 * share a pad built by Make and pointer positions measured from its centre. The mover test needs
 * no pad and calls MoveBy itself.
 */
#include "ui/behaviours/joystick.h"

#include <gtest/gtest.h>

#include "engine/physics/body_2d.h"
#include "engine/platform/input.h"
#include "engine/platform/virtual_axes.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// A joystick pad in the middle of the screen, its bed at the pad's centre.
class Joystick : public testing::UiTest {
 protected:
  ZorVirtualJoystick& Make(ZorVirtualJoystick::AxisOption axes) {
    Object& pad = AddUiChild(*safeArea, "Pad");
    // The pad stays inactive until its bed, stick and axis choice are in place, so activation sees
    // the complete setup.
    pad.SetActive(false);
    RectOf(pad).Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    pad.Add<Image>();
    Object& bed = AddUiChild(pad, "Bed");
    AddUiChild(bed, "Stick");
    auto& stick = pad.Add<ZorVirtualJoystick>();
    stick.axesToUse = axes;
    pad.SetActive(true);
    Frame();
    return stick;
  }
  // A pointer `offset` canvas units from the pad's centre (the window is the reference size).
  PointerEvent At(Vec2 offset) {
    PointerEvent e;
    e.position = RectOf(*safeArea).LocalToScreen(offset);
    return e;
  }
  // Goes through Input rather than the joystick, so a passing check also proves that the axis was
  // published under this name.
  float Axis(const char* name) { return engine.Service<Input>().GetAxis(name); }
};

TEST_F(Joystick, DragsTheStickWithinItsRangeAndWritesTheAxes) {
  auto& stick = Make(ZorVirtualJoystick::AxisOption::Both);
  PointerEvent e = At({60, 0});
  stick.OnPointerDown(e);
  // The stick's reach is 30 units: a pointer 60 away is held at 30 and gives a full axis value of
  // 1.
  EXPECT_NEAR(stick.stick()->transform().localPosition().x, 30, 1e-3f);
  EXPECT_NEAR(Axis("Horizontal"), 1, 1e-5f);
  e = At({0, -15});
  stick.OnDrag(e);
  // The offset is measured from the centre, not from the press: -15 of 30 gives -0.5, and the
  // horizontal axis falls back to 0.
  EXPECT_NEAR(Axis("Vertical"), -0.5f, 1e-4f);
  EXPECT_NEAR(Axis("Horizontal"), 0, 1e-5f);
  stick.OnPointerUp(e);
  EXPECT_EQ(Axis("Vertical"), 0);
  EXPECT_EQ(stick.stick()->transform().localPosition(), Vec3{0});
}

TEST_F(Joystick, OneAxisMovesTheStickSidewaysOnlyAndMakesNoOtherAxis) {
  auto& stick = Make(ZorVirtualJoystick::AxisOption::OnlyHorizontal);
  PointerEvent e = At({10, 25});
  stick.OnPointerDown(e);
  // The pointer is 25 units up, but the unused direction is dropped from the stick's position as
  // well as from the axes.
  EXPECT_EQ(stick.stick()->transform().localPosition().y, 0);
  EXPECT_TRUE(VirtualAxes::Of(engine).Exists("Horizontal"));
  EXPECT_FALSE(VirtualAxes::Of(engine).Exists("Vertical"));
  stick.object().SetActive(false);
  EXPECT_FALSE(VirtualAxes::Of(engine).Exists("Horizontal"));
  // Deactivating the pad removes its axis, and reading the missing axis gives 0.
  EXPECT_EQ(Axis("Horizontal"), 0);
}

TEST_F(Joystick, TheMoverTurnsTheShortWayAndABodyStopsWithoutInput) {
  Object& car = engine.CreateObject("Car");
  auto& mover = car.Add<JoystickMove2D>();
  mover.turnSpeed = 1000;  // a whole turn step in one frame
  mover.angle = 350;
  Frame();
  // The direction points at 10 degrees. From 350 the short way is 20 forward, so the angle ends at
  // 370 and is not wrapped to 10.
  mover.MoveBy({std::cos(glm::radians(10.f)), std::sin(glm::radians(10.f))});
  EXPECT_NEAR(mover.angle, 370, 1e-3f);  // on through 0, not back through 180

  auto& body = car.Add<RigidBody2D>();
  mover.body2D = body;
  mover.MoveBy({0, 2});
  EXPECT_NEAR(body.velocity.y, 4, 1e-5f);
  // Zero input writes a zero velocity; otherwise the body would keep the speed of the last move.
  mover.MoveBy({0, 0});
  EXPECT_EQ(body.velocity, Vec2{0});
}

}  // namespace
}  // namespace tarnbury
