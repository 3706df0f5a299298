// UserCategoryManager: sorts the player into a category from the first two days of play (how many rewarded
// videos they watched, and their language) and paces interstitial adverts by it after full-screen panels.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "engine/base/date_time.h"

namespace tarnbury {

class UserCategoryManager : public BaseManager<UserCategoryManager> {
 public:
  // Stored as they are.
  static constexpr std::int32_t blankUser = 0;
  static constexpr std::int32_t iapUser = 1;
  static constexpr std::int32_t adUser = 2;
  static constexpr std::int32_t noAdUser = 3;
  static constexpr std::int32_t alwaysNoAdUser = 4;

  // "Blank", "Iap", "Ad", "NoAd", "AlwaysNoAd"; "Unknown" for any other value.
  static std::string GetUserCategoryStr(std::int32_t category);

  UserCategoryManager() = default;
  // A copy of the template is a fresh candidate: its state is made when it is set up.
  UserCategoryManager(const UserCategoryManager& other) = default;

  // Designer settings.
  // Accumulated seconds of play after which the first day's category is decided.
  float firstCategoryTime = 900;
  // Seconds of unscaled time between play-time checks until then.
  float firstCategoryCheckInterval = 30;
  // Seconds away after which the accumulated play time starts again.
  float sesionExpire = 1800;
  std::int32_t day1CategoryAdUserThreshold = 1;
  std::int32_t day2CategoryAdUserThreshold = 8;
  float showInterstitialInterval_iapUser = 1800;
  float showInterstitialInterval_adUser = 900;
  float showInterstitialInterval_noAdUser = 180;
  // Seconds at least between interstitials after panel closings.
  float showInterstitialInterval = 180;
  // Panel closings per interstitial.
  std::int32_t showInterstitialCountInterval = 3;
  std::vector<std::string> alwaysNoAdLanguages{"HI", "ID", "RU"};

  const std::shared_ptr<IntPersistentProperty>& userCategory() const { return userCategory_; }
  // Rewarded videos that paid out, over the whole install; the advert facade adds to it.
  const std::shared_ptr<IntPersistentProperty>& totalRewardVideoWatched() const {
    return totalRewardVideoWatched_;
  }

  // A full-screen panel has closed: every few closings, a player who watches few rewarded videos sees an
  // interstitial.
  void OnCloseFullScreenPanel();
  // Whether a rewarded interstitial may be offered now; a yes restarts the pacing.
  bool CheckRewardedInterstitial();
  void SetLastShowInterstitial();
  bool IsAlwaysNoAdLanguage() const;

  // Run-time state, for the panels' pacing and for tests.
  std::int32_t showInterstitialRemainCount() const { return showInterstitialRemainCount_; }
  float sesionSustain() const { return sesionSustain_->Value(); }

 protected:
  void Initialize() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  static constexpr double kNoMoreChecks = 3.4028235e37;

  void RefreshSesion();
  void ClearSesion();
  void CheckUserCategory();
  void StartDay1Category();
  void StartDay2Category();
  Routine CategoryAfterAppEvents(bool day1);
  void Day1Category();
  void Day2Category();
  void OnLeaveGame();
  void OnBackGame();
  void Restart();
  double SecondsSinceLastInterstitial() const;

  std::shared_ptr<FloatPersistentProperty> sesionSustain_;
  std::shared_ptr<IntPersistentProperty> userCategory_;
  std::shared_ptr<IntPersistentProperty> totalRewardVideoWatched_;
  std::shared_ptr<DateTimePersistentProperty> day1Date_;
  std::shared_ptr<DateTimePersistentProperty> day2Date_;
  std::shared_ptr<DateTimePersistentProperty> lastLeaveGame_;

  DateTime lastShowInterstitial_ = DateTime::MinValue();
  std::int32_t showInterstitialRemainCount_ = 0;
  DateTime lastSesionUpdateTime_;
  double nextCheckSesion_ = 0;
  bool day1CategoryDelayed_ = false;
  bool day2CategoryDelayed_ = false;
};

}  // namespace tarnbury
