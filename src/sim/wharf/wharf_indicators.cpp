/*
 * Shows how far a job has come with indicators that stay over a point of the world, and reuses
 * them instead of making new ones. A pool's Create wakes an idle indicator or clones the template
 * and hands it to Init. From then on Update advances the fill and LateUpdate places it on the
 * pool's canvas. When the time is up, Recycle returns the indicator to its pool's stack before it
 * tells the owner.
 */
#include "sim/wharf/wharf_indicators.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "ui/indicators/world_anchor.h"
#include "util/ext/camera_extension.h"

namespace tarnbury {

// Overwrites all that an earlier use left behind, since the same indicator comes back from the
// stack. With a null `follow` the target stays empty and LateUpdate leaves the position alone.
void WharfIndicator::Init(Object* follow, float duration, Vec3 worldOffset, std::function<void()> finish) {
  onFinish = std::move(finish);
  target = follow ? Ref<Object>(*follow) : Ref<Object>();
  dur = duration;
  offset = worldOffset;
  timer = 0;
  SetProgress(0);
}

// Keeps the raw value but clamps what the image gets: a timer of 2.1 over 2 seconds leaves 1.05 in
// `fill_` and draws 1.
void WharfIndicator::SetProgress(float value) {
  fill_ = value;
  if (Image* fill = FillImg.TryGet()) fill->SetFillAmount(std::clamp(value, 0.f, 1.f));
}

void WharfIndicator::Recycle(bool callback) {
  // The owner may start over from its callback; the indicator is out of its hands by then.
  std::function<void()> finish = std::move(onFinish);
  // A moved-from std::function may still hold something, so it is emptied by hand.
  onFinish = nullptr;
  target = {};
  ReturnToPool();
  if (callback && finish) finish();
}

// With no duration the bar returns here and keeps the fill its owner set, while the circle counts
// on with its fill held at 0.
void WharfIndicator::Update() {
  if (dur <= 0 && !countsWithoutDuration()) return;
  timer += static_cast<float>(engine().time().deltaTime);
  SetProgress(dur > 0 ? timer / dur : 0);
  if (dur > 0 && timer >= dur) Recycle(true);
}

void WharfIndicator::LateUpdate() {
  Object* follow = target.TryGet();
  RectTransform* canvas = Canvas();
  RectTransform* rect = object().Get<RectTransform>();
  if (!follow || !canvas || !rect) return;
  Camera* camera = FindMainCamera(engine());
  if (!camera) return;
  const Vec3 point =
      CameraExtension::WorldToCanvasPoint(*camera, *canvas, follow->transform().position() + offset);
  rect->SetAnchoredPosition({point.x, point.y});
  const Vec3 local = object().transform().localPosition();
  object().transform().SetLocalPosition({local.x, local.y, 0});
}

template <class T>
T* WharfIndicatorPool<T>::Create(Object* target, float dur, Vec3 offset, std::function<void()> onFinish) {
  T* indicator = nullptr;
  // Null entries on the stack are popped and skipped.
  while (!stack.empty() && !indicator) {
    indicator = stack.back();
    stack.pop_back();
  }
  if (indicator) {
    indicator->object().SetActive(true);
  } else {
    const Object* original = prefab.TryGet();
    // Without a template the caller gets null and `onFinish` is dropped without being run.
    if (!original) return nullptr;
    Object& copy = engine().Instantiate(*original, &object());
    copy.SetActive(true);
    indicator = copy.Get<T>();
    if (!indicator) return nullptr;
  }
  indicator->Init(target, dur, offset, std::move(onFinish));
  return indicator;
}

template <class T>
void WharfIndicatorPool<T>::Recycle(T& indicator) {
  indicator.object().SetActive(false);
  // A second recycle of the same indicator must not stack it twice, or two owners would be given
  // the same one.
  if (std::find(stack.begin(), stack.end(), &indicator) == stack.end()) stack.push_back(&indicator);
}

// The template bodies live here, so these two instantiations are what other files link to.
template class WharfIndicatorPool<ProgressUI>;
template class WharfIndicatorPool<CircleUI>;

ProgressUIPool* ProgressUIPool::Instance() { return EnsureIndicatorPool<ProgressUIPool>("ProgressUIPool"); }
void ProgressUIPool::OnDestroy() {
  // A newer pool that has already taken over `instance` keeps it.
  if (instance == this) instance = nullptr;
}
CircleUIPool* CircleUIPool::Instance() { return EnsureIndicatorPool<CircleUIPool>("CircleUIPool"); }
void CircleUIPool::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ProgressUI::ReturnToPool() {
  if (ProgressUIPool* pool = ProgressUIPool::instance) pool->Recycle(*this);
}
RectTransform* ProgressUI::Canvas() const {
  return ProgressUIPool::instance ? ProgressUIPool::instance->CanvasRt() : nullptr;
}
void CircleUI::ReturnToPool() {
  if (CircleUIPool* pool = CircleUIPool::instance) pool->Recycle(*this);
}
RectTransform* CircleUI::Canvas() const {
  return CircleUIPool::instance ? CircleUIPool::instance->CanvasRt() : nullptr;
}

}  // namespace tarnbury
