/*
 * Plays the show and hide of an object along one of two paths, chosen at each call by whether
 * controlled() finds an animator with a controller. On the animator path SetIsShow() only sets
 * parameters, and Update() learns of the end by polling the state machine. On the other path a
 * tween, or a direct call when the time is 0, reports the end. Both paths finish in OnShow() or
 * OnHide(), which raise the event and then use up the one-shot listeners.
 */
#include "ui/panels/ui_controller.h"

#include <stdexcept>

#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"

namespace tarnbury {
namespace {

// A show starts this much smaller than the target's size; a hide ends this much smaller.
constexpr float kPopFrom = 0.82f;
constexpr float kHideTo = 0.9f;

}  // namespace

// Only the settings and events are copied. The listeners, the running tween, the shown flag and
// the watcher start fresh, so a copy taken during a show does not answer to the original's
// waiters.
UIController::UIController(const UIController& other)
    : Component(other),
      showOnAwake(other.showOnAwake),
      onHideAction(other.onHideAction),
      onShow(other.onShow),
      onHide(other.onHide),
      popTarget(other.popTarget),
      showTime(other.showTime),
      hideTime(other.hideTime) {}

// Normalized time reaches 1 when the state has played once. Polled at 0.4, 0.9, 1.1 and 1.3, it
// reports at 1.1 alone, where the time before was still under 1. A drop to 0.2 means a new entry
// and arms it again.
UIControllerStateMachine::Finished UIControllerStateMachine::Watch(const Animator& animator) {
  const bool show = animator.IsInState(UIController::kShowState);
  if (!show && !animator.IsInState(UIController::kHideState)) {
    state_ = -1;
    return Finished::None;
  }
  const float time = animator.normalizedTime();
  // Entering the state, or entering it again, starts its count afresh.
  if (animator.currentState() != state_ || time < lastNormalizedTime_) lastNormalizedTime_ = 0;
  state_ = animator.currentState();
  const bool reached = time >= 1 && lastNormalizedTime_ < 1;
  lastNormalizedTime_ = time;
  if (!reached) return Finished::None;
  return show ? Finished::Show : Finished::Hide;
}

Animator* UIController::controlled() const {
  Animator* animator = object().Get<Animator>();
  return animator && animator->hasController() ? animator : nullptr;
}

bool UIController::isShow() const {
  const Animator* animator = controlled();
  if (!animator) return isShow_;
  // The parameter is looked up before it is read, so a controller without it counts as not shown.
  return animator->ParameterId(kIsShow) >= 0 && animator->GetBool(kIsShow);
}

bool UIController::isPlaying() const {
  const Animator* animator = controlled();
  if (!animator) return tween_.active();
  // A state that loops or holds past its first play no longer counts as playing.
  return (animator->IsInState(kShowState) || animator->IsInState(kHideState)) &&
         animator->normalizedTime() < 1;
}

// An animator that has not entered a state yet also answers true, so the first show or hide is not
// held back.
bool UIController::canTransitionToSelf() const {
  const Animator* animator = controlled();
  if (!animator || animator->currentState() < 0) return true;
  return animator->ParameterId(kCanTransitionToSelf) >= 0 && animator->GetBool(kCanTransitionToSelf);
}

// Serves the animator path alone; the tween reports its own end.
void UIController::Update() {
  Animator* animator = controlled();
  if (!animator) return;
  switch (watcher_.Watch(*animator)) {
    case UIControllerStateMachine::Finished::Show:
      OnShow();
      break;
    case UIControllerStateMachine::Finished::Hide:
      // A hide that a show overtook is not an end.
      if (!isShow()) OnHide();
      break;
    case UIControllerStateMachine::Finished::None:
      break;
  }
}

void UIController::SetIsShow(bool show) {
  if (Animator* animator = controlled()) {
    // The bool is set before the trigger, so the change that the trigger starts finds the new
    // direction.
    animator->SetBool(kIsShow, show);
    animator->SetTrigger(kPlay);
    return;
  }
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
  // Ends the tween of an earlier show or hide, which would otherwise go on writing the same scale
  // and alpha.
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
  // A show is fully opaque by t = 0.5, while its scale goes on from 0.82 to 1. BackOut runs past 1
  // on the way: t = 1.1 gives a scale of about 1.018, and the alpha is capped for that reason. A
  // hide at t = 0.5 has scale 0.95 and alpha 0.5.
  const auto apply = [&pose, fade, from, to, show](const float& t) {
    const float scale = from + (to - from) * t;
    pose.SetLocalScale(Vec3{scale, scale, 1});
    if (CanvasGroup* g = fade.TryGet()) g->SetAlpha(show ? std::min(1.f, t * 2) : 1 - t);
  };
  // Sets the starting pose at once, so the object is not seen at its old scale before the tween's
  // first step.
  apply(0);
  float progress = 0;
  tween_ = engine()
               .Service<Tweens>()
               .To<float>([progress]() mutable { return progress; }, apply, 1, show ? showTime : hideTime)
               .SetEase(show ? Ease::BackOut : Ease::SineIn)
               .SetOwner(*this)
               .OnComplete([this, fade, show] {
                 // Taps are restored before OnShow(), so its listeners find a panel that already
                 // answers. After a hide they stay blocked until the next show ends.
                 if (CanvasGroup* g = fade.TryGet()) g->blocksRaycasts = show;
                 if (show) {
                   OnShow();
                 } else {
                   OnHide();
                 }
               });
}

void UIController::Show() {
  // Already shown and not allowed to replay: if the show is over, OnShow() is called directly so
  // that a new listener is still answered; if it is running, its own end will answer.
  if (!canTransitionToSelf() && isShow()) {
    if (!isPlaying()) OnShow();
    return;
  }
  if (!object().activeSelf()) {
    // Must be noted before SetActive(), because OnEnable() compares it with the current frame and
    // would otherwise start a second show.
    lastShowAtFrame_ = engine().time().frameCount;
    object().SetActive(true);
  }
  SetIsShow(true);
}

void UIController::Hide() {
  if (canTransitionToSelf() || isShow()) {
    SetIsShow(false);
  } else if (!isPlaying()) {
    OnHide();
  }
}

void UIController::Show(std::function<void()> listener) {
  // Added before the call, since with a show time of 0 the end comes inside Show() itself.
  showListeners_.push_back(std::move(listener));
  Show();
}

void UIController::Hide(std::function<void()> listener) {
  hideListeners_.push_back(std::move(listener));
  Hide();
}

Routine UIController::ShowAsync() {
  // The flag is shared between the listener and the waiting routine, so whichever of them lasts
  // longer can still use it.
  auto finished = std::make_shared<bool>(false);
  Show([finished] { *finished = true; });
  return WaitFor(finished, Ref<UIController>(this), object().name());
}

Routine UIController::HideAsync() {
  auto finished = std::make_shared<bool>(false);
  Hide([finished] { *finished = true; });
  return WaitFor(finished, Ref<UIController>(this), object().name());
}

Routine UIController::WaitFor(std::shared_ptr<bool> finished, Ref<UIController> self, std::string name) {
  // The condition holds the frame's own copies by reference: they live as long as the wait.
  co_await WaitUntil([&] { return *finished || !self.TryGet(); });
  // Only an unfinished wait fails. A hide that destroys its object after telling the listeners
  // counts as finished.
  if (!*finished) throw std::runtime_error(name + " is be destroy, you can't keep waiting.");
}

void UIController::OnEnable() {
  if (showOnAwake && lastShowAtFrame_ != engine().time().frameCount) Show();
  // The mark is good for one enabling only, so switching the object off and on later shows it
  // again.
  lastShowAtFrame_ = -1;
}

void UIController::OnShow() {
  onShow.Invoke();
  // The list is taken out before the calls, so a listener that adds another neither disturbs the
  // loop nor gets it called for this same end.
  auto listeners = std::exchange(showListeners_, {});
  for (auto& listener : listeners) listener();
}

void UIController::OnHide() {
  // The action comes before the event and the listeners, so with Disable they find the object
  // already switched off.
  switch (onHideAction) {
    case OnHideAction::Disable:
      object().SetActive(false);
      if (Animator* animator = object().Get<Animator>()) animator->Reset();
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
