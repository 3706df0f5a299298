#include "shell/start_up_links.h"

#include "engine/scene/ref.h"
#include "services/analytics/zor_analytics.h"
#include "services/service_links.h"
#include "shell/audio_manager.h"
#include "shell/localization.h"
#include "shell/message_manager.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// The audio manager when there is one; nullptr otherwise, without making one.
AudioManager* Sound() {
  return AudioManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : AudioManager::instance();
}

}  // namespace

void ConnectStartUpLinks(MessageManager& queue, bool debug) {
  // Held by reference, not found by type: the services post from other threads, where no lookup may run.
  Ref<MessageManager> held(queue);
  ServiceLinks& links = Links();
  links.post = [held](ServiceLinks::Action action) {
    if (MessageManager* manager = held.TryGet()) manager->AddActionToQueue(std::move(action), 0);
  };
  links.postDelayed = [held](ServiceLinks::Action action, double seconds) {
    if (MessageManager* manager = held.TryGet()) {
      manager->AddActionToQueueWithDelay(std::move(action), MessageManager::updateQueue,
                                         static_cast<float>(seconds));
    }
  };
  links.language = [] { return Localization::GetLanguage(); };

  UiHooks& ui = Ui();
  ui.debug = debug;
  ui.playSound = [](std::string_view sound, float volumeScale) {
    if (AudioManager* audio = Sound()) audio->PlaySound(sound, volumeScale);
  };
  ui.localize = [](std::string_view key) { return Localization::GetMultilineText(key); };
  ui.muteMusic = [](bool muted) {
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
}

}  // namespace tarnbury
