/*
 * Implements small scene and interface components that follow, rotate, arrange, reset, sync or fit
 * objects, and forward timers and triggers. They work independently, but those that place objects
 * share a concern: a RectTransform's layout rewrites the transform, so MoveTo and PlaceLocally
 * shift the anchored position as well. References to other objects are tested before use, and a
 * missing one usually means the work is skipped.
 */
#include "ui/behaviours/behaviours.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/body_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/world_move.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "ui/indicators/world_anchor.h"
#include "util/ext/camera_extension.h"

namespace tarnbury {

namespace {

// Puts an object at a world position; an interface element is moved by its rectangle, since the canvas
// puts its transform back where the rectangle says.
void MoveTo(Object& object, Vec3 world) {
  auto* rect = object.Get<RectTransform>();
  Object* parent = object.parent();
  if (!rect || !parent) {
    object.transform().SetPosition(world);
    return;
  }
  const Vec3 delta = world - object.transform().position();
  // The fourth component is 0 because this is a direction: the parent's rotation and scale apply
  // but its position does not. Under an unrotated parent of scale 2, a world step of 10 becomes an
  // anchored step of 5.
  const Vec3 local = Vec3(parent->transform().worldToLocal() * Vec4(delta, 0));
  rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2{local});
}

}  // namespace

void Follower::Start() {
  // Replaces the configured offset with the distance found at start; without a target at that
  // moment the configured one stays.
  if (holdStartOffset && target) offset = transform().position() - target->transform().position();
}

// Update and FixedUpdate test the same switch in opposite ways, so a frame's movement is never
// applied by both.
void Follower::Update() {
  if (!fixedUpdate) Follow(static_cast<float>(engine().time().deltaTime));
}

void Follower::FixedUpdate() {
  if (fixedUpdate) Follow(static_cast<float>(engine().time().fixedDeltaTime));
}

void Follower::Follow(float dt) {
  if (!target) return;
  const Vec3 own = transform().position();
  const Vec3 aim = target->transform().position() + offset;
  // An axis that is not followed aims at the object's own coordinate and so stays where it is.
  const Vec3 goal{followX ? aim.x : own.x, followY ? aim.y : own.y, followZ ? aim.z : own.z};
  // Covers a share of the remaining gap: speed 5 at a dt of 0.02 moves a tenth of the way. The
  // clamp makes a long frame land on the goal instead of overshooting it.
  MoveTo(object(), smooth ? glm::mix(own, goal, std::clamp(speed * dt, 0.f, 1.f)) : goal);
}

namespace {

// Moves an object to a local position that lasts: an interface object's layout sets its local position
// from its anchored position on every pass, so that is moved along.
void PlaceLocally(Object& object, Vec3 local) {
  if (auto* rect = object.Get<RectTransform>()) {
    const Vec3 now = object.transform().localPosition();
    // Only x and y pass through the anchored position; a change in z is carried by
    // SetLocalPosition below, which also makes the new place valid before the next layout pass.
    if (local.x != now.x || local.y != now.y)
      rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2{local.x - now.x, local.y - now.y});
  }
  object.transform().SetLocalPosition(local);
}

}  // namespace

void ListVertical::Update() {
  // Placing by child index every frame lets added, removed or reordered children take their new
  // slots without any notification.
  for (int i = 0; i < object().childCount(); ++i) PlaceLocally(*object().child(i), GetPositionAt(i));
}

void ZorRotate2D::Update() {
  if (!playing) return;
  // With a body, physics does the turning, so the transform must not be rotated as well. Without
  // one, speed 90 at a dt of 0.02 turns it by 1.8 about z.
  if (RigidBody2D* body = body2D.TryGet()) {
    body->angularVelocity = speed;
    return;
  }
  transform().Rotate({0, 0, speed * static_cast<float>(engine().time().deltaTime)});
}

std::string ForceAdder2D::ForceParam::ToJson() const {
  return nlohmann::json{{"force", {{"x", force.x}, {"y", force.y}}}, {"mode", mode}}.dump();
}

std::optional<ForceAdder2D::ForceParam> ForceAdder2D::ForceParam::FromJson(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // ends as nullopt. Missing parts are accepted: {"force":{"x":2}} gives the force (2, 0) and mode
  // 0.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  ForceParam param;
  const auto force = json.find("force");
  if (force != json.end() && force->is_object()) {
    param.force = {force->value("x", 0.f), force->value("y", 0.f)};
  }
  param.mode = json.value("mode", 0);
  return param;
}

void ForceAdder2D::Awake() {
  if (auto* body = object().Get<RigidBody2D>()) body_ = *body;
}

void ForceAdder2D::AddForce(std::string_view text) {
  const auto param = ForceParam::FromJson(text);
  RigidBody2D* body = body_.TryGet();
  // Unreadable text and a missing body share this warning, so the text it quotes may be well
  // formed.
  if (!param || !body) {
    LogWarning("{}: no force in \"{}\"", object().path(), text);
    return;
  }
  // Mode 1 is an impulse; any other number is applied as a continuous force.
  body->AddForce(param->force, param->mode == 1 ? ForceMode2D::Impulse : ForceMode2D::Force);
}

// Takes the snapshot that OnDisable restores, so a reused object starts its next activation as it
// first woke. Only the first kind of visual found is remembered, in the order graphic, sprite,
// mesh.
void ResetTransform::Awake() {
  position_ = transform().localPosition();
  rotation_ = transform().localRotation();
  scale_ = transform().localScale();
  if (auto* graphic = object().Get<Graphic>()) {
    hasColor_ = true;
    color_ = graphic->color();
  } else if (auto* sprite = object().Get<SpriteRenderer>()) {
    hasColor_ = true;
    color_ = sprite->color;
  } else if (auto* mesh = object().Get<MeshRenderer>()) {
    hasTint_ = true;
    tint_ = mesh->color;
  }
}

void ResetTransform::OnDisable() {
  transform().SetLocal(position_, rotation_, scale_);
  if (auto* body = object().Get<RigidBody>()) {
    body->Sleep();
  } else if (auto* body2D = object().Get<RigidBody2D>()) {
    body2D->Sleep();
  }
  // The has flags stop a visual that was added after Awake from being painted with a colour that
  // was never recorded.
  if (auto* graphic = object().Get<Graphic>(); graphic && hasColor_) {
    graphic->SetColor(color_);
  } else if (auto* sprite = object().Get<SpriteRenderer>(); sprite && hasColor_) {
    sprite->color = color_;
  } else if (auto* mesh = object().Get<MeshRenderer>(); mesh && hasTint_) {
    mesh->color = tint_;
  }
}

void SyncTransform::Sync() {
  Object* from = source.TryGet();
  if (!from) return;
  const Transform& s = from->transform();
  if (syncPosition) {
    const Object* parent = object().parent();
    // The source's world position is turned into the parent's space; at the root, world and local
    // are the same.
    PlaceLocally(object(), parent ? parent->transform().InverseTransformPoint(s.position()) : s.position());
  }
  if (syncRotation) transform().SetRotation(s.rotation());
  if (syncScale) {
    // Matches the source's world scale through the parent's, so that repeating it changes nothing.
    const Object* parent = object().parent();
    const Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3{1};
    const Vec3 world = s.lossyScale();
    Vec3 local = transform().localScale();
    for (int i = 0; i < 3; ++i) {
      // A source of world scale 2 under a parent of 4 gives a local scale of 0.5. An axis the
      // parent flattens to 0 cannot be divided, so it keeps its current local scale.
      if (parentScale[i] != 0) local[i] = world[i] / parentScale[i];
    }
    transform().SetLocalScale(local);
  }
}

void SyncRectTransform::Awake() {
  if (auto* rect = object().Get<RectTransform>()) self_ = *rect;
}

void SyncRectTransform::Sync() {
  RectTransform* self = self_.TryGet();
  const RectTransform* from = source.TryGet();
  // Without a rectangle on both sides nothing is synced, the rotation included.
  if (!self || !from) return;
  // The size goes first so that the position is aligned using the final size.
  if (syncSize) RectTransformExtension::MakeSameSizeAs(*self, *from);
  if (syncPosition) {
    if (syncCenter) {
      RectTransformExtension::MakeSameCenterAs(*self, *from);
    } else {
      RectTransformExtension::MakeSameAnchorAs(*self, *from);
    }
  }
  if (syncRotation) transform().SetRotation(from->transform().rotation());
}

// Puts the walls just outside the camera's view, their inner faces on its edges. For a view from
// -5 with width 10, walls of half width 0.5 and no margin stand at -5.5 and 5.5; a positive margin
// moves them inwards.
void ScreenBorder2D::Place() {
  Camera* camera = FindMainCamera(engine());
  if (!camera) {
    LogWarning("{}: no camera to border", object().path());
    return;
  }
  const Rect seen = CameraExtension::GetScreenWorldRect(*camera);
  const auto half = [](const BoxCollider2D& wall) { return std::get<Box2D>(wall.worldShape()).halfExtents; };
  // Changes one coordinate, 0 for x or 1 for y, and keeps the wall's others.
  const auto place = [](BoxCollider2D& wall, int axis, float at) {
    Vec3 position = wall.transform().position();
    position[axis] = at;
    MoveToWorld(wall.object(), position);
  };
  if (BoxCollider2D* wall = left.TryGet()) place(*wall, 0, seen.x - half(*wall).x + marginLeft);
  if (BoxCollider2D* wall = right.TryGet())
    place(*wall, 0, seen.x + seen.width + half(*wall).x - marginRight);
  if (BoxCollider2D* wall = bottom.TryGet()) place(*wall, 1, seen.y - half(*wall).y + marginBottom);
  if (BoxCollider2D* wall = top.TryGet()) place(*wall, 1, seen.y + seen.height + half(*wall).y - marginTop);
}

// An object without a Selectable counts as non-interactable, and the setter below then has no
// effect.
bool Togglable::nonInteractable() const {
  const Selectable* control = object().Get<Selectable>();
  return !control || !control->interactable();
}

void Togglable::SetNonInteractable(bool nonInteractable) {
  if (Selectable* control = object().Get<Selectable>()) control->SetInteractable(!nonInteractable);
}

void Togglable::SetDeactive(bool deactive) { object().SetActive(!deactive); }

Vec3 CircleFormer::GetOffset(int index, int count, float radius) const {
  // No slots on the inner ring (or no radius to grow them from) leaves every item at the centre.
  if (count <= 0 || innermostRadius <= 0) return Vec3{0};
  // Each full ring is skipped by taking its slots off the index and growing the radius; the next
  // ring's slots grow in proportion to it. With 8 slots at radius 1, innermost values the same and
  // a delta of 1, index 10 becomes index 2 of 16 at radius 2, which is 45 degrees.
  while (index >= count) {
    radius += deltaRadius;
    index -= count;
    count = static_cast<int>(std::floor(radius * static_cast<float>(innermostCount) / innermostRadius));
    if (count <= 0) return Vec3{0};
  }
  // Integer division rounds down to whole degrees: slot 1 of 7 stands at 51.
  const int degrees = index * 360 / count;
  const float angle = glm::radians(static_cast<float>(degrees));
  const float x = std::cos(angle) * radius, y = std::sin(angle) * radius;
  return xzPlane ? Vec3{x, 0, y} : Vec3{x, y, 0};
}

void UIAdapter::AdaptWithDelay() {
  // Cancelling the pending timer merges a burst of requests into one adaptation, counted from the
  // last.
  delayed_.Cancel();
  delayed_ = engine().timers().After(this, adaptDelay, [this] { AdaptNow(); });
}

void UIAdapter::AdaptNow() {
  if (!self || !safeArea) return;
  Vec2 screen{0};
  if (screenSize) {
    screen = screenSize();
  } else if (Canvas* canvas = self->canvas()) {
    screen = canvas->pixelRect().size();
  }
  // Long side over short side, for example 1080 by 2340 in portrait gives about 2.17. A zero
  // divisor gives 0, which the test below rejects along with NaN.
  const float rate =
      portrait ? (screen.x != 0 ? screen.y / screen.x : 0) : (screen.y != 0 ? screen.x / screen.y : 0);
  if (!(rate > 0)) {
    LogError("Resulation error: width:{}, height:{}, rate:{}", screen.x, screen.y, rate);
    return;
  }
  // With no platform callback this is Desktop, which never counts as a device, so the plain layout
  // is used.
  const Platform on = platform ? platform() : Platform::Desktop;
  const bool device = on == Platform::IPhone || on == Platform::OSXEditor ||
                      (on == Platform::WindowsEditor && adaptEditor) ||
                      (on == Platform::Android && adaptInAndroid);
  const Vec2 lo = self->anchorMin(), hi = self->anchorMax();
  if (rate > minEnableHWRate && device) {
    if (adaptByRate) {
      // Insets by a share of the parent's height: a top rate of 0.05 lowers a top anchor of 1 to
      // 0.95. The zero offsets then put the edges exactly on the anchors.
      safeArea->SetAnchors(lo + Vec2{0, emptyRateBottom}, hi - Vec2{0, emptyRateTop});
      safeArea->SetOffsetMin(Vec2{0});
      safeArea->SetOffsetMax(Vec2{0});
      if (Image* bar = top.TryGet()) {
        RectTransform& r = RectOf(bar->object());
        r.SetAnchors({lo.x, 1 - emptyRateTop}, hi);
        // Extends the bar one unit past its anchor, over the safe area's edge; the bottom bar does
        // the same upwards.
        r.SetOffsetMin({0, -1});
        r.SetOffsetMax(Vec2{0});
      }
      if (Image* bar = bottom.TryGet()) {
        RectTransform& r = RectOf(bar->object());
        r.SetAnchors(lo, {hi.x, emptyRateBottom});
        r.SetOffsetMin(Vec2{0});
        r.SetOffsetMax({0, 1});
      }
    } else {
      // The fixed-height form insets by offsets instead and leaves both bars as they are.
      safeArea->SetAnchors(lo, hi);
      safeArea->SetOffsetMin({0, emptyHeight});
      safeArea->SetOffsetMax({0, -emptyHeight});
    }
    return;
  }
  // The plain layout fills the whole rectangle and collapses both bars to zero height at its
  // edges, which also undoes an earlier inset by rate.
  safeArea->SetAnchors(lo, hi);
  safeArea->SetOffsetMin(Vec2{0});
  safeArea->SetOffsetMax(Vec2{0});
  if (Image* bar = top.TryGet()) {
    RectTransform& r = RectOf(bar->object());
    r.SetAnchors({lo.x, hi.y}, hi);
    r.SetOffsetMin(Vec2{0});
    r.SetOffsetMax(Vec2{0});
  }
  if (Image* bar = bottom.TryGet()) {
    RectTransform& r = RectOf(bar->object());
    r.SetAnchors(lo, {hi.x, lo.y});
    r.SetOffsetMin(Vec2{0});
    r.SetOffsetMax(Vec2{0});
  }
}

// Without a bar image the sprite is dropped, not kept for later.
void UIAdapter::TopChangeSprite(std::shared_ptr<const Sprite> sprite) {
  if (Image* bar = top.TryGet()) bar->SetSprite(std::move(sprite));
}

void UIAdapter::BottomChangeSprite(std::shared_ptr<const Sprite> sprite) {
  if (Image* bar = bottom.TryGet()) bar->SetSprite(std::move(sprite));
}

void DelayHandler::InvokeDelay(float delay) {
  // onDelay is read when the timer fires, so listeners added during the wait are called too.
  timer_ = engine().timers().After(this, delay, [this] { onDelay.Invoke(); });
}

// The layer reported is that of the object that touched the trigger, not this object's own.
void TriggerHandler::OnTriggerEnter(Collider& other) { enter.Report(other.object().layer(), other); }
void TriggerHandler::OnTriggerStay(Collider& other) { stay.Report(other.object().layer(), other); }
void TriggerHandler::OnTriggerExit(Collider& other) { exit.Report(other.object().layer(), other); }

}  // namespace tarnbury
