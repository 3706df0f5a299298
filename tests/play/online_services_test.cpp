// The online and device services in a whole game: with the shipped settings nothing reaches the network,
// leaving the game schedules one reminder to come back, and unlocking area 3 asks for a rating.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/driver/driver.h"
#include "play/progress_save.h"
#include "play/temp_folder.h"
#include "services/notify/local_notifications.h"
#include "services/web/web_request.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Keeps every notification ever handed over, and what is still pending.
class RecordingNotifications final : public LocalNotificationService {
 public:
  void CancelAll() override { pending.clear(); }
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel.id); }
  void Send(const ScheduledNotification& notification) override {
    sent.push_back(notification);
    pending.push_back(notification);
  }
  std::vector<std::string> channels;
  std::vector<ScheduledNotification> sent, pending;
};

class OnlineServicesTest : public TempFolderTest {
 protected:
  OnlineServicesTest() : TempFolderTest("tarnbury-online") {}
  void SetUp() override { UseLocalNotifications(&notifications); }
  void TearDown() override {
    UseLocalNotifications(nullptr);
    TempFolderTest::TearDown();
  }
  static bool PanelOpen(Driver& driver, std::string_view name) {
    const json screen = driver.Execute("screen");
    for (const json& panel : screen["panels"]) {
      if (panel.get<std::string>() == name) return true;
    }
    return false;
  }
  RecordingNotifications notifications;
};

TEST_F(OnlineServicesTest, AFullRunOpensNoConnectionRemindsOnLeavingAndAsksForARating) {
  const int connections = WebService::connectionsOpened();
  Driver driver({.dataDir = folder, .seed = 3, .scene = "Splash", .skipTutorials = true});
  PassSpecialCarGuides();
  ASSERT_EQ(driver.Execute("run 20")["ok"], true);
  EXPECT_TRUE(notifications.pending.empty());

  ASSERT_EQ(driver.Execute("away 600")["ok"], true);
  // Away, one reminder waited a day and a half on; back, it is cancelled.
  ASSERT_EQ(notifications.sent.size(), 1u);
  EXPECT_EQ(notifications.sent[0].channelId, "tarnbury_notify_channel");
  EXPECT_EQ(notifications.sent[0].title, "Tarnbury Motors");
  EXPECT_TRUE(notifications.pending.empty());

  ASSERT_EQ(driver.Execute("set UnlockMoneyRequiredArea3 1")["ok"], true);
  driver.Execute("run 3");
  EXPECT_FALSE(PanelOpen(driver, "RateGamePanel"));
  driver.Execute("run 3");
  EXPECT_TRUE(PanelOpen(driver, "RateGamePanel"));
  driver.Execute("run 30");
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
  EXPECT_EQ(WebService::connectionsOpened(), connections);
}

}  // namespace
}  // namespace tarnbury
