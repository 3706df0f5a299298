/*
 * Measures play time, sorts the player into a stored category and paces interstitials by it.
 * Update polls the play time until the first-day decision is started; coming back to the game on a
 * later day starts the second-day decision instead. Both decisions wait in a coroutine for the
 * analytics service, then report the category. Separately, OnCloseFullScreenPanel and
 * CheckRewardedInterstitial share one countdown and one last-shown time, which Restart resets
 * together. Initialize must run first, because it creates the properties that the rest reads.
 */
#include "services/ads/user_category_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/localization.h"

namespace tarnbury {

namespace {
// DateTime::MinValue is the stored default of the three dates and means "not recorded yet".
bool IsSet(const DateTime& date) { return date > DateTime::MinValue(); }
}  // namespace

std::string UserCategoryManager::GetUserCategoryStr(std::int32_t category) {
  switch (category) {
    case blankUser:
      return "Blank";
    case iapUser:
      return "Iap";
    case adUser:
      return "Ad";
    case noAdUser:
      return "NoAd";
    case alwaysNoAdUser:
      return "AlwaysNoAd";
    default:
      return "Unknown";
  }
}

void UserCategoryManager::Initialize() {
  BaseManager::Initialize();
  sesionSustain_ = MakeProperty<FloatPersistentProperty>("SesionSustain", 0.f, false);
  userCategory_ = MakeProperty<IntPersistentProperty>("UserCategory", blankUser, false);
  totalRewardVideoWatched_ = MakeProperty<IntPersistentProperty>("TotalRewardVideoWatched", 0, false);
  day1Date_ = MakeProperty<DateTimePersistentProperty>("Day1Date", DateTime::MinValue(), false);
  day2Date_ = MakeProperty<DateTimePersistentProperty>("Day2Date", DateTime::MinValue(), false);
  lastLeaveGame_ = MakeProperty<DateTimePersistentProperty>("LastLeaveGame", DateTime::MinValue(), false);

  // Each run starts with a full countdown but with the earliest possible last-shown time, so at
  // first only the number of closings holds an advert back.
  showInterstitialRemainCount_ = showInterstitialCountInterval;
  lastShowInterstitial_ = DateTime::MinValue();
  // Only an undecided player is moved by language here; a category stored earlier is kept.
  if (userCategory_->Value() == blankUser && IsAlwaysNoAdLanguage()) userCategory_->SetValue(alwaysNoAdUser);
  // The first day is fixed by the first start and is not overwritten by later ones.
  if (!IsSet(day1Date_->Value())) day1Date_->SetValue(DateTime::Today());
  lastSesionUpdateTime_ = DateTime::Now();
}

bool UserCategoryManager::IsAlwaysNoAdLanguage() const {
  const std::string code = Localization::GetLanguage();
  return std::find(alwaysNoAdLanguages.begin(), alwaysNoAdLanguages.end(), code) != alwaysNoAdLanguages.end();
}

// Adds the wall-clock time since the last update, then moves the mark to the same instant, so that
// no stretch is counted twice.
void UserCategoryManager::RefreshSesion() {
  const DateTime now = DateTime::Now();
  sesionSustain_->SetValue(sesionSustain_->Value() +
                           static_cast<float>((now - lastSesionUpdateTime_).totalSeconds()));
  lastSesionUpdateTime_ = now;
}

void UserCategoryManager::ClearSesion() {
  sesionSustain_->SetValue(0);
  lastSesionUpdateTime_ = DateTime::Now();
}

void UserCategoryManager::Update() {
  // nextCheckSesion_ starts at 0, so the first update already runs a check.
  if (engine().time().unscaledTime >= nextCheckSesion_) CheckUserCategory();
}

void UserCategoryManager::CheckUserCategory() {
  const DateTime left = lastLeaveGame_->Value();
  if (IsSet(left) && (DateTime::Now() - left).totalSeconds() > sesionExpire) {
    LogInfo("会话过期");
    // The stored total is tested before the newest stretch is added. With a limit of 900 and
    // checks every 30 seconds, a stored 880 fails, is raised to about 910, and passes only at the
    // next check.
    ClearSesion();
  } else if (sesionSustain_->Value() < firstCategoryTime) {
    LogInfo("刷新会话, 等待下次检测");
    RefreshSesion();
    nextCheckSesion_ = engine().time().unscaledTime + firstCategoryCheckInterval;
    return;
  } else {
    LogInfo("会话时长足够第一次分类");
    RefreshSesion();
  }
  StartDay1Category();
  // A time that the unscaled clock will not reach, which ends the polling. OnBackGame can still
  // call this method, and its short-of-time branch sets a near time again, so polling may resume.
  nextCheckSesion_ = kNoMoreChecks;
}

void UserCategoryManager::StartDay1Category() {
  // The flag allows one waiting coroutine at a time; the coroutine clears it when its wait is
  // over, just before deciding.
  if (day1CategoryDelayed_) return;
  day1CategoryDelayed_ = true;
  StartRoutine(CategoryAfterAppEvents(true));
}

void UserCategoryManager::StartDay2Category() {
  if (day2CategoryDelayed_) return;
  day2CategoryDelayed_ = true;
  StartRoutine(CategoryAfterAppEvents(false));
}

// The categories are reported as app events, so they wait until that service is ready.
Routine UserCategoryManager::CategoryAfterAppEvents(bool day1) {
  co_await WaitUntil([] { return ZorAnalytics::IsAppEventsInitialized(); });
  if (day1) {
    day1CategoryDelayed_ = false;
    Day1Category();
  } else {
    day2CategoryDelayed_ = false;
    Day2Category();
  }
}

void UserCategoryManager::Day1Category() {
  LogWarning("Day1Category, {}", DateTime::Now().ToString());
  // Checked after the wait, since the date may have changed by then or the install may date from
  // an earlier day.
  if (DateTime::Today() != day1Date_->Value()) {
    LogWarning("Today is not day1");
    return;
  }
  // A category that is already set is reported but not changed. With the default threshold of 1,
  // an undecided player with no watched video becomes NoAd, and one video is enough for Ad.
  if (userCategory_->Value() == blankUser) {
    if (IsAlwaysNoAdLanguage()) {
      userCategory_->SetValue(alwaysNoAdUser);
    } else if (totalRewardVideoWatched_->Value() < day1CategoryAdUserThreshold) {
      userCategory_->SetValue(noAdUser);
    } else {
      userCategory_->SetValue(adUser);
    }
  }
  const std::string name = GetUserCategoryStr(userCategory_->Value());
  ZorAnalytics::LogEvent("UserCategory", "Day1", name);
  LogWarning("第一天分类:{}", name);
}

void UserCategoryManager::Day2Category() {
  LogWarning("Day2Category, {}", DateTime::Now().ToString());
  // A stored date means that the second-day decision has been made, so it happens once per
  // install.
  if (IsSet(day2Date_->Value())) {
    LogWarning("Today is not day2");
    return;
  }
  day2Date_->SetValue(DateTime::Today());
  // The old value is kept for the report, such as "NoAdToAd". Unlike the first day, an Ad or NoAd
  // player is sorted again: with the default threshold of 8, seven videos give NoAd and eight give
  // Ad. An Iap player stays Iap and is reported as "IapToIap".
  const std::int32_t old = userCategory_->Value();
  if (old != iapUser) {
    if (old == alwaysNoAdUser || IsAlwaysNoAdLanguage()) {
      userCategory_->SetValue(alwaysNoAdUser);
    } else if (totalRewardVideoWatched_->Value() < day2CategoryAdUserThreshold) {
      userCategory_->SetValue(noAdUser);
    } else {
      userCategory_->SetValue(adUser);
    }
  }
  const std::string change = GetUserCategoryStr(old) + "To" + GetUserCategoryStr(userCategory_->Value());
  LogWarning("第二天分类:{}", change);
  ZorAnalytics::LogEvent("UserCategory", "Day2", change);
}

void UserCategoryManager::OnApplicationPause(bool paused) {
  if (paused) {
    OnLeaveGame();
  } else {
    OnBackGame();
  }
}

void UserCategoryManager::OnLeaveGame() {
  LogWarning("OnLeaveGame");
  // Adds the play time up to this moment; the leave time stored next is what CheckUserCategory
  // measures the absence from.
  RefreshSesion();
  lastLeaveGame_->SetValue(DateTime::Now());
}

void UserCategoryManager::OnBackGame() {
  LogWarning("OnBackGame");
  const DateTime today = DateTime::Today();
  const DateTime day1 = day1Date_->Value();
  if (IsSet(day1) && today > day1.date() && !IsSet(day2Date_->Value())) {
    // Day two is any later day on which the player returns, not strictly the next one.
    StartDay2Category();
  } else if (today < day1) {
    // The device date lies before the recorded first day, so the day count means nothing and the
    // second-day decision is started at once.
    LogWarning("Time error, force Day2Category");
    StartDay2Category();
  } else {
    CheckUserCategory();
  }
}

double UserCategoryManager::SecondsSinceLastInterstitial() const {
  return (DateTime::Now() - lastShowInterstitial_).totalSeconds();
}

void UserCategoryManager::Restart() {
  lastShowInterstitial_ = DateTime::Now();
  showInterstitialRemainCount_ = showInterstitialCountInterval;
}

void UserCategoryManager::OnCloseFullScreenPanel() {
  // From 3 the count passes on the third closing. It may go below zero while the time limit holds,
  // and then every further closing gets through to the time test until Restart.
  if (--showInterstitialRemainCount_ > 0) return;
  if (SecondsSinceLastInterstitial() < showInterstitialInterval) return;
  const std::int32_t category = userCategory_->Value();
  if (category == noAdUser || category == alwaysNoAdUser) {
    // Nothing is restarted without an advert, so the next closing tries again.
    if (!ZorAds::IsInterstitialReady()) return;
    ZorAds::ShowInterstitial({});
  }
  // Reached by the other categories too: they see no advert, but their pacing starts over.
  Restart();
}

bool UserCategoryManager::CheckRewardedInterstitial() {
  // The same countdown as for panel closings, so calls to either method bring the other's turn
  // nearer.
  --showInterstitialRemainCount_;
  const std::int32_t category = userCategory_->Value();
  const float interval = category == adUser    ? showInterstitialInterval_adUser
                         : category == iapUser ? showInterstitialInterval_iapUser
                                               : showInterstitialInterval_noAdUser;
  const double since = SecondsSinceLastInterstitial();
  LogError("{}弹出插页式激励广告CD:{},Time:{}", category, since, interval);
  if (showInterstitialRemainCount_ > 0 || since < interval) return false;
  // These two categories get no offer, yet a turn that has come due is used up.
  if (category == blankUser || category == alwaysNoAdUser) {
    Restart();
    return false;
  }
  if (category != iapUser && category != adUser && category != noAdUser) return false;
  LogError("弹出插页式激励广告");
  // A no here leaves the pacing as it is, so the next call may succeed as soon as an advert is
  // ready.
  if (!ZorAds::IsInterstitialReady()) return false;
  Restart();
  LogError("确定弹出插页式激励广告");
  return true;
}

// Moves the time only; the countdown of closings keeps its value.
void UserCategoryManager::SetLastShowInterstitial() { lastShowInterstitial_ = DateTime::Now(); }

}  // namespace tarnbury
