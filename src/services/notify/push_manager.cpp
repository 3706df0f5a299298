/*
 * Ties the reminders to the player's presence: a pause schedules one with a randomly picked text,
 * while a resume or a start cancels them all. Both ways end in the calls of
 * AndroidNotificationSender.
 */
#include "services/notify/push_manager.h"

#include <cmath>

#include "services/notify/notification_sender.h"
#include "shell/data/data_manager.h"
#include "shell/localization.h"

namespace tarnbury {

void PushManager::Initialize() {
  ClearAllNotifications();
  DataManager* data = DataManager::instance();
  // isnan is needed because NaN equals nothing, not even itself; any other balance, zero included,
  // is left alone.
  if (data && data->dCoins && std::isnan(data->dCoins->Value())) data->dCoins->SetValue(data->initDCoins);
}

void PushManager::OnApplicationPause(bool paused) {
  if (paused) {
    Notify();
  } else {
    ClearAllNotifications();
  }
}

void PushManager::Notify() {
  const std::string variants = Localization::GetText("PushInfo");
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t bar; (bar = variants.find('|', start)) != std::string::npos; start = bar + 1) {
    pieces.push_back(variants.substr(start, bar - start));
  }
  pieces.push_back(variants.substr(start));
  // Range must leave out its upper bound, as the size itself is passed. There is always a piece to
  // pick, since a text without bars yields itself.
  const std::string& text =
      pieces[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(pieces.size())))];
  Notify(kReminderDays, kReminderHours, 0, 0, text, Localization::GetText("GameName"));
}

void PushManager::Notify(int day, int hour, int minute, int second, const std::string& content,
                         const std::string& title) {
  AndroidNotificationSender::SendNotification(title, content, day, hour, minute, second);
}

void PushManager::ClearAllNotifications() { AndroidNotificationSender::ClearAllNotifications(); }

}  // namespace tarnbury
