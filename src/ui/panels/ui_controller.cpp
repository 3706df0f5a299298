#include "ui/panels/ui_controller.h"

#include "engine/scene/engine.h"

namespace tarnbury {

void UIController::SetIsShow(bool show) {
  isShow_ = show;
  if (show) {
    OnShow();
  } else {
    OnHide();
  }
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
