#include "ui/panels/ui_controller.h"

#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"

namespace tarnbury {
namespace {

// A show starts this much smaller than the target's size; a hide ends this much smaller.
constexpr float kPopFrom = 0.82f;
constexpr float kHideTo = 0.9f;

}  // namespace

UIController::UIController(const UIController& other)
    : Component(other),
      showOnAwake(other.showOnAwake),
      onHideAction(other.onHideAction),
      onShow(other.onShow),
      onHide(other.onHide),
      popTarget(other.popTarget),
      showTime(other.showTime),
      hideTime(other.hideTime) {}

void UIController::SetIsShow(bool show) {
  isShow_ = show;
  if ((show ? showTime : hideTime) > 0) {
    Animate(show);
  } else if (show) {
    OnShow();
  } else {
    OnHide();
  }
}

void UIController::Animate(bool show) {
  tween_.Kill();
  Object& target = popTarget ? *popTarget : object();
  CanvasGroup* group = target.Get<CanvasGroup>();
  if (!group) group = &target.Add<CanvasGroup>();
  // Taps wait until the show has settled, and a hiding panel takes none; the controls keep their look.
  group->blocksRaycasts = false;
  Transform& pose = target.transform();
  const float from = show ? kPopFrom : 1;
  const float to = show ? 1 : kHideTo;
  const Ref<CanvasGroup> fade(*group);
  const auto apply = [&pose, fade, from, to, show](const float& t) {
    const float scale = from + (to - from) * t;
    pose.SetLocalScale(Vec3{scale, scale, 1});
    if (CanvasGroup* g = fade.TryGet()) g->SetAlpha(show ? std::min(1.f, t * 2) : 1 - t);
  };
  apply(0);
  float progress = 0;
  tween_ = engine()
               .Service<Tweens>()
               .To<float>([progress]() mutable { return progress; }, apply, 1, show ? showTime : hideTime)
               .SetEase(show ? Ease::BackOut : Ease::SineIn)
               .SetOwner(*this)
               .OnComplete([this, fade, show] {
                 if (CanvasGroup* g = fade.TryGet()) g->blocksRaycasts = show;
                 if (show) {
                   OnShow();
                 } else {
                   OnHide();
                 }
               });
}

void UIController::Show() {
  if (!object().activeSelf()) {
    lastShowAtFrame_ = engine().time().frameCount;
    object().SetActive(true);
  }
  SetIsShow(true);
}

void UIController::Hide() { SetIsShow(false); }

void UIController::Show(std::function<void()> listener) {
  showListeners_.push_back(std::move(listener));
  Show();
}

void UIController::Hide(std::function<void()> listener) {
  hideListeners_.push_back(std::move(listener));
  Hide();
}

void UIController::OnEnable() {
  if (showOnAwake && lastShowAtFrame_ != engine().time().frameCount) Show();
  lastShowAtFrame_ = -1;
}

void UIController::OnShow() {
  onShow.Invoke();
  auto listeners = std::exchange(showListeners_, {});
  for (auto& listener : listeners) listener();
}

void UIController::OnHide() {
  switch (onHideAction) {
    case OnHideAction::Disable:
      object().SetActive(false);
      break;
    case OnHideAction::Destroy:
      Destroy(object());
      break;
    case OnHideAction::None:
      break;
  }
  onHide.Invoke();
  auto listeners = std::exchange(hideListeners_, {});
  for (auto& listener : listeners) listener();
}

}  // namespace tarnbury
