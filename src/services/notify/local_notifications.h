// The device's local-notification service, which shows a scheduled notification at its fire time even while
// the game is not running, and the desktop's form of it, which keeps what it is handed.
#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"

namespace tarnbury {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 4;
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = true;
  bool enableVibration = false;
  int lockScreenVisibility = 1;
};

struct ScheduledNotification {
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;
  int number = 0;
};

class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  virtual void CancelAll() = 0;
  // Registering an identifier again updates its channel.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Send(const ScheduledNotification& notification) = 0;
};

// A desktop has no notification centre the game may rely on: the pending notifications are kept here, so
// the game and its tests can see what a phone would show.
class DesktopNotifications final : public LocalNotificationService {
 public:
  void CancelAll() override { pending.clear(); }
  void RegisterChannel(const NotificationChannel& channel) override;
  void Send(const ScheduledNotification& notification) override { pending.push_back(notification); }

  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> pending;
};

// The service in use: the desktop's unless another was given. nullptr gives the desktop's back.
LocalNotificationService& LocalNotifications();
void UseLocalNotifications(LocalNotificationService* service);
DesktopNotifications& DesktopLocalNotifications();

}  // namespace tarnbury
