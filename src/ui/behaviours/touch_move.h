// Dragging things with the pointer in a 2D scene: a transform kept inside a limit rectangle, or a 2D body
// whose velocity follows the pointer. Both read the pointer through the main camera, wherever it is pressed.
#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Engine;
class RigidBody2D;

class TouchMove : public Component {
 public:
  enum class Mode { Both = 0, Horizontal = 1, Vertical = 2 };

  // Its own object when unset.
  Ref<Object> target;
  // Movements within one frame no longer than this, in world units, are dropped.
  float touchSlop = 0.01f;
  // In world units; one without width or height stands for what the main camera sees.
  Rect limitRect;
  // Keeps the whole of the target's 2D collider inside the rectangle.
  bool checkTargetColliderBounds = false;
  Mode mode = Mode::Both;
  Event<Vec3> onTouchDown, onTouchMove, onTouchUp;
  Vec3 touchPos{0}, lastPos{0};

 protected:
  void Start() override;
  void Update() override;
};

class TouchMoveRigidBody2D : public Component {
 public:
  using Mode = TouchMove::Mode;

  Ref<RigidBody2D> target;
  Vec2 initVelocity{0};
  float speed = 1;
  float touchSlop = 0.001f;
  Mode mode = Mode::Both;
  Event<Vec2> onTouchDown, onTouchMove, onTouchUp;
  Vec2 touchPos{0}, lastPos{0};

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

// The world point under a window pixel, on the camera's near plane; nothing without a main camera.
std::optional<Vec3> PointerWorldPoint(Engine& engine, Vec2 pixel);

}  // namespace tarnbury
