/*
 * Turns a press and drag on the joystick's rectangle into two axis values between -1 and 1, and
 * moves an object or body by such values. A press may first bring the bed under the pointer and
 * then runs the drag code, which places the stick and writes the axes; letting go sets both back
 * to zero. The axes exist only between enabling and disabling. The mover reads the horizontal and
 * vertical axes from the input on every update, so it holds no link to a joystick.
 */
#include "ui/behaviours/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/physics/body_2d.h"
#include "engine/platform/input.h"
#include "engine/platform/virtual_axes.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "util/ext/vector_extension.h"

namespace tarnbury {

void ZorVirtualJoystick::Start() {
  if (Object* found = object().Find("Bed")) bed_ = *found;
  if (bed_) {
    if (Object* found = bed_->Find("Stick")) stick_ = *found;
    originBedPosition_ = bed_->transform().localPosition();
  }
  moveRange_ = stickMoveRange;
  if (!alwaysVisible || alwaysInvisible) Hide(0);
}

void ZorVirtualJoystick::OnEnable() {
  // The choice is recorded here, so that OnDisable removes the axes that were registered even if
  // axesToUse has changed since.
  useX_ = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  useY_ = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  VirtualAxes& axes = VirtualAxes::Of(engine());
  if (useX_) virtualAxisX_ = &axes.Register(xAxisName);
  if (useY_) virtualAxisY_ = &axes.Register(yAxisName);
}

void ZorVirtualJoystick::OnDisable() {
  VirtualAxes& axes = VirtualAxes::Of(engine());
  if (useX_) axes.Remove(xAxisName);
  if (useY_) axes.Remove(yAxisName);
  // Release and OnDrag test these pointers, so a pointer event after this writes to no axis.
  virtualAxisX_ = virtualAxisY_ = nullptr;
}

void ZorVirtualJoystick::Fade(float alpha, float time) {
  if (!bed_) return;
  // A fade still running would go on writing the opacity against the new one, so it ends first,
  // also when the new opacity is set at once.
  fade_.Kill();
  CanvasGroup* group = bed_->Get<CanvasGroup>();
  if (!group) group = &bed_->Add<CanvasGroup>();
  if (time <= 0) {
    group->SetAlpha(alpha);
    return;
  }
  fade_ = engine().Service<Tweens>().To<float>([group] { return group->alpha(); },
                                               [group](const float& a) { group->SetAlpha(a); }, alpha, time);
  fade_.SetOwner(*this);
}

void ZorVirtualJoystick::Show(float time) { Fade(1, time); }
void ZorVirtualJoystick::Hide(float time) { Fade(0, time); }

void ZorVirtualJoystick::OnPointerDown(PointerEvent& event) {
  const auto point = RectOf(object()).ScreenToLocal(event.position);
  if (!point || !bed_) return;
  const Vec3 origin = originBedPosition_;
  // A floating bed jumps to the press before OnDrag measures from it, so the stick starts centred.
  // With originLowLimit it does so only for a press both right of and above its first place.
  if (!fixedBed && (!originLowLimit || (point->x > origin.x && point->y > origin.y)))
    bed_->transform().SetLocalPosition({point->x, point->y, 0});
  if (autoShow()) Show(0.2f);
  OnDrag(event);
}

void ZorVirtualJoystick::OnDrag(PointerEvent& event) {
  const auto point = RectOf(object()).ScreenToLocal(event.position);
  if (!point || !bed_) return;
  const Vec3 base = bed_->transform().localPosition();
  Vec2 offset{useX_ ? point->x - base.x : 0, useY_ ? point->y - base.y : 0};
  const float length = glm::length(offset);
  // Shortens the offset to the range and keeps its direction. With range 30, an offset of (30, 40)
  // is 50 long and becomes (18, 24), which gives the axes 0.6 and 0.8.
  if (length > moveRange_ && length > 0) offset *= moveRange_ / length;
  if (stick_) stick_->transform().SetLocalPosition({offset.x, offset.y, 0});
  if (moveRange_ <= 0) return;
  if (useX_ && virtualAxisX_) virtualAxisX_->Update(offset.x / moveRange_);
  if (useY_ && virtualAxisY_) virtualAxisY_->Update(offset.y / moveRange_);
}

void ZorVirtualJoystick::OnPointerUp(PointerEvent&) { Release(); }
void ZorVirtualJoystick::OnEndDrag(PointerEvent&) { Release(); }

// Runs for both the pointer coming up and the drag ending, so it has to bear being called twice
// for one gesture. A bed that fades out stays where it was pressed instead of jumping back in
// sight.
void ZorVirtualJoystick::Release() {
  if (autoShow()) {
    Hide(0.2f);
  } else if (!fixedBed && bed_) {
    bed_->transform().SetLocalPosition(originBedPosition_);
  }
  if (stick_) stick_->transform().SetLocalPosition(Vec3{0});
  if (virtualAxisX_) virtualAxisX_->Update(0);
  if (virtualAxisY_) virtualAxisY_->Update(0);
}

void JoystickMove2D::Update() {
  const Input& input = engine().Service<Input>();
  MoveBy({input.GetAxis("Horizontal"), input.GetAxis("Vertical")});
}

void JoystickMove2D::MoveBy(Vec2 direction) {
  const float m = glm::length(direction);
  const float dt = static_cast<float>(engine().time().deltaTime);
  if (m > 0) {
    targetAngle = Vector2Extension::Angle(direction) - faceAngle;
    const float t = std::clamp(dt * turnSpeed, 0.f, 1.f);
    float d = targetAngle - angle;
    // Brings the difference into 0 to 360, so that the turn takes the shorter way. From 350 to 10
    // the difference is -340, which becomes 20; from 10 to 350 it is 340, which is then turned
    // into -20.
    d -= std::floor(d / 360) * 360;
    d = std::clamp(d, 0.f, 360.f);
    angle += t * (d > 180 ? d - 360 : d);
    // The length of the direction is divided out, so a half-pushed stick moves as fast as a full
    // one.
    const Vec2 unit = m > 0.00001f ? direction / m : Vec2{0};
    if (RigidBody2D* body = body2D.TryGet()) {
      // A velocity is per second and takes no dt, unlike the step below. It replaces the body's
      // whole velocity on each call.
      body->velocity = unit * moveSpeed;
      if (rotateEnabled) body->SetRotation(angle);
    } else {
      const Vec2 step = unit * moveSpeed * dt;
      // An interface element stands where its rectangle says; the canvas would put a moved transform back.
      if (auto* rect = object().Get<RectTransform>()) {
        rect->SetAnchoredPosition(rect->anchoredPosition() + step);
      } else {
        transform().Translate(Vec3{step, 0});
      }
      if (rotateEnabled) {
        Vec3 euler = transform().localEulerAngles();
        euler.z = angle;
        transform().SetLocalEulerAngles(euler);
      }
    }
  } else if (RigidBody2D* body = body2D.TryGet()) {
    // A body would otherwise coast on with its last velocity; an object without one simply gets no
    // further step.
    body->velocity = Vec2{0};
  }
}

}  // namespace tarnbury
