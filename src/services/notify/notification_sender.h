// The sender of the game's local notifications over the device's service, on one channel of its own, with a
// running number that restarts whenever the channel is reset; and the record of one notification.
#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace tarnbury {

struct NotificationInfo {
  std::string title;
  std::string text;
  DateTime time;
  std::string smallIcon;
  std::string largeIcon;
};

class AndroidNotificationSender : public Component {
 public:
  static constexpr const char* CHANNEL_ID = "tarnbury_notify_channel";
  static inline bool isInitialized = false;
  static inline int notificationId = 1;

  // Resets the channel and puts a NotificationSender on an object that outlives scene loads, once a run.
  static void Init();
  static void SendNotification(const std::string& title, const std::string& text, int day, int hour,
                               int minute, int second, const std::string& smallIconId = {},
                               const std::string& largeIconId = {});
  static void SendNotification(const std::string& title, const std::string& text, DateTime time,
                               const std::string& smallIconId = {}, const std::string& largeIconId = {});
  static void SendNotification(const NotificationInfo& info);
  static void ClearAllNotifications() { ResetNotificationChannel(); }
  static void ResetNotificationChannel();
  static void ReSendNotification();
  // Forgets the set-up of this run, as a new run starts.
  static void ResetForRun();
};

class NotificationSender : public AndroidNotificationSender {
 public:
  // Now plus that span, local time.
  static DateTime GetNotificationTime(int day, int hour, int minute, int second);
};

}  // namespace tarnbury
