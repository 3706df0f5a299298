/*
 * Gives panels their common life cycle and forwards the static calls by name to the current
 * PanelController. An opening stores the callbacks, runs OnOpen and then activates the object; a
 * close marks the panel, runs OnClose and then hides or destroys it. A cancel reports itself
 * through onClick and goes on into the same close. Without a controller the static calls do
 * nothing and return null or false.
 */
#include "ui/panels/panel.h"

#include "engine/scene/engine.h"
#include "ui/panels/panel_controller.h"
#include "ui/panels/ui_controller.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr std::string_view kOpenSound = "ui_open_popup";
constexpr std::string_view kCloseSound = "ui_close_popup";

}  // namespace

Panel* Panel::top() {
  PanelController* controller = PanelController::instance();
  return controller ? controller->topPanel() : nullptr;
}

bool Panel::IsOpened(std::string_view name) {
  PanelController* controller = PanelController::instance();
  return controller && controller->IsPanelOpened(name);
}

Panel* Panel::Open(std::string_view name, ClickCallback onClick, CloseCallback onClose) {
  PanelController* controller = PanelController::instance();
  return controller ? controller->OpenPanel(name, std::move(onClick), std::move(onClose)) : nullptr;
}

void Panel::OpenPending(std::string_view name, Condition condition, bool singleTop, float delay,
                        bool allowDup, ClickCallback onClick, CloseCallback onClose) {
  if (PanelController* controller = PanelController::instance()) {
    controller->OpenPendingPanel(name, std::move(condition), singleTop, delay, allowDup, std::move(onClick),
                                 std::move(onClose));
  }
}

void Panel::Close(std::string_view name) {
  if (PanelController* controller = PanelController::instance()) controller->ClosePanel(name);
}

void Panel::Cancel(std::string_view name) {
  if (PanelController* controller = PanelController::instance()) controller->CancelPanel(name);
}

bool Panel::CancelByBack() {
  PanelController* controller = PanelController::instance();
  return controller && controller->CancelPanelByBack();
}

void Panel::CheckBackButton(std::function<void()> finalAction) {
  if (PanelController* controller = PanelController::instance()) controller->CheckBackButton(finalAction);
}

bool Panel::IsOpened() const { return object().activeSelf(); }

void Panel::Open(ClickCallback click, CloseCallback close) {
  // The callbacks are replaced even when the panel is already open, and the previous ones are
  // dropped without being called.
  onClick = std::move(click);
  onClose = std::move(close);
  if (IsOpened()) return;
  // Runs while the object is still inactive, so overrides can fill in the content before it is
  // activated.
  OnOpen();
  object().SetAsLastSibling();
  object().SetActive(true);
  if (UIController* controller = uiController.TryGet()) controller->Show();
}

void Panel::Close() {
  if (!IsOpened() || closing_) return;
  // Marked first, so that a close callback that opens this name again gets a new panel.
  closing_ = true;
  OnClose();
  if (UIController* controller = uiController.TryGet()) {
    controller->Hide();
  } else {
    Destroy(object());
  }
}

void Panel::Cancel() {
  if (!IsOpened() || closing_) return;
  // The opener hears "Cancel" before its close callback runs.
  OnCancel();
  Close();
}

void Panel::OnClick(const std::string& button) {
  LogUiClick(button, name());
  if (onClick) onClick(button);
}

void Panel::OnPointerDown(PointerEvent& event) {
  if (cancelByClickBlank && event.hovered.TryGet() == &object()) Cancel();
}

void Panel::Awake() {
  // Open calls Show itself, so showing on awake is turned off. Hide is set to destroy the object,
  // which matches what Close does for a panel without a UIController.
  if (auto* controller = object().Get<UIController>()) {
    uiController = *controller;
    controller->showOnAwake = false;
    controller->onHideAction = UIController::OnHideAction::Destroy;
  }
}

void Panel::OnOpen() {
  if (openCloseSounds) PlayUiSound(kOpenSound, 1);
  // The opening is logged only once the social hook is set and reports ready.
  if (Ui().socialReady && Ui().socialReady()) {
    if (Ui().logPanel) Ui().logPanel(name());
    LogUiEvent(name(), "Open", 1);
  }
}

void Panel::OnClose() {
  if (openCloseSounds) PlayUiSound(kCloseSound, 1);
  LogUiEvent(name(), "Close", 0);
  if (Ui().logScene) Ui().logScene();
  // Runs last in the base version. An override that calls the base first therefore does its own
  // work after the opener's callback, as RewardPanel does to credit one request before showing the
  // next.
  if (onClose) onClose();
}

void Panel::OnCancel() { OnClick(std::string(kCancel)); }

}  // namespace tarnbury
