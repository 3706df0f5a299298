/*
 * Follows a player's advert category from blank through the first day's sort to the second day's,
 * and then the advert pacing that depends on it. The tests move two things apart from each other:
 * play time, by running frames, and the calendar, by setting it during a pause. Results are read
 * from the manager's properties and from the events kept by a recording app-events service. The
 * manager is reached through its shared instance, so what must hold at its start, such as the
 * language, is set before the first access.
 */
#include "services/ads/user_category_manager.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "services_fixture.h"

namespace tarnbury::testing {
namespace {

constexpr double kDay = 86400;

class UserCategoryTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Nine in the morning, local time, so that a day of play never crosses midnight by accident.
    const double sinceMidnight = (DateTime::Now() - DateTime::Today()).totalSeconds();
    // Takes the calendar back to midnight and on to nine: at 14:00 it subtracts 14 hours and adds
    // 9.
    clock.SetCalendar(clock.CalendarSeconds() - sinceMidnight + 9 * 3600);
    // Registered before a test first reaches the manager, so no report is missed.
    ZorAnalytics::UseServices(nullptr, &appEvents);
  }

  UserCategoryManager& Manager() { return *UserCategoryManager::instance(); }
  std::int32_t Category() { return Manager().userCategory()->Value(); }
  void SetWatched(int videos) { Manager().totalRewardVideoWatched()->SetValue(videos); }
  // Runs whole quarter-second frames, rounding a part frame up: Play(935) is 3740 frames.
  void Play(double seconds) {
    for (double played = 0; played < seconds; played += kFrame) {
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }
  // Paused, the calendar moves on alone; then the game resumes and runs a frame.
  void Away(double seconds) {
    // No frame runs during the absence, so it adds no play time. Negative seconds set the calendar
    // back.
    engine.SendPause(true);
    clock.SetCalendar(clock.CalendarSeconds() + seconds);
    engine.SendPause(false);
    Play(kFrame);
  }
  // Finds the first event of that name, or null. The pointer leads into the recorder's vector, so
  // a later event may invalidate it; use it at once.
  const AppEventParameters* Reported(std::string_view name) {
    for (const auto& event : appEvents.events) {
      if (event.name == name) return &event.parameters;
    }
    return nullptr;
  }

  RecordingAppEvents appEvents;
};

struct DayOneCase {
  int videos;
  std::int32_t category;
};
class DayOneTest : public UserCategoryTest, public ::testing::WithParamInterface<DayOneCase> {};

TEST_P(DayOneTest, FifteenMinutesOfPlaySortTheNewPlayerByTheVideosWatched) {
  SetWatched(GetParam().videos);
  // 895 seconds is just short of the 900 that make fifteen minutes, and the 40 that follow carry
  // play past them.
  Play(895);
  EXPECT_EQ(Category(), UserCategoryManager::blankUser);
  Play(40);
  EXPECT_EQ(Category(), GetParam().category);
  const std::string name = UserCategoryManager::GetUserCategoryStr(GetParam().category);
  ASSERT_NE(Reported("UserCategory_Day1"), nullptr);
  // The category's name is itself the parameter key of the report.
  EXPECT_EQ(Reported("UserCategory_Day1")->count(name), 1u);
}

// The two cases sit on either side of the first day's border: a single video is enough to make an
// ad player.
INSTANTIATE_TEST_SUITE_P(Videos, DayOneTest,
                         ::testing::Values(DayOneCase{0, UserCategoryManager::noAdUser},
                                           DayOneCase{1, UserCategoryManager::adUser}),
                         [](const auto& info) { return "Watched" + std::to_string(info.param.videos); });

TEST_F(UserCategoryTest, TheCategoryWaitsForTheAppEventsService) {
  appEvents.initialized = false;
  Manager();
  Play(935);
  EXPECT_EQ(Category(), UserCategoryManager::blankUser);
  appEvents.initialized = true;
  // The fifteen minutes are already behind, so one frame with the service up is enough for the
  // sort and its single report.
  Play(kFrame);
  EXPECT_EQ(Category(), UserCategoryManager::noAdUser);
  EXPECT_EQ(appEvents.Count("UserCategory_Day1"), 1);
}

TEST_F(UserCategoryTest, APlayerAwayLongerThanASessionIsSortedOnReturn) {
  Manager();
  Play(60);
  // One second over half an hour. With only a minute played, the sort must come from the absence
  // and not from the play time.
  Away(1801);
  EXPECT_EQ(Category(), UserCategoryManager::noAdUser);
  EXPECT_LT(Manager().sesionSustain(), 1.f) << "the play time starts again";
}

TEST_F(UserCategoryTest, AListedLanguageIsAlwaysNoAdOnBothDays) {
  SetLanguage("ru_RU.UTF-8");
  // The language settles the category before any play, and neither 20 videos nor a new day may
  // move it.
  EXPECT_EQ(Category(), UserCategoryManager::alwaysNoAdUser);
  SetWatched(20);
  Play(935);
  Away(kDay);
  EXPECT_EQ(Category(), UserCategoryManager::alwaysNoAdUser);
  ASSERT_NE(Reported("UserCategory_Day2"), nullptr);
  EXPECT_EQ(Reported("UserCategory_Day2")->count("AlwaysNoAdToAlwaysNoAd"), 1u);
}

// The change is the key expected in the second day's report: the old category's name, "To", then
// the new one's.
struct DayTwoCase {
  int videos;
  std::int32_t category;
  const char* change;
};
class DayTwoTest : public UserCategoryTest, public ::testing::WithParamInterface<DayTwoCase> {};

TEST_P(DayTwoTest, TheFirstReturnOnALaterDaySortsAgainByAllVideos) {
  SetWatched(1);
  // The first day's sort has to happen first, with one video, so that each case starts from the ad
  // category.
  Play(935);
  ASSERT_EQ(Category(), UserCategoryManager::adUser);
  SetWatched(GetParam().videos);
  Away(kDay);
  EXPECT_EQ(Category(), GetParam().category);
  ASSERT_NE(Reported("UserCategory_Day2"), nullptr);
  EXPECT_EQ(Reported("UserCategory_Day2")->count(GetParam().change), 1u);

  // Once per install: a later day changes nothing.
  SetWatched(0);
  // With the videos at 0 a further sort would move the 8-video player to NoAd, so an unchanged
  // category shows that none ran.
  Away(kDay);
  EXPECT_EQ(Category(), GetParam().category);
  EXPECT_EQ(appEvents.Count("UserCategory_Day2"), 1);
}

// The second day's border is higher than the first's: 7 videos are too few and 8 are enough.
INSTANTIATE_TEST_SUITE_P(Videos, DayTwoTest,
                         ::testing::Values(DayTwoCase{7, UserCategoryManager::noAdUser, "AdToNoAd"},
                                           DayTwoCase{8, UserCategoryManager::adUser, "AdToAd"}),
                         [](const auto& info) { return "Watched" + std::to_string(info.param.videos); });

TEST_F(UserCategoryTest, AClockSetBeforeTheFirstDayForcesTheSecondDaysSortOnce) {
  Manager();
  // One frame is far from fifteen minutes of play, so only the forced sort can take the player out
  // of the blank category.
  Play(kFrame);
  LogCapture log;
  Away(-2 * kDay);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Time error, force Day2Category"), 1);
  EXPECT_EQ(Category(), UserCategoryManager::noAdUser);
  // Still before the first day, but the forced sort is spent: this return logs a different warning
  // and reports nothing more.
  Away(60);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Today is not day2"), 1);
  EXPECT_EQ(appEvents.Count("UserCategory_Day2"), 1);
}

TEST_F(UserCategoryTest, TheCategoryAndPlayTimeOutliveARestart) {
  SetWatched(1);
  Play(935);
  ASSERT_EQ(Category(), UserCategoryManager::adUser);
  // The old manager goes before the restart, so the values below come from a new one reading what
  // was stored.
  DestroyImmediate(Manager().object());
  Restart();
  EXPECT_EQ(Category(), UserCategoryManager::adUser);
  EXPECT_EQ(Manager().totalRewardVideoWatched()->Value(), 1);
  // 935 seconds were played; a lost play time would start again near 0.
  EXPECT_GE(Manager().sesionSustain(), 900.f);
}

TEST_F(UserCategoryTest, PlayersWhoWatchFewVideosSeeAnInterstitialEveryThirdClosingAtMostEveryThreeMinutes) {
  Manager().userCategory()->SetValue(UserCategoryManager::noAdUser);
  const auto shows = [&] { return appEvents.Count("Ads_Interstitial_Show"); };
  // No advert ready at the third closing: nothing restarts, so the fourth tries again.
  for (int closing = 1; closing <= 3; ++closing) Manager().OnCloseFullScreenPanel();
  EXPECT_EQ(shows(), 0);
  // From here an advert can be shown, and the closing still due from before takes it at once.
  ZorAds::Initialize();
  Manager().OnCloseFullScreenPanel();
  EXPECT_EQ(shows(), 1);
  EXPECT_EQ(Manager().showInterstitialRemainCount(), 3);

  for (int closing = 1; closing <= 3; ++closing) Manager().OnCloseFullScreenPanel();
  // The count has run down again, but no calendar time has passed since the last advert. The
  // closing stays due until 180 seconds have gone by.
  EXPECT_EQ(shows(), 1) << "too soon after the last one";
  clock.SetCalendar(clock.CalendarSeconds() + 180);
  Manager().OnCloseFullScreenPanel();
  EXPECT_EQ(shows(), 2);
}

TEST_F(UserCategoryTest, OtherPlayersRestartThePacingWithoutAnAdvert) {
  ZorAds::Initialize();
  Manager().userCategory()->SetValue(UserCategoryManager::adUser);
  for (int closing = 1; closing <= 3; ++closing) Manager().OnCloseFullScreenPanel();
  EXPECT_EQ(appEvents.Count("Ads_Interstitial_Show"), 0);
  // Unlike a missing advert, which leaves the closing due, the ad category puts the count back to
  // 3.
  EXPECT_EQ(Manager().showInterstitialRemainCount(), 3);
}

TEST_F(UserCategoryTest, TheRewardedInterstitialFollowsTheCategorysInterval) {
  ZorAds::Initialize();
  Manager().userCategory()->SetValue(UserCategoryManager::noAdUser);
  EXPECT_FALSE(Manager().CheckRewardedInterstitial());
  EXPECT_FALSE(Manager().CheckRewardedInterstitial());
  // The third check both offers the advert and restarts the count that panel closings use too.
  EXPECT_TRUE(Manager().CheckRewardedInterstitial());
  EXPECT_EQ(Manager().showInterstitialRemainCount(), 3);

  // An unsorted player restarts the count but is offered nothing.
  Manager().userCategory()->SetValue(UserCategoryManager::blankUser);
  // Moves past the three-minute gap, so the refusals below are due to the category and not to the
  // time.
  clock.SetCalendar(clock.CalendarSeconds() + 180);
  for (int check = 1; check <= 3; ++check) EXPECT_FALSE(Manager().CheckRewardedInterstitial());
  EXPECT_EQ(Manager().showInterstitialRemainCount(), 3);
}

// Report keys such as "AdToNoAd" are built from these names, so a changed name changes what is
// reported. Numbers outside 0 to 4 give "Unknown".
TEST(UserCategoryNames, NameEveryCategoryAndNothingElse) {
  const std::vector<std::pair<std::int32_t, const char*>> names = {
      {0, "Blank"}, {1, "Iap"}, {2, "Ad"}, {3, "NoAd"}, {4, "AlwaysNoAd"}, {5, "Unknown"}, {-1, "Unknown"}};
  for (const auto& [category, name] : names)
    EXPECT_EQ(UserCategoryManager::GetUserCategoryStr(category), name);
}

}  // namespace
}  // namespace tarnbury::testing
