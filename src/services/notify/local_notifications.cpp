/*
 * Selects the notification service in use and keeps the desktop's channels, where registering a
 * known id replaces its entry in place.
 */
#include "services/notify/local_notifications.h"

#include <algorithm>

namespace tarnbury {
namespace {
// Not owned: a service given to UseLocalNotifications must stay alive until it is replaced.
LocalNotificationService* used = nullptr;
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  const auto same = std::ranges::find(channels, channel.id, &NotificationChannel::id);
  if (same != channels.end()) {
    *same = channel;
  } else {
    channels.push_back(channel);
  }
}

DesktopNotifications& DesktopLocalNotifications() {
  static DesktopNotifications desktop;
  return desktop;
}

LocalNotificationService& LocalNotifications() { return used ? *used : DesktopLocalNotifications(); }
void UseLocalNotifications(LocalNotificationService* service) { used = service; }

}  // namespace tarnbury
