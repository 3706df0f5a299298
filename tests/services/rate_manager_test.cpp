/*
 * Checks when the rating request comes up and how a trip to the store is judged. Remote settings
 * decide which checks ask, and a replaced URL opener records addresses instead of opening a
 * browser. A trip is played as a jump, a pause, time passing and a resume, after which one of the
 * two callbacks has run.
 */
#include "services/rate/rate_manager.h"

#include "services/device/zor_native.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/assets.h"
#include "services/remote/zor_remote_config.h"
#include "services_fixture.h"

namespace tarnbury::testing {
namespace {

class RateManagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ZorRemoteConfig::ResetForRun();
    rate = &engine.CreateObject("RateManager").Add<RateManager>();
    ZorNative::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The opener captures this fixture, so it is removed before the fixture goes away.
    ZorNative::SetUrlOpener(nullptr);
    ZorRemoteConfig::ResetForRun();
    // One test writes a new version into the shared settings, which must not reach the next test.
    ReloadSettings();
    ServicesTest::TearDown();
  }
  // The dictionary is a fixture member, so it outlives both the Init call and the routine it
  // returns.
  void Configure(int first, int interval, int maxCount, float minTime) {
    config = {{"online", ZorVariant(true)},
              {"rate_url", ZorVariant(std::string("http://rate.invalid/"), false)},
              {"rate_first", ZorVariant(first)},
              {"rate_interval", ZorVariant(interval)},
              {"rate_max_count", ZorVariant(maxCount)},
              {"rate_min_time", ZorVariant(minTime)}};
    Routine ignored = ZorRemoteConfig::Init(nullptr, config);
  }
  RateManager* rate = nullptr;
  std::vector<std::string> opened;
  ZorRemoteConfig::Dictionary config;
};

TEST_F(RateManagerTest, WithTheShippedSettingsItOnlyCounts) {
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(rate->CheckRate());
  EXPECT_EQ(rate->checkTimes, 5);
  // With no address configured, a jump with null callbacks must leave the status as if the player
  // were already back.
  rate->GotoRate(nullptr, nullptr);
  EXPECT_EQ(rate->rateStatus, RateManager::JumpStatus::Resumed);
}

TEST_F(RateManagerTest, OpensAtTheFirstCheckAndEveryIntervalUpToTheCap) {
  Configure(3, 2, 3, 10);
  std::vector<int> opened;
  for (int check = 1; check <= 12; ++check) {
    if (rate->CheckRate()) opened.push_back(check);
  }
  // First at 3, then every 2 checks gives 3, 5 and 7; the cap of 3 then refuses checks 9 and 11.
  EXPECT_EQ(opened, (std::vector<int>{3, 5, 7}));
}

TEST_F(RateManagerTest, AQuickReturnFromTheStoreIsNoRatingAndAnotherVersionAsksAgain) {
  Configure(1, -1, 10, 10);
  int succeeded = 0, failed = 0;
  // The time away is measured between pause and resume: against a minimum of 10 seconds, 3 counts
  // as a failure and 30 as a rating.
  const auto jump = [&](double away) {
    rate->GotoRate([&] { ++succeeded; }, [&] { ++failed; });
    engine.SendPause(true);
    clock.Advance(away);
    engine.SendPause(false);
  };
  jump(3);
  EXPECT_EQ(opened, std::vector<std::string>{"http://rate.invalid/"});
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(RateManager::rated());
  jump(30);
  EXPECT_EQ(succeeded, 1);
  EXPECT_TRUE(RateManager::rated());
  EXPECT_FALSE(rate->CheckRate());
  // A rating belongs to the version it was given for, so changing the version makes the player
  // unrated and open to being asked again.
  Settings()["version"] = "1.0.1";
  EXPECT_FALSE(RateManager::rated());
  EXPECT_TRUE(rate->CheckRate());
}

}  // namespace
}  // namespace tarnbury::testing
