/*
 * Splits closing into a request, which starts the animation, and a delayed CloseNow, which does
 * the reporting and the real close.
 */
#include "ui/panels/animated_panel.h"

#include "core/properties/typed_properties.h"
#include "engine/motion/animator.h"
#include "services/ads/user_category_manager.h"
#include "ui/ui_hooks.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

void AnimatedPanel::Close() {
  if (isClickClose || !IsOpened() || closing()) return;
  isClickClose = true;
  PlayUiSound("ui_button_click");
  if (Animator* animator = uiAnimator.TryGet()) animator->SetBool("close", true);
  ZorTiming::CallDelayed(
      kCloseDelay, [this] { CloseNow(); }, Segment::Update, {}, CallOwner(this));
}

void AnimatedPanel::CloseNow() {
  OnAnimatedClose();
  if (refreshesFloors()) BoolObservableProperty::SetValue("changeCarLevel", true);
  if (fullScreen()) {
    if (UserCategoryManager* users = UserCategoryManager::instance()) users->OnCloseFullScreenPanel();
  }
  // The base Close comes last, so the hook and the reports above run before the panel goes.
  Panel::Close();
}

}  // namespace tarnbury
