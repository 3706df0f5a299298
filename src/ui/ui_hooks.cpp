#include "ui/ui_hooks.h"

namespace tarnbury {

UiHooks& Ui() {
  static UiHooks hooks;
  return hooks;
}

void ResetUiHooks() { Ui() = UiHooks{}; }

void PlayUiSound(std::string_view sound, float volumeScale) {
  if (Ui().playSound) Ui().playSound(sound, volumeScale);
}

void LogUiEvent(std::string_view name, std::string_view key, int value) {
  if (Ui().logEvent) Ui().logEvent(name, key, value);
}

void LogUiClick(std::string_view button, std::string_view where) {
  if (Ui().clickButton) Ui().clickButton(button, where);
}

void LogUiEarn(std::string_view counter, double amount, std::string_view reason) {
  if (Ui().earn) Ui().earn(counter, amount, reason);
}

std::string LocalizeUi(std::string_view key) { return Ui().localize ? Ui().localize(key) : std::string(key); }

}  // namespace tarnbury
