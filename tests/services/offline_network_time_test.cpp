// The offline-time record on the network's clock: with the device clock switched off, the moment of leaving
// is fetched from a time service, lands before the pause lets the game go, and the return is measured
// against the same service.
#include <gtest/gtest.h>

#include "meta/offline_time_manager.h"
#include "services/time/network_time.h"
#include "web_fixture.h"

namespace tarnbury::testing {
namespace {

constexpr std::int64_t kLeft = 1797558355;

class OfflineNetworkTimeTest : public WebTest {
 protected:
  void ServeTime(std::int64_t unix) {
    http.Answer("/time", {200, fmt::format(R"({{"data":{{"unix_time":{}}}}})", unix)});
  }
  OfflineTimeManager& Make() {
    SetEndpoint("timeUrl", http.Url("/time"));
    Object& object = engine.CreateObject("OfflineTimeManager");
    object.SetActive(false);
    auto& manager = object.Add<OfflineTimeManager>();
    manager.useSystemTime = false;
    manager.totalOfflineTimeObserables = {"TotalOfflineTime"};
    manager.timeService = NetworkTime::Source();
    object.SetActive(true);
    return manager;
  }
};

TEST_F(OfflineNetworkTimeTest, AnHourAwayIsMeasuredOnTheTimeServicesClock) {
  ServeTime(kLeft - 600);
  OfflineTimeManager& manager = Make();
  ASSERT_TRUE(FramesUntil([&] { return !manager.updatingOfflineTime(); }));

  // Leaving: the record is fetched while the pause holds the game, with no frame in between.
  ServeTime(kLeft);
  engine.SendFocus(false);
  engine.SendPause(true);
  EXPECT_FALSE(manager.updatingOfflineTime());
  EXPECT_EQ(manager.lastOnlineTime().Value(), DateTime::FromUnixSeconds(static_cast<double>(kLeft)));

  // The device clock says nothing here: only the service's hour counts.
  ServeTime(kLeft + 3600);
  engine.SendPause(false);
  engine.SendFocus(true);
  ASSERT_TRUE(FramesUntil([&] { return !manager.updatingOfflineTime(); }));
  EXPECT_EQ(manager.offlineTime().Value(), TimeSpan::FromHours(1));
  EXPECT_EQ(engine.Service<WebService>().kept(), 0);
}

TEST_F(OfflineNetworkTimeTest, WithoutATimeServiceNothingIsRecordedAndNothingWaits) {
  OfflineTimeManager& manager = Make();
  SetEndpoint("timeUrl", "");
  ASSERT_TRUE(FramesUntil([&] { return !manager.updatingOfflineTime(); }));
  engine.SendFocus(false);
  engine.SendPause(true);
  EXPECT_FALSE(manager.updatingOfflineTime());
  EXPECT_EQ(manager.lastOnlineTime().Value(), DateTime{});
}

}  // namespace
}  // namespace tarnbury::testing
