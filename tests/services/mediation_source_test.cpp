/*
 * Drives MediationSource through the ZorAds facade with a scripted advert service and a recording
 * attribution service. The test raises the service's events itself through sdk.listener; the
 * source queues them, and DrainQueue or a frame carries them out on the main thread. That is why
 * checks stand both before and after a drain. Load counts start at one for each format once
 * StartReady has run, and the later totals build on that.
 */
#include "services/ads/mediation_source.h"

#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "services/ads/user_category_manager.h"
#include "services/ads/zor_ads.h"
#include "services_fixture.h"

namespace tarnbury::testing {
namespace {

// An advert service driven by the test: it records what it is asked, and the test raises its events.
class ScriptedAdvertSdk final : public AdvertSdk {
 public:
  // The listener stays null until the source sets it, so a test may raise events only after that.
  void SetListener(AdvertSdkListener* value) override { listener = value; }
  void SetSdkKey(std::string_view value) override { key = value; }
  void Initialize() override { ++initializeCalls; }
  void Load(AdFormat format, std::string_view /*unit*/) override { ++Loads(format); }
  bool IsReady(AdFormat format, std::string_view /*unit*/) override {
    return format == AdFormat::Interstitial ? interstitialReady : rewardedReady;
  }
  // With rewardDuringShow set, the reward arrives while the source is still inside its own call to
  // Show, before ShowRewardedVideo has returned to the caller.
  void Show(AdFormat format, std::string_view unit) override {
    shown.emplace_back(unit);
    if (format == AdFormat::Rewarded && rewardDuringShow) listener->OnAdRewarded(format);
  }
  // Returns a reference so that Load can count up through it.
  int& Loads(AdFormat format) { return format == AdFormat::Interstitial ? interstitialLoads : rewardedLoads; }

  AdvertSdkListener* listener = nullptr;
  std::string key;
  int initializeCalls = 0;
  int interstitialLoads = 0, rewardedLoads = 0;
  bool interstitialReady = true, rewardedReady = true;
  bool rewardDuringShow = false;
  std::vector<std::string> shown;
};

// Keeps each revenue report as one line of text, such as "mediation USD 0.05", so that source,
// currency and amount are compared together.
class RecordingAttribution final : public AttributionSdk {
 public:
  void Initialize() override { ++initializeCalls; }
  void ReportAdRevenue(std::string_view source, std::string_view currency, double amount) override {
    reports.push_back(fmt::format("{} {} {}", source, currency, amount));
  }
  int initializeCalls = 0;
  std::vector<std::string> reports;
};

class MediationSourceTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The settings are in place before a test calls ZorAds::Initialize, which hands the key on to
    // the service.
    Settings()["ads"] = {{"source", "mediation"},
                         {"sdkKey", "test-key"},
                         {"interstitialUnit", "inter-unit"},
                         {"rewardedUnit", "reward-unit"}};
    source().UseSdk(&sdk, &attribution);
  }
  void TearDown() override {
    // Drops the advert settings written in SetUp, so that they do not carry over into later tests.
    ReloadSettings();
    ServicesTest::TearDown();
  }
  MediationSource& source() { return MediationSource::instance(); }
  // Starts the facade and lets the service report itself ready.
  void StartReady() {
    ZorAds::Initialize();
    // This event only joins the queue; without the drain after it the source would not be ready
    // yet.
    sdk.listener->OnSdkInitialized();
    DrainQueue();
  }

  ScriptedAdvertSdk sdk;
  RecordingAttribution attribution;
  int rewarded = 0, canceled = 0;
  ZorAds::Callback onRewarded = [this] { ++rewarded; };
  ZorAds::Callback onCanceled = [this] { ++canceled; };
};

TEST_F(MediationSourceTest, BecomesReadyOnlyWhenTheServiceSaysSo) {
  ZorAds::Initialize();
  EXPECT_EQ(sdk.key, "test-key");
  EXPECT_EQ(sdk.initializeCalls, 1);
  EXPECT_FALSE(ZorAds::IsRewardedVideoReady());
  // A show refused for lack of readiness returns false.
  EXPECT_FALSE(ZorAds::ShowRewardedVideo(onRewarded, onCanceled));

  sdk.listener->OnSdkInitialized();
  EXPECT_FALSE(source().isInit()) << "handled on the main thread";
  DrainQueue();
  EXPECT_TRUE(source().isInit());
  EXPECT_EQ(sdk.interstitialLoads, 1);
  EXPECT_EQ(sdk.rewardedLoads, 1);
  EXPECT_EQ(attribution.initializeCalls, 1);
  EXPECT_TRUE(ZorAds::IsRewardedVideoReady());
  sdk.rewardedReady = false;
  EXPECT_FALSE(ZorAds::IsRewardedVideoReady());
  EXPECT_FALSE(ZorAds::ShowRewardedVideo(onRewarded, onCanceled));
}

TEST_F(MediationSourceTest, FailedLoadsWaitTwiceAsLongEachTimeUntilOneSucceeds) {
  StartReady();
  // Seconds from the failure until the service is asked to load again, on real time.
  const auto fail = [&] {
    // Steps frames of 0.05 s until the load count moves. The limit of 60 s makes a retry that
    // never comes fail the comparison instead of looping for ever.
    const int before = sdk.rewardedLoads;
    sdk.listener->OnAdLoadFailed(AdFormat::Rewarded);
    double waited = 0;
    while (sdk.rewardedLoads == before && waited < 60) {
      Frame(0.05);
      waited += 0.05;
    }
    return waited;
  };
  // The wait is 2 to the power of the failures in a row: 2, 4, 8, 16. The tolerance of 0.2 s
  // leaves room for a few frames of 0.05 s.
  EXPECT_NEAR(fail(), 2, 0.2);
  EXPECT_NEAR(fail(), 4, 0.2);
  EXPECT_NEAR(fail(), 8, 0.2);
  EXPECT_NEAR(fail(), 16, 0.2);
  EXPECT_EQ(source().retryAttempt(AdFormat::Rewarded), 4);
  EXPECT_EQ(source().retryAttempt(AdFormat::Interstitial), 0) << "each format counts its own";

  // A successful load clears the count, so the next failure waits 2 s again and not 32.
  sdk.listener->OnAdLoaded(AdFormat::Rewarded);
  DrainQueue();
  EXPECT_NEAR(fail(), 2, 0.2);
}

TEST_F(MediationSourceTest, ARewardPaysOnceAndOnlyItsOwnCaller) {
  StartReady();
  ASSERT_TRUE(ZorAds::ShowRewardedVideo(onRewarded, onCanceled));
  EXPECT_EQ(sdk.shown, std::vector<std::string>{"reward-unit"});
  // The service may report a reward twice. The first pays, the second finds nothing left to pay,
  // and the hiding then only starts the next load.
  sdk.listener->OnAdRewarded(AdFormat::Rewarded);
  sdk.listener->OnAdRewarded(AdFormat::Rewarded);
  sdk.listener->OnAdHidden(AdFormat::Rewarded);
  DrainQueue();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(canceled, 0) << "a video that paid is not also canceled";
  EXPECT_EQ(sdk.rewardedLoads, 2) << "loaded again once hidden";

  // A second caller closes without the reward; a late reward event must not pay the first caller again.
  int secondCanceled = 0;
  ZorAds::ShowRewardedVideo(onRewarded, [&] { ++secondCanceled; });
  // Here the hiding comes before the reward. It settles the second caller as canceled, so the
  // reward after it pays nobody, and the total of watched videos stays at 1.
  sdk.listener->OnAdHidden(AdFormat::Rewarded);
  sdk.listener->OnAdRewarded(AdFormat::Rewarded);
  DrainQueue();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(secondCanceled, 1);
  EXPECT_EQ(UserCategoryManager::instance()->totalRewardVideoWatched()->Value(), 1);
}

TEST_F(MediationSourceTest, AFailedDisplayCancelsOnceAndLoadsAgain) {
  StartReady();
  ZorAds::ShowRewardedVideo(onRewarded, onCanceled);
  sdk.listener->OnAdDisplayFailed(AdFormat::Rewarded);
  sdk.listener->OnAdHidden(AdFormat::Rewarded);
  DrainQueue();
  EXPECT_EQ(canceled, 1);
  EXPECT_EQ(rewarded, 0);
  // One load when the service became ready, one after the failed display and one after the hiding.
  EXPECT_EQ(sdk.rewardedLoads, 3);
}

TEST_F(MediationSourceTest, ARewardRaisedInsideTheShowStillReachesTheCaller) {
  StartReady();
  sdk.rewardDuringShow = true;
  ASSERT_TRUE(ZorAds::ShowRewardedVideo(onRewarded, onCanceled));
  // Even a reward raised inside Show goes through the queue, so the caller's callback does not run
  // before ShowRewardedVideo has returned.
  EXPECT_EQ(rewarded, 0);
  DrainQueue();
  EXPECT_EQ(rewarded, 1);
}

TEST_F(MediationSourceTest, AnInterstitialClosesOnHidingAndNeverAfterAFailedDisplay) {
  StartReady();
  int firstClosed = 0, secondClosed = 0;
  ASSERT_TRUE(ZorAds::ShowInterstitial([&] { ++firstClosed; }));
  // The failed display drops the first callback without calling it, and the later hiding must not
  // bring it back. The second hiding finds no callback left, but still loads again: 1 at the
  // start, 1 for the failure and 2 for the hidings make 4.
  sdk.listener->OnAdDisplayFailed(AdFormat::Interstitial);
  DrainQueue();
  ASSERT_TRUE(ZorAds::ShowInterstitial([&] { ++secondClosed; }));
  sdk.listener->OnAdHidden(AdFormat::Interstitial);
  sdk.listener->OnAdHidden(AdFormat::Interstitial);
  DrainQueue();
  EXPECT_EQ(firstClosed, 0);
  EXPECT_EQ(secondClosed, 1);
  EXPECT_EQ(sdk.interstitialLoads, 4);
}

TEST_F(MediationSourceTest, ReportsTheRevenueOfRewardedAdvertsAlone) {
  StartReady();
  // Only the rewarded amount may appear in the reports; the 0.02 of the interstitial is left out.
  sdk.listener->OnAdRevenuePaid(AdFormat::Interstitial, 0.02);
  sdk.listener->OnAdRevenuePaid(AdFormat::Rewarded, 0.05);
  DrainQueue();
  EXPECT_EQ(attribution.reports, std::vector<std::string>{"mediation USD 0.05"});
}

TEST_F(MediationSourceTest, EventsFromTheServicesThreadWaitForTheMainThread) {
  StartReady();
  ZorAds::ShowRewardedVideo(onRewarded, onCanceled);
  // Both events are raised off the main thread. After the join they wait as two queued actions and
  // no callback has run, which matters because callbacks such as onRewarded change plain ints
  // without a lock.
  std::thread sdkThread([&] {
    sdk.listener->OnAdRewarded(AdFormat::Rewarded);
    sdk.listener->OnAdHidden(AdFormat::Rewarded);
  });
  sdkThread.join();
  EXPECT_EQ(Queued(), 2);
  EXPECT_EQ(rewarded, 0);
  DrainQueue();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(canceled, 0);
}

TEST_F(MediationSourceTest, WithoutAnInstalledServiceItIsNeverReady) {
  // Takes away the services that SetUp installed. The source then warns once at the start and
  // refuses to show, here even with an empty callback.
  source().UseSdk(nullptr, nullptr);
  LogCapture log;
  ZorAds::Initialize();
  EXPECT_EQ(log.Count(LogLevel::Warning, "no advert service"), 1);
  EXPECT_FALSE(ZorAds::IsRewardedVideoReady());
  EXPECT_FALSE(ZorAds::ShowInterstitial({}));
}

}  // namespace
}  // namespace tarnbury::testing
