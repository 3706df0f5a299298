// The way to the prompt that asks the player to update the game, and from it to the update's address.
// The remote configuration, the panels and analytics are later layers: they fill these hooks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarnbury {

struct ZorUpgrade {
  // The remote configuration's "upgrade_url", empty when it has none.
  static inline std::function<std::string()> upgradeUrl;
  // Opens a panel by name without callbacks.
  static inline std::function<void(std::string_view)> openPanel;
  // Records an analytics event with one key.
  static inline std::function<void(std::string_view, std::string_view)> logEvent;
  // Hands an address to the system; the desktop's opener by default.
  static inline std::function<bool(std::string_view)> openUrl;

  // Opens "UpgradePanel" when there is an address to go to.
  static void OpenUpgrade();
  // Reports the visit and opens the address, when it is an http or https address.
  static void GotoUpgrade();
  static bool IsWebAddress(std::string_view url);
  static void ResetHooks();
};

// Haptic feedback. The desktop has none, so each asks and reports false.
struct ZorVibrate {
  static inline std::function<bool()> haptics;
  static bool HapticFeedback() { return haptics && haptics(); }
  static bool TapticFeedback() { return haptics && haptics(); }
  static bool VibrateFeedback() { return HapticFeedback(); }
};

}  // namespace tarnbury
