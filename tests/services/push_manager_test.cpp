/*
 * Drives the push manager with a recording notification backend in place of a real one, on a
 * machine clock fixed at a known evening. Pausing the engine adds reminders to the backend's
 * pending list and resuming empties it, so the tests read results straight from that list. A
 * second test checks how a stored coin balance is repaired when the push manager starts.
 */
#include "services/notify/push_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/notify/local_notifications.h"
#include "services/notify/notification_sender.h"
#include "services_fixture.h"
#include "shell/data/data_manager.h"
#include "shell/localization.h"

namespace tarnbury::testing {
namespace {

class PushManagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    UseLocalNotifications(&notifications);
    // Monday 4 January 2027, 20:00 on the machine's clock.
    clock.SetCalendar(DateTime(2027, 1, 4, 20, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds());
  }
  void TearDown() override {
    // The backend is a fixture member installed by pointer, so it is taken out while it still
    // exists.
    UseLocalNotifications(nullptr);
    ServicesTest::TearDown();
  }
  PushManager& StartPushManager() {
    PushManager* push = PushManager::instance();
    Frame();
    return *push;
  }

  DesktopNotifications notifications;
};

TEST_F(PushManagerTest, EachPauseSchedulesAReminderADayAndAHalfOnAndResumeCancelsThem) {
  StartPushManager();
  ASSERT_EQ(notifications.channels.size(), 1u);
  EXPECT_EQ(notifications.channels[0].id, "tarnbury_notify_channel");
  EXPECT_EQ(notifications.channels[0].importance, 4);
  EXPECT_TRUE(notifications.pending.empty());

  engine.SendPause(true);
  ASSERT_EQ(notifications.pending.size(), 1u);
  const ScheduledNotification& reminder = notifications.pending[0];
  // Monday 20:00 plus 36 hours is Wednesday 08:00.
  EXPECT_EQ(reminder.fireTime.ToString("dddd HH:mm"), "Wednesday 08:00");
  EXPECT_EQ(reminder.fireTime.date(), DateTime(2027, 1, 6));
  EXPECT_EQ(reminder.number, 1);
  EXPECT_EQ(reminder.title, Localization::GetText("GameName"));
  // PushInfo holds several texts separated by '|'. The reminder must be one of them, so it is
  // found inside the whole and holds no separator.
  EXPECT_NE(Localization::GetText("PushInfo").find(reminder.text), std::string::npos);
  EXPECT_EQ(reminder.text.find('|'), std::string::npos);
  EXPECT_EQ(reminder.channelId, "tarnbury_notify_channel");

  engine.SendPause(true);
  ASSERT_EQ(notifications.pending.size(), 2u);
  EXPECT_EQ(notifications.pending[1].number, 2);

  engine.SendPause(false);
  EXPECT_TRUE(notifications.pending.empty());
  // Numbering restarts at 1 after a resume instead of going on to 3.
  engine.SendPause(true);
  EXPECT_EQ(notifications.pending.at(0).number, 1);
}

TEST_F(PushManagerTest, ACoinBalanceThatIsNotANumberBecomesTheStartingCoins) {
  for (const double stored :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 12.0}) {
    SCOPED_TRACE(stored);
    Restart();
    DataManager* data = DataManager::instance();
    ASSERT_NE(data, nullptr);
    data->dCoins->SetValue(stored);
    StartPushManager();
    // NaN never compares equal, even to itself, so it needs its own branch. Infinity and 12 must
    // come through unchanged.
    if (std::isnan(stored)) {
      EXPECT_EQ(data->dCoins->Value(), data->initDCoins);
    } else {
      EXPECT_EQ(data->dCoins->Value(), stored);
    }
    Destroy(PushManager::instance()->object());
    Destroy(data->object());
    Frame();
  }
}

}  // namespace
}  // namespace tarnbury::testing
