/*
 * Routes the interface's requests to the rest of the game through one shared set of replaceable
 * callbacks. GameHooks builds the default set, Ui keeps it in a function-local static made on
 * first use, and the free functions fetch it again on each call. A hook that is swapped through Ui
 * therefore takes effect from the next call on.
 */
#include "ui/ui_hooks.h"

#include "services/analytics/zor_analytics.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/localization.h"

namespace tarnbury {
namespace {

// The audio manager that the game made; the interface never makes one itself.
AudioManager* Audio() {
  return AudioManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : AudioManager::instance();
}

UiHooks GameHooks() {
  UiHooks hooks;
  hooks.debug = [] { return GameManager::launch().debug; };
  hooks.playSound = [](std::string_view sound, float volumeScale) {
    // Looked up at each call instead of captured, so the hook can be made before the manager
    // exists and outlive it; the sound is then dropped.
    if (AudioManager* audio = Audio()) audio->PlaySound(sound, volumeScale);
  };
  hooks.socialReady = [] { return ZorAnalytics::IsAppEventsInitialized(); };
  hooks.logPanel = [](std::string_view panel) { ZorAnalytics::LogPanel(panel); };
  hooks.logEvent = [](std::string_view name, std::string_view key, int value) {
    ZorAnalytics::LogEvent(name, key, static_cast<std::int32_t>(value));
  };
  hooks.logScene = [] { ZorAnalytics::LogScene(); };
  hooks.clickButton = [](std::string_view button, std::string_view where) {
    ZorAnalytics::ClickButton(button, where);
  };
  hooks.earn = [](std::string_view counter, double amount, std::string_view reason) {
    ZorAnalytics::Earn(counter, amount, reason);
  };
  hooks.localize = [](std::string_view key) { return Localization::GetMultilineText(key); };
  hooks.muteMusic = [](bool muted) {
    if (AudioManager* audio = Audio()) audio->SetMuteMusic(muted);
  };
  hooks.muteSound = [](bool muted) {
    if (AudioManager* audio = Audio()) audio->SetMuteSound(muted);
  };
  // flyUfo is still empty here. Whoever calls it has to test it first, because calling an empty
  // std::function throws.
  return hooks;
}

}  // namespace

UiHooks& Ui() {
  static UiHooks hooks = GameHooks();
  return hooks;
}

// Assigns over the same object, so references taken from Ui() stay valid; a flyUfo set earlier is
// emptied too.
void ResetUiHooks() { Ui() = GameHooks(); }

bool UiDebug() { return Ui().debug && Ui().debug(); }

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
