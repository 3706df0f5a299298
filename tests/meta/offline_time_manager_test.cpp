#include "meta/offline_time_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <deque>

#include "core/core_fixture.h"
#include "meta/offline_earnings.h"

namespace tarnbury {
namespace {

constexpr const char* kCounter = "TotalOfflineTime";

// Pays a fixed rate, so that the tests need no lot.
class FixedEarnings : public OfflineEarningsController {
 public:
  double earningsPerMinute() const override { return 100; }
};

class OfflineTime : public testing::CoreTest {
 protected:
  // A time service whose answers the test gives, in order.
  struct Request {
    OfflineTimeManager::TimeHandler onSuccess;
    OfflineTimeManager::ErrorHandler onError;
  };

  OfflineTimeManager& Make(bool systemTime) {
    Object& object = engine.CreateObject("OfflineTimeManager");
    object.SetActive(false);
    auto& manager = object.Add<OfflineTimeManager>();
    manager.useSystemTime = systemTime;
    manager.totalOfflineTimeObserables = {kCounter};
    manager.timeService = [this](OfflineTimeManager::TimeHandler ok, OfflineTimeManager::ErrorHandler error) {
      requests.push_back({std::move(ok), std::move(error)});
    };
    object.Add<FixedEarnings>().observableName = kCounter;
    object.SetActive(true);
    return manager;
  }
  void Answer(DateTime time) {
    ASSERT_FALSE(requests.empty());
    Request request = std::move(requests.front());
    requests.pop_front();
    request.onSuccess(time);
  }
  static double CounterMinutes() { return TimeSpanObservableProperty::GetValue(kCounter).totalMinutes(); }
  static void SetCounterMinutes(double minutes) {
    TimeSpanObservableProperty::SetValue(kCounter, TimeSpan::FromMinutes(minutes));
  }
  // Away on the device clock: the pause records, the return measures.
  void Away(double minutes) {
    engine.SendFocus(false);
    engine.SendPause(true);
    clock.Advance(minutes * 60);
    engine.SendPause(false);
    engine.SendFocus(true);
  }

  std::deque<Request> requests;
  const DateTime t0 = DateTime::FromUnixSeconds(1799053200);
};

TEST_F(OfflineTime, OnlyAbsencesThatAddUpToHalfAnHourAreKept) {
  const struct {
    double unpaid;
    std::vector<double> absences;
    double kept;
  } cases[] = {{0, {29}, 0}, {0, {31}, 31}, {0, {20, 20}, 0}, {40, {10}, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    Restart();
    OfflineTimeManager& manager = Make(true);
    SetCounterMinutes(c.unpaid);
    for (double minutes : c.absences) Away(minutes);
    EXPECT_NEAR(CounterMinutes(), c.kept, 1e-6);
    EXPECT_FALSE(manager.updatingOfflineTime());
    DestroyImmediate(manager.object());
  }
}

TEST_F(OfflineTime, AReturnWhileTheLastSeenTimeIsOnItsWayIsMeasuredWhenItArrives) {
  OfflineTimeManager& manager = Make(false);
  Answer(t0);  // the measurement at start: the first run measures nothing
  EXPECT_EQ(CounterMinutes(), 0);
  engine.SendFocus(false);
  engine.SendFocus(true);
  ASSERT_EQ(requests.size(), 1u);
  Answer(t0 + TimeSpan::FromMinutes(5));
  // The return's own request goes out only now, and measures from the time that just arrived.
  ASSERT_EQ(requests.size(), 1u);
  Answer(t0 + TimeSpan::FromMinutes(45));
  EXPECT_NEAR(CounterMinutes(), 40, 1e-6);
  EXPECT_EQ(manager.lastOnlineTime().Value(), t0 + TimeSpan::FromMinutes(45));

  // A second return while a measurement is out is dropped, not queued.
  engine.SendFocus(true);
  engine.SendFocus(true);
  EXPECT_EQ(requests.size(), 1u);
  requests.front().onError("offline");
  requests.clear();
  EXPECT_FALSE(manager.updatingOfflineTime());
}

TEST_F(OfflineTime, AnEqualTimeKeepsTheUnpaidTimeAndAnEarlierOneDropsIt) {
  OfflineTimeManager& manager = Make(false);
  Answer(t0);
  SetCounterMinutes(40);
  manager.UpdateOnlineTime();
  Answer(t0);
  EXPECT_EQ(CounterMinutes(), 40);
  EXPECT_FALSE(manager.updatingOfflineTime());

  manager.UpdateOnlineTime();
  Answer(t0 - TimeSpan::FromHours(3));
  EXPECT_EQ(CounterMinutes(), 0);
  // The later time stays the last one seen, so the hours set back are never paid.
  EXPECT_EQ(manager.lastOnlineTime().Value(), t0);
}

TEST_F(OfflineTime, TimesCompareAsInstantsWhateverTheirZone) {
  const char* zone = getenv("TZ");
  const std::string saved = zone ? zone : "";
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
  OfflineTimeManager& manager = Make(false);
  Answer(t0);
  manager.UpdateOnlineTime();
  // The same clock read as local time, nine hours ahead of universal time.
  Answer((t0 + TimeSpan::FromMinutes(40)).ToLocalTime());
  EXPECT_NEAR(CounterMinutes(), 40, 1e-6);
  if (zone) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace tarnbury
