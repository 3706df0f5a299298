/*
 * Drags a transform or a 2D body by the distance the pointer's world point travels between two
 * updates. Both components turn the pointer's pixel into a world point through the main camera,
 * compare it with lastPos, and store it there at the end for the next round. The transform is
 * moved directly and clamped to a rectangle prepared at the start, while the body is given a
 * velocity in the fixed update. Without a main camera a round is skipped whole, events included.
 */
#include "ui/behaviours/touch_move.h"

#include <algorithm>

#include "engine/physics/body_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/world_move.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "ui/behaviours/primary_pointer.h"
#include "ui/indicators/world_anchor.h"
#include "util/ext/camera_extension.h"
#include "util/ext/geometry_extension.h"

namespace tarnbury {

std::optional<Vec3> PointerWorldPoint(Engine& engine, Vec2 pixel) {
  Camera* camera = FindMainCamera(engine);
  if (!camera) return std::nullopt;
  return camera->ScreenToWorldRay(pixel).origin;
}

void TouchMove::Start() {
  if (!target) target = object();
  // The camera's view is taken once, at the start, so the limit does not follow a camera that
  // moves later.
  if (limitRect.width == 0 || limitRect.height == 0) {
    if (Camera* camera = FindMainCamera(engine())) limitRect = CameraExtension::GetScreenWorldRect(*camera);
  }
  // The clamp acts on the target's position, so the rectangle gives up half the collider's size
  // for the edges to stay inside.
  if (checkTargetColliderBounds) {
    if (auto* collider = target->Get<Collider2D>())
      limitRect = RectExtension::GetZoomed(limitRect, -collider->bounds().size() / 2.f);
  }
  // A target wider or taller than its limit has no room to move that way: it keeps to the middle.
  if (limitRect.width < 0) limitRect.x += limitRect.width / 2, limitRect.width = 0;
  // A negative extent would hand std::clamp a lower bound above the upper one, which is undefined.
  // With y 3 and height -2, the middle 2 becomes the one value allowed.
  if (limitRect.height < 0) limitRect.y += limitRect.height / 2, limitRect.height = 0;
}

void TouchMove::Update() {
  const PrimaryPointer pointer = PrimaryPointer::Of(engine());
  const auto world = PointerWorldPoint(engine(), pointer.position);
  if (!world) return;
  touchPos = *world;
  if (pointer.pressed) {
    // Drops the distance from where the pointer was before the press, so that the target does not
    // jump to a new finger.
    lastPos = touchPos;
    onTouchDown.Invoke(touchPos);
  } else if (pointer.held) {
    const Vec3 delta = touchPos - lastPos;
    if (Object* moved = target.TryGet()) {
      Vec3 goal = moved->transform().position();
      bool move = false;
      switch (mode) {
        case Mode::Both:
          move = glm::length(delta) > touchSlop;
          if (move) goal += delta;
          break;
        case Mode::Horizontal:
          move = std::abs(delta.x) > touchSlop;
          if (move) goal.x += delta.x;
          break;
        case Mode::Vertical:
          move = std::abs(delta.y) > touchSlop;
          if (move) goal.y += delta.y;
          break;
      }
      if (move) {
        // The pointer may run on past the limit while the target waits at the edge: with an upper
        // bound of 10, a target at 9 moved by 3 stops at 10.
        goal.x = std::clamp(goal.x, limitRect.x, limitRect.x + limitRect.width);
        goal.y = std::clamp(goal.y, limitRect.y, limitRect.y + limitRect.height);
        goal.z = 0;
        MoveToWorld(*moved, goal);
      }
    }
    // Fires in every held frame with the full movement, also when the slop, the mode or the limit
    // kept the target still.
    onTouchMove.Invoke(delta);
  } else if (pointer.released) {
    onTouchUp.Invoke(touchPos);
  }
  lastPos = touchPos;
}

void TouchMoveRigidBody2D::Awake() {
  if (RigidBody2D* body = target.TryGet()) body->velocity = initVelocity;
}

void TouchMoveRigidBody2D::FixedUpdate() {
  const PrimaryPointer pointer = PrimaryPointer::Of(engine());
  const auto world = PointerWorldPoint(engine(), pointer.position);
  if (!world) return;
  touchPos = Vec2{*world};
  RigidBody2D* body = target.TryGet();
  const float dt = static_cast<float>(engine().time().fixedDeltaTime);
  if (pointer.pressed) {
    lastPos = touchPos;
    onTouchDown.Invoke(touchPos);
  } else if (pointer.held) {
    const Vec2 delta = touchPos - lastPos;
    if (body && dt > 0) {
      // The velocity that covers the pointer's movement in one fixed step, times speed: 0.1 units
      // in 0.02 seconds give 5 units per second.
      const Vec2 follow = delta / dt * speed;
      switch (mode) {
        case Mode::Both:
          body->velocity = glm::length(delta) > touchSlop ? follow : Vec2{0};
          break;
        case Mode::Vertical:
          // The single-axis modes leave the other component alone, so gravity or another push can
          // still act along it.
          body->velocity.y = std::abs(delta.y) > touchSlop ? follow.y : 0;
          break;
        case Mode::Horizontal:
          body->velocity.x = std::abs(delta.x) > touchSlop ? follow.x : 0;
          break;
      }
    }
    onTouchMove.Invoke(delta);
  } else if (pointer.released) {
    if (body) {
      if (mode == Mode::Both) body->velocity = Vec2{0};
      if (mode == Mode::Vertical) body->velocity.y = 0;
      if (mode == Mode::Horizontal) body->velocity.x = 0;
    }
    onTouchUp.Invoke(touchPos);
  }
  lastPos = touchPos;
}

}  // namespace tarnbury
