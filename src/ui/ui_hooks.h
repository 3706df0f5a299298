// What the interface asks of the shell and the services (sounds, analytics, texts, the audio switches), as
// hooks: by default they reach the audio manager, the analytics facade and the localization; tests put
// recorders in their place.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarnbury {

struct UiHooks {
  // Whether the game runs with --debug: shortcut and cheat buttons exist only then.
  std::function<bool()> debug;
  // A named sound effect at a volume scale.
  std::function<void(std::string_view sound, float volumeScale)> playSound;
  // Whether the social network's kit is up; a panel's opening is reported only then.
  std::function<bool()> socialReady;
  std::function<void(std::string_view panel)> logPanel;
  std::function<void(std::string_view name, std::string_view key, int value)> logEvent;
  std::function<void()> logScene;
  std::function<void(std::string_view button, std::string_view where)> clickButton;
  // A credited reward: the counter's name, the amount and why.
  std::function<void(std::string_view counter, double amount, std::string_view reason)> earn;
  // The localized (multi-line) text of a key.
  std::function<std::string(std::string_view key)> localize;
  // The audio manager's mute flags.
  std::function<void(bool muted)> muteMusic;
  std::function<void(bool muted)> muteSound;
  // Sends the UFO on its buying run at once.
  std::function<void()> flyUfo;
};

// The one set of hooks; a hook that is emptied does nothing (a missing text is then its key).
UiHooks& Ui();
// Back to the game's own hooks.
void ResetUiHooks();
bool UiDebug();

// The calls, each safe when its hook is empty.
void PlayUiSound(std::string_view sound, float volumeScale = 1);
void LogUiEvent(std::string_view name, std::string_view key, int value);
void LogUiClick(std::string_view button, std::string_view where);
void LogUiEarn(std::string_view counter, double amount, std::string_view reason);
std::string LocalizeUi(std::string_view key);

}  // namespace tarnbury
