/*
 * Runs radial countdowns drawn from a pool. Creating a circle sets its target and time, then
 * enters it in the list for its type. From then on the update advances the fill, and the late
 * update moves the circle to the target's place on the canvas. When the time is up, or when a
 * caller asks for it, recycling takes the circle off its list and hands it back to the pool.
 */
#include "ui/indicators/countdown_circle.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "ui/indicators/world_anchor.h"

namespace tarnbury {

namespace {

// The canvas size the indicator is laid out in: its own canvas, else the reference size.
Vec2 CanvasSizeOf(const Object& object) {
  if (const Canvas* canvas = object.GetInParent<Canvas>()) return canvas->size();
  return Canvas::kReferenceSize;
}

// Removes each entry of the circle and does nothing when it is not listed.
void Forget(std::vector<CountdownCircle*>& list, const CountdownCircle* circle) {
  list.erase(std::remove(list.begin(), list.end(), circle), list.end());
}

}  // namespace

std::vector<CountdownCircle*>& CountdownCircleOwners::salesman() {
  static std::vector<CountdownCircle*> circles;
  return circles;
}

std::vector<CountdownCircle*>& CountdownCircleOwners::hire() {
  static std::vector<CountdownCircle*> circles;
  return circles;
}

CountdownCircle* CountdownCircle::Create(float countdownTime, Object* target, Vec3 offset,
                                         CountdownCircleType type, Ref<CountdownCircle>* salesmanSlot) {
  // Null is returned when there is no pool or the pool yields no item, so callers must check the
  // result.
  CountdownCirclePool* pool = static_cast<CountdownCirclePool*>(CountdownCirclePool::instance);
  if (!pool) return nullptr;
  SamplePool::PoolObject* item = pool->GetObjectFromPool(kPoolName, Vec3{0}, kNoRotation);
  if (!item) return nullptr;
  CountdownCircle* circle = item->object().Get<CountdownCircle>();
  if (!circle) circle = &item->object().Add<CountdownCircle>();
  circle->Setup(countdownTime, target, offset);
  circle->countdownCircleType = type;
  // The slot is filled for the salesman type only; a hire circle leaves it untouched.
  if (type == CountdownCircleType::Saleman) {
    CountdownCircleOwners::salesman().push_back(circle);
    if (salesmanSlot) *salesmanSlot = circle;
  } else {
    CountdownCircleOwners::hire().push_back(circle);
  }
  return circle;
}

void CountdownCircle::Recycle(CountdownCircle* circle) {
  if (!circle) return;
  // The list is chosen by the circle's current type, so the type must not change between creation
  // and recycling, or the entry would stay behind in the other list.
  Forget(circle->countdownCircleType == CountdownCircleType::Saleman ? CountdownCircleOwners::salesman()
                                                                     : CountdownCircleOwners::hire(),
         circle);
  if (auto* pool = CountdownCirclePool::instance) {
    if (circle->object().Get<SamplePool::PoolObject>()) {
      pool->ReturnObjectToPool(circle->object());
      return;
    }
  }
  // Reached when there is no pool or the circle is not a pool item; it is then just switched off.
  circle->object().SetActive(false);
}

void CountdownCircle::Recycle() { Recycle(this); }

void CountdownCircle::Setup(float countdownTime, Object* follow, Vec3 offset) {
  m_FollowTrans = follow;
  m_Offset = offset;
  m_CountdownTime = countdownTime;
  // Placed at once rather than at the next late update, so a reused circle does not first show at
  // its previous target.
  InitPosition();
  transform().SetLocalRotation(kNoRotation);
  Reset();
}

void CountdownCircle::Reset() {
  m_AccTime = 0;
  // A circle without time is full at once.
  fill_ = m_CountdownTime > 0 ? 0.0f : 1.0f;
  if (fillImage) fillImage->SetFillAmount(fill_);
}

Vec2 CountdownCircle::World2UIPos(Vec3 world) {
  Engine* engine = Engine::CurrentOrNull();
  Camera* camera = engine ? FindMainCamera(*engine) : nullptr;
  // Without an engine, a camera or a viewport point the result is zero, which is also the canvas
  // centre.
  if (!camera) return Vec2{0};
  const std::optional<Vec2> viewport = WorldToViewport(*camera, world);
  if (!viewport) return Vec2{0};
  Vec2 size = Canvas::kReferenceSize;
  if (Object* canvas = engine->FindByPath("Canvas")) {
    if (const Canvas* component = canvas->Get<Canvas>()) size = component->size();
  }
  return ViewportToCentred(*viewport, size);
}

Vec3 CountdownCircle::GetUIPosByScreen(Vec2 screen, Vec2 screenSize) {
  if (screenSize.x <= 0 || screenSize.y <= 0) return Vec3{0};
  const Vec2 reference = Canvas::kReferenceSize;
  // Scales pixels to the reference canvas, then moves the origin from the corner to the centre. On
  // a 540 by 960 screen, pixel (270, 480) becomes (540, 960) and then (0, 0), while pixel (0, 0)
  // becomes (-540, -960).
  return Vec3{screen.x * reference.x / screenSize.x - reference.x / 2,
              screen.y * reference.y / screenSize.y - reference.y / 2, 0};
}

void CountdownCircle::InitPosition() {
  if (!m_FollowTrans) return;
  const Vec3 world = m_FollowTrans->transform().position() + m_Offset;
  Engine& engine = object().engine();
  Camera* camera = FindMainCamera(engine);
  if (!camera) return;
  const std::optional<Vec2> viewport = WorldToViewport(*camera, world);
  // With no target, camera or viewport point, the circle keeps its last position.
  if (!viewport) return;
  const Vec2 point = ViewportToCentred(*viewport, CanvasSizeOf(object()));
  if (RectTransform* rect = object().Get<RectTransform>()) {
    rect->SetAnchoredPosition(point);
  } else {
    transform().SetLocalPosition(Vec3{point, 0});
  }
}

void CountdownCircle::Advance(float deltaTime) {
  if (fillImage) fillImage->SetEnabled(enable);
  if (bgImage) bgImage->SetEnabled(enable);
  // The inner maximum keeps the upper bound from falling below the lower one, which clamp
  // requires. With a countdown of 4, 3.9 elapsed and a step of 0.2, the time stops at 4, the fill
  // is exactly 1 and the circle is recycled in this same call. A time scale of 0 freezes the
  // countdown.
  m_AccTime = std::clamp(m_AccTime + deltaTime * timeScale, 0.0f, std::max(m_CountdownTime, 0.0f));
  fill_ = m_CountdownTime > 0 ? m_AccTime / m_CountdownTime : 1.0f;
  if (fillImage) fillImage->SetFillAmount(fill_);
  if (m_AccTime >= m_CountdownTime) Recycle();
}

void CountdownCircle::Update() { Advance(static_cast<float>(engine().time().deltaTime)); }

void CountdownCircle::LateUpdate() {
  if (isFollow) InitPosition();
}

}  // namespace tarnbury
