// Handlers that republish the engine's contact, animation, mouse and drop callbacks as events that a
// designer wires in a template, each phase of a contact filtered by layer and, if asked, fired only once.
#pragma once

#include "engine/base/math.h"
#include "engine/physics/body_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_handlers.h"
#include "ui/behaviours/behaviours.h"

namespace tarnbury {

class Animator;

class CollisionHandler : public BaseHandler, public CollisionListener {
 public:
  ContactPhase<const Collision&> enter, stay, exit;

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
};

class Collision2DHandler : public BaseHandler, public Collision2DListener {
 public:
  ContactPhase<const Collision2D&> enter, stay, exit;

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionStay2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
};

class Trigger2DHandler : public BaseHandler, public Trigger2DListener {
 public:
  ContactPhase<Collider2D&> enter, stay, exit;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

// Hears the clip events "OnAnimationStart", "OnAnimationEnd" and "OnAnimationFrame" of the animator on its
// object.
class AnimationHandler : public BaseHandler {
 public:
  Event<> onAnimationStart, onAnimationEnd, onAnimationFrame;

  void OnAnimationStart() { onAnimationStart.Invoke(); }
  void OnAnimationEnd() { onAnimationEnd.Invoke(); }
  void OnAnimationFrame() { onAnimationFrame.Invoke(); }

 protected:
  void Start() override;
};

// The pointer going down on the object's collider (2D or 3D, seen through the main camera), dragging while
// it stays down, and coming up again.
class MouseHandler : public BaseHandler {
 public:
  bool mouseDisabled = false;
  Event<> onMouseDown, onMouseDrag, onMouseUp;

 protected:
  void Update() override;

 private:
  bool HitsOwnCollider(Vec2 pixel) const;
  bool pressed_ = false;
};

// Hears an interface drag released over its object; the argument is the object that was dragged.
class DropHandler : public Component, public PointerDropHandler {
 public:
  Event<Object*> onDrop;
  void OnDrop(PointerEvent& event) override;
};

}  // namespace tarnbury
