/*
 * Subscribes to the click of the object's Button and turns a failed Panel::Open into a toast; an
 * empty panelName makes the click silent and without effect.
 */
#include "ui/widgets/open_panel_button.h"

#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/toast.h"

namespace tarnbury {

void OpenPanelButton::Start() {
  Button* button = object().Get<Button>();
  if (!button) return;
  button->onClick.Subscribe(this, [this] {
    if (panelName.empty()) return;
    PlayUiSound("ui_button_click");
    if (!Panel::Open(panelName)) Toast::Show(LocalizeUi(missingKey));
  });
}

}  // namespace tarnbury
