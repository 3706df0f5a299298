/*
 * Fills the hooks in Ui() and those of ZorUpgrade with small functions that pass each call on to
 * audio, localization, analytics, remote settings or panels. They look their service up when they
 * are called, not when they are connected. A second call of ConnectStartUpLinks replaces every
 * hook set by the first.
 */
#include "shell/start_up_links.h"

#include "services/analytics/zor_analytics.h"
#include "services/remote/zor_remote_config.h"
#include "shell/audio_manager.h"
#include "shell/localization.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"
#include "util/zor_upgrade.h"

namespace tarnbury {
namespace {

// The audio manager when there is one; nullptr otherwise, without making one.
AudioManager* Sound() {
  return AudioManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : AudioManager::instance();
}

}  // namespace

void ConnectStartUpLinks(bool debug) {
  UiHooks& ui = Ui();
  // Captured by value: a later change to the caller's variable does not reach the hook.
  ui.debug = [debug] { return debug; };
  ui.playSound = [](std::string_view sound, float volumeScale) {
    // Asked for on each call, so no pointer is kept that could outlive the manager. A sound
    // requested while there is none is dropped.
    if (AudioManager* audio = Sound()) audio->PlaySound(sound, volumeScale);
  };
  ui.localize = [](std::string_view key) { return Localization::GetMultilineText(key); };
  ui.muteMusic = [](bool muted) {
    // Without a manager the switch is dropped too; nothing here keeps it for a manager made later.
    if (AudioManager* audio = Sound()) audio->SetMuteMusic(muted);
  };
  ui.muteSound = [](bool muted) {
    if (AudioManager* audio = Sound()) audio->SetMuteSound(muted);
  };
  ui.socialReady = [] { return ZorAnalytics::IsAppEventsInitialized(); };
  ui.logPanel = [](std::string_view panel) { ZorAnalytics::LogPanel(panel); };
  ui.logEvent = [](std::string_view name, std::string_view key, int value) {
    ZorAnalytics::LogEvent(name, key, static_cast<std::int32_t>(value));
  };
  ui.logScene = [] { ZorAnalytics::LogScene(); };
  ui.clickButton = [](std::string_view button, std::string_view where) {
    ZorAnalytics::ClickButton(button, where);
  };
  ui.earn = [](std::string_view counter, double amount, std::string_view reason) {
    ZorAnalytics::Earn(counter, amount, reason);
  };
  // The update prompt: its address is the remote settings', its panel opens by name, its visit is counted.
  ZorUpgrade::upgradeUrl = [] { return ZorRemoteConfig::upgradeUrl(); };
  ZorUpgrade::openPanel = [](std::string_view panel) { Panel::Open(panel); };
  // These events carry no number, so they take the LogEvent form with two texts, unlike
  // ui.logEvent above.
  ZorUpgrade::logEvent = [](std::string_view name, std::string_view key) {
    ZorAnalytics::LogEvent(name, key);
  };
}

}  // namespace tarnbury
