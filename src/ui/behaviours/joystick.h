// An on-screen joystick that writes two named virtual axes, and a mover that drives and turns an object or a
// 2D body from those axes.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

class CanvasGroup;
class RectTransform;
class RigidBody2D;
class VirtualAxis;

class ZorVirtualJoystick : public Component,
                           public PointerDownHandler,
                           public BeginDragHandler,
                           public DragHandler,
                           public PointerUpHandler,
                           public EndDragHandler {
 public:
  enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

  bool fixedBed = true;
  bool alwaysVisible = true;
  // Wins over alwaysVisible: Start hides the joystick, and a press does not show it, though it
  // still moves the stick and writes the axes.
  bool alwaysInvisible = false;
  bool originLowLimit = false;
  // In the local units of the joystick's rectangle. Start copies it, so a later change has no
  // effect on the running joystick.
  float stickMoveRange = 30;
  AxisOption axesToUse = AxisOption::Both;
  std::string xAxisName = "Horizontal";
  std::string yAxisName = "Vertical";

  // Null until Start has found a child named "Bed".
  Object* bed() const { return bed_.TryGet(); }
  Object* stick() const { return stick_.TryGet(); }
  void Show(float time);
  void Hide(float time);

  void OnPointerDown(PointerEvent& event) override;
  // Claims the drag, so that a scroll view around the joystick does not take it.
  void OnBeginDrag(PointerEvent& event) override { OnDrag(event); }
  void OnDrag(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // True when the joystick is to fade in on a press and out on release.
  bool autoShow() const { return !alwaysVisible && !alwaysInvisible; }
  void Release();
  void Fade(float alpha, float time);

  Ref<Object> bed_;
  Ref<Object> stick_;
  Vec3 originBedPosition_{0};
  float moveRange_ = 30;
  bool useX_ = false, useY_ = false;
  // Set while the component is enabled and its direction is in use, null otherwise.
  VirtualAxis* virtualAxisX_ = nullptr;
  VirtualAxis* virtualAxisY_ = nullptr;
  ValueTweenHandle<float> fade_;
};

class JoystickMove2D : public Component {
 public:
  float moveSpeed = 4;
  // Share of the remaining turn made per second, capped at the whole turn in one call: at 18 and
  // 60 frames a second, 0.3 of it per frame.
  float turnSpeed = 18;
  // Subtracted from the direction's angle, for artwork that does not face along angle zero.
  float faceAngle = 0;
  bool rotateEnabled = false;
  Ref<RigidBody2D> body2D;
  // In degrees, and not wrapped, so it can leave the range 0 to 360. It follows the direction even
  // while rotateEnabled is off.
  float angle = 0;
  float targetAngle = 0;

  void MoveBy(Vec2 direction);

 protected:
  void Update() override;
};

}  // namespace tarnbury
