/*
 * Drives the static ZorAds front with the shipped dummy source and with scripted ones, checking
 * which source shows, what gets counted and when callers hear back. A show call goes to a source
 * that is ready; the source's callback is then queued, so a caller hears of it when DrainQueue
 * runs and not inside the call. Sources have to be given through Initialize before anything can
 * show. Starting a video moves the daily count, while the watched count waits for the reward.
 */
#include "services/ads/zor_ads.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "services/ads/ad_source.h"
#include "services/ads/user_category_manager.h"
#include "services/analytics/zor_analytics.h"
#include "services_fixture.h"
#include "shell/data/data_manager.h"

namespace tarnbury::testing {
namespace {

// An advert source under the test's control. One `ready` flag gates both kinds of advert, and a
// show merely stores its callbacks, so an advert stays open until the test calls `close`, `reward`
// or `cancel` itself.
class FakeSource final : public AdSource {
 public:
  explicit FakeSource(std::string name) : name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  void Initialize() override { ++initialized; }
  bool IsInterstitialReady() override { return ready; }
  bool ShowInterstitial(Callback onClose) override {
    // A refused show leaves the counter and the stored callbacks as they were.
    if (!ready) return false;
    ++shows;
    close = std::move(onClose);
    return true;
  }
  bool IsRewardedVideoReady() override { return ready; }
  bool ShowRewardedVideo(Callback onRewarded, Callback onCanceled) override {
    if (!ready) return false;
    ++shows;
    reward = std::move(onRewarded);
    cancel = std::move(onCanceled);
    return true;
  }
  void OnPause() override { ++pauses; }
  void OnResume() override {}

  bool ready = true;
  int initialized = 0;
  int shows = 0;
  int pauses = 0;
  // Hold the callbacks of the latest show; another show of the same kind replaces them.
  Callback close, reward, cancel;

 private:
  std::string name_;
};

class ZorAdsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // App events go to the recorder so their names can be checked; null for the other service
    // selects the built-in one, which writes to the log.
    ZorAnalytics::UseServices(nullptr, &appEvents);
  }
  int Watched() { return UserCategoryManager::instance()->totalRewardVideoWatched()->Value(); }
  int VideosToday() { return DataManager::instance()->adsNumOneDay->Value(); }

  RecordingAppEvents appEvents;
};

TEST_F(ZorAdsTest, TheShippedDummyRewardsInALaterFrameAndCountsTheVideo) {
  ZorAds::Initialize();
  ASSERT_TRUE(ZorAds::initialized());
  EXPECT_EQ(ZorAds::rewardedVideoSources(), std::vector<std::string>{"dummy"});
  EXPECT_TRUE(ZorAds::IsRewardedVideoReady());
  EXPECT_TRUE(ZorAds::IsInterstitialReady());

  int rewarded = 0, canceled = 0;
  EXPECT_TRUE(ZorAds::ShowRewardedVideo([&] { ++rewarded; }, [&] { ++canceled; }));
  EXPECT_EQ(rewarded, 0) << "never inside the show call";
  EXPECT_EQ(VideosToday(), 1);
  // Exact equality, so the clock must not move between the show call and this line.
  EXPECT_EQ(DataManager::instance()->playAdsTime->Value(), DateTime::Now());
  DrainQueue();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(canceled, 0);
  EXPECT_EQ(Watched(), 1);
  // The list is exact and ordered. The interstitial readiness check above leaves no entry in it.
  EXPECT_EQ(appEvents.Names(),
            (std::vector<std::string>{"Ads_RewardedVideo", "Ads_RewardedVideo", "Ads_RewardedVideo_Show"}));

  int closed = 0;
  EXPECT_TRUE(ZorAds::ShowInterstitial([&] { ++closed; }));
  EXPECT_EQ(closed, 0);
  DrainQueue();
  EXPECT_EQ(closed, 1);
}

// An empty reward callback is allowed. The video still counts for the day, but the watched count,
// which the test above sees rise to 1, stays at 0.
TEST_F(ZorAdsTest, AVideoWithoutARewardCallbackMovesTheWalletButNotTheWatchedCount) {
  ZorAds::Initialize();
  EXPECT_TRUE(ZorAds::ShowRewardedVideo({}, [] {}));
  DrainQueue();
  EXPECT_EQ(VideosToday(), 1);
  EXPECT_EQ(Watched(), 0);
}

// Without Initialize there is no source to ask: both shows return false and not even an app event
// goes out.
TEST_F(ZorAdsTest, StaysOffBeforeInitialisation) {
  FakeSource source("a");
  EXPECT_FALSE(ZorAds::IsRewardedVideoReady());
  EXPECT_FALSE(ZorAds::ShowRewardedVideo([] {}, [] {}));
  EXPECT_FALSE(ZorAds::ShowInterstitial([] {}));
  EXPECT_TRUE(appEvents.Names().empty());
  EXPECT_EQ(source.initialized, 0);
}

TEST_F(ZorAdsTest, AnUnknownSourceInTheSettingsLeavesAdvertsOff) {
  Settings()["ads"]["source"] = "elsewhere";
  LogCapture log;
  ZorAds::Initialize();
  // Follows directly on the one call that needs the altered setting, so the change does not
  // outlast it.
  ReloadSettings();
  EXPECT_EQ(log.Count(LogLevel::Error, "unknown advert source"), 1);
  EXPECT_FALSE(ZorAds::initialized());
}

TEST_F(ZorAdsTest, TheFirstSourceOfANameStays) {
  FakeSource first("a"), second("a");
  ZorAds::Initialize({&first});
  LogCapture log;
  ZorAds::AddSource(second);
  EXPECT_EQ(log.lines.size(), 0u);
  // The flags are crossed on purpose: had the second source been taken on, readiness would now be
  // true. The refusal is silent, which is why no log line is expected above.
  second.ready = true;
  first.ready = false;
  EXPECT_FALSE(ZorAds::IsRewardedVideoReady());
  EXPECT_EQ(first.initialized, 1);
  EXPECT_EQ(second.initialized, 0);
}

// Traces the rotation: both lists start as a, b; the first video comes from a and turns the video
// list into b, a, so the second comes from b. The interstitial list keeps its own order.
TEST_F(ZorAdsTest, ASourceThatShowsGoesToTheBackOfItsOwnList) {
  FakeSource a("a"), b("b");
  ZorAds::Initialize({&a, &b});
  EXPECT_TRUE(ZorAds::ShowRewardedVideo({}, {}));
  EXPECT_EQ(a.shows, 1);
  EXPECT_EQ(ZorAds::rewardedVideoSources(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(ZorAds::interstitialSources(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(ZorAds::ShowRewardedVideo({}, {}));
  EXPECT_EQ(b.shows, 1);

  // Nobody ready: the attempt is reported and listed, and nothing rotates.
  a.ready = b.ready = false;
  appEvents.events.clear();
  LogCapture log;
  EXPECT_FALSE(ZorAds::ShowInterstitial({}));
  EXPECT_EQ(appEvents.Names(), std::vector<std::string>{"Ads_Interstitial"});
  EXPECT_EQ(log.Count(LogLevel::Info, "ShowInterstitial: a,b"), 1);

  ZorAds::OnPause();
  // Each source stands in both lists, yet the pauses add up to 2 and not 4.
  EXPECT_EQ(a.pauses + b.pauses, 2);
}

TEST_F(ZorAdsTest, ACanceledVideoTellsOnlyItsCaller) {
  FakeSource a("a");
  ZorAds::Initialize({&a});
  int rewarded = 0, canceled = 0;
  ZorAds::ShowRewardedVideo([&] { ++rewarded; }, [&] { ++canceled; });
  // Plays the part of the player closing the video early. Even then the caller is told from the
  // queue, so the count is still 0 on the next line.
  a.cancel();
  EXPECT_EQ(canceled, 0);
  DrainQueue();
  EXPECT_EQ(canceled, 1);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(Watched(), 0);
  EXPECT_EQ(VideosToday(), 1) << "counted when the video started";
}

}  // namespace
}  // namespace tarnbury::testing
