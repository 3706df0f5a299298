/*
 * Passes contact, animation, pointer and drop callbacks on to events. The contact methods hand the
 * other side's layer and the callback's argument to their phase's Report, which decides whether
 * the event fires. The animation handler subscribes to named events of its animator when it
 * starts, and the drop handler forwards the dragged object. The mouse handler has no callback to
 * pass on: it polls the primary pointer on every update and keeps in pressed_ whether the current
 * press began on its own collider.
 */
#include "ui/behaviours/contact_handlers.h"

#include "engine/motion/animator.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "ui/behaviours/primary_pointer.h"
#include "ui/indicators/world_anchor.h"

namespace tarnbury {
namespace {

// A contact whose collider is no longer there reports -1 in place of a real layer, so that the
// filter still gets a number.
int LayerOf(const Ref<Collider>& c) { return c ? c->object().layer() : -1; }
int LayerOf(const Ref<Collider2D>& c) { return c ? c->object().layer() : -1; }

}  // namespace

void CollisionHandler::OnCollisionEnter(const Collision& c) { enter.Report(LayerOf(c.collider), c); }
void CollisionHandler::OnCollisionStay(const Collision& c) { stay.Report(LayerOf(c.collider), c); }
void CollisionHandler::OnCollisionExit(const Collision& c) { exit.Report(LayerOf(c.collider), c); }

void Collision2DHandler::OnCollisionEnter2D(const Collision2D& c) { enter.Report(LayerOf(c.collider), c); }
void Collision2DHandler::OnCollisionStay2D(const Collision2D& c) { stay.Report(LayerOf(c.collider), c); }
void Collision2DHandler::OnCollisionExit2D(const Collision2D& c) { exit.Report(LayerOf(c.collider), c); }

void Trigger2DHandler::OnTriggerEnter2D(Collider2D& other) { enter.Report(other.object().layer(), other); }
void Trigger2DHandler::OnTriggerStay2D(Collider2D& other) { stay.Report(other.object().layer(), other); }
void Trigger2DHandler::OnTriggerExit2D(Collider2D& other) { exit.Report(other.object().layer(), other); }

void AnimationHandler::Start() {
  Animator* animator = object().Get<Animator>();
  if (!animator) return;
  animator->OnAnimationEvent("OnAnimationStart").Subscribe(this, &AnimationHandler::OnAnimationStart);
  animator->OnAnimationEvent("OnAnimationEnd").Subscribe(this, &AnimationHandler::OnAnimationEnd);
  animator->OnAnimationEvent("OnAnimationFrame").Subscribe(this, &AnimationHandler::OnAnimationFrame);
}

bool MouseHandler::HitsOwnCollider(Vec2 pixel) const {
  Camera* camera = FindMainCamera(engine());
  if (!camera) return false;
  const Ray ray = camera->ScreenToWorldRay(pixel);
  if (Physics* physics = engine().FindService<Physics>())
    if (const auto hit = physics->Raycast(ray); hit && &hit->collider->object() == &object()) return true;
  // A 3D hit on another object does not end the search: the plane's colliders are still tried.
  if (Physics2D* plane = engine().FindService<Physics2D>()) {
    // The topmost of the plane's colliders under the pointer: the one nearest the camera.
    const auto under = plane->OverlapPoint(Vec2{ray.origin});
    const Collider2D* nearest = nullptr;
    float nearestDepth = 0;
    for (const Collider2D* c : under) {
      // Depth is measured along the view ray, not along z, so the ranking holds for a turned
      // camera too. On equal depth the earlier one in the list stays.
      const float depth = glm::dot(c->transform().position() - ray.origin, ray.direction);
      if (!nearest || depth < nearestDepth) nearest = c, nearestDepth = depth;
    }
    if (nearest && &nearest->object() == &object()) return true;
  }
  return false;
}

void MouseHandler::Update() {
  const PrimaryPointer pointer = PrimaryPointer::Of(engine());
  if (pointer.pressed) {
    // Only a press that starts on the collider arms the drag and the release, so a pointer that
    // slides onto the object from outside raises nothing.
    pressed_ = !mouseDisabled && HitsOwnCollider(pointer.position);
    if (pressed_) onMouseDown.Invoke();
  } else if (pointer.held) {
    if (pressed_ && !mouseDisabled) onMouseDrag.Invoke();
  } else if (pointer.released && pressed_) {
    // Cleared even while the mouse is disabled, so that an unreported release leaves no press
    // behind.
    pressed_ = false;
    if (!mouseDisabled) onMouseUp.Invoke();
  }
}

void DropHandler::OnDrop(PointerEvent& event) { onDrop.Invoke(event.dragged.TryGet()); }

}  // namespace tarnbury
