/*
 * Schedules the game's notifications on one channel and numbers them. The sends that take a title
 * call Init, then pass a NotificationInfo to the overload that numbers it and hands it to the
 * service. Init, once a run, cancels what is pending, registers the channel and creates a lasting
 * holder object. The static isInitialized and notificationId carry this state between calls, and a
 * core reset restores both.
 */
#include "services/notify/notification_sender.h"

#include "core/core_reset.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "services/notify/local_notifications.h"

namespace tarnbury {
namespace {

const NotificationChannel& Channel() {
  static const NotificationChannel channel{.id = AndroidNotificationSender::CHANNEL_ID,
                                           .name = "Tarnbury Channel",
                                           .description = "Generic notifications"};
  return channel;
}

// Its initialiser registers ResetForRun with the core reset during static initialisation.
const bool kForgottenOnReset = [] {
  detail::AddCoreReset([] { AndroidNotificationSender::ResetForRun(); });
  return true;
}();

}  // namespace

// Leaves the service alone: pending notifications stay until the next Init or channel reset
// cancels them.
void AndroidNotificationSender::ResetForRun() {
  isInitialized = false;
  notificationId = 1;
}

void AndroidNotificationSender::Init() {
  (void)kForgottenOnReset;
  if (isInitialized) return;
  ResetNotificationChannel();
  Object& holder = Engine::Current().CreateObject("NotificationBehaviour");
  holder.Add<NotificationSender>();
  Engine::Current().DontDestroyOnLoad(holder);
  // Set last, so an exception in the steps above lets the next call try again.
  isInitialized = true;
}

void AndroidNotificationSender::ResetNotificationChannel() {
  notificationId = 1;
  LocalNotifications().CancelAll();
  LocalNotifications().RegisterChannel(Channel());
}

// After Init this cancels what is pending and restarts the numbers at 1; before Init it does
// nothing.
void AndroidNotificationSender::ReSendNotification() {
  if (isInitialized) ResetNotificationChannel();
}

// Does not call Init, so a direct caller must have done so for the channel to be registered.
void AndroidNotificationSender::SendNotification(const NotificationInfo& info) {
  const int number = notificationId++;
  LocalNotifications().Send({.channelId = CHANNEL_ID,
                             .title = info.title,
                             .text = info.text,
                             .smallIcon = info.smallIcon,
                             .largeIcon = info.largeIcon,
                             .fireTime = info.time,
                             .number = number});
  LogInfo("RegisterNotification:{}Msg:{}", info.time.ToString(), info.text);
}

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text,
                                                 DateTime time, const std::string& smallIconId,
                                                 const std::string& largeIconId) {
  // Must come before the send, since the first Init cancels everything pending.
  Init();
  SendNotification(NotificationInfo{title, text, time, smallIconId, largeIconId});
}

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text, int day,
                                                 int hour, int minute, int second,
                                                 const std::string& smallIconId,
                                                 const std::string& largeIconId) {
  Init();
  SendNotification(NotificationInfo{title, text,
                                    NotificationSender::GetNotificationTime(day, hour, minute, second),
                                    smallIconId, largeIconId});
}

DateTime NotificationSender::GetNotificationTime(int day, int hour, int minute, int second) {
  // 1 day, 2 hours, 3 minutes and 4 seconds give (26 * 60 + 3) * 60 + 4 = 93784 seconds. The 24.0
  // makes the sum a double, so a large day count does not overflow int.
  return DateTime::Now() + TimeSpan::FromSeconds(((day * 24.0 + hour) * 60 + minute) * 60 + second);
}

}  // namespace tarnbury
