// The reminder to come back: one local notification a day and a half after the player leaves, all of them
// cancelled when the player returns. Its start also mends a coin balance that is not a number.
#pragma once

#include <string>

#include "core/base_manager.h"

namespace tarnbury {

class PushManager : public BaseManager<PushManager> {
 public:
  static constexpr int kReminderDays = 1;
  static constexpr int kReminderHours = 12;

  // Schedules the reminder: one of the "PushInfo" variants, titled with "GameName".
  void Notify();
  void Notify(int day, int hour, int minute, int second, const std::string& content,
              const std::string& title);
  void ClearAllNotifications();

 protected:
  void Initialize() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace tarnbury
