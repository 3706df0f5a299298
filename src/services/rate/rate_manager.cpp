/*
 * Decides when to open the rating panel and whether a trip to the store counts as a rating.
 * CheckRate counts its calls and applies the remote limits. GotoRate marks a jump as begun; the
 * next pause and resume then time the absence and run one of the two stored callbacks.
 */
#include "services/rate/rate_manager.h"

#include "core/store/zor_prefs.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "services/analytics/zor_analytics.h"
#include "services/device/zor_native.h"
#include "services/remote/zor_remote_config.h"
#include "ui/panels/panel.h"

namespace tarnbury {

bool RateManager::rated() { return ZorPrefs::GetInt(Setting<std::string>("version"), 0, true) != 0; }
void RateManager::rated(bool value) {
  ZorPrefs::SetInt(Setting<std::string>("version"), value ? 1 : 0, true);
}

bool RateManager::CheckRate() {
  // Counted before the tests, so refused checks also bring the first prompt nearer.
  ++checkTimes;
  if (rated() || !ZorRemoteConfig::online() || ZorRemoteConfig::rateUrl().empty()) return false;
  if (rateCount >= ZorRemoteConfig::rateMaxCount() || checkTimes < ZorRemoteConfig::rateFirst()) return false;
  const int interval = ZorRemoteConfig::rateInterval();
  const int since = checkTimes - ZorRemoteConfig::rateFirst();
  // With a first count of 3, interval 2 is due at checks 3, 5 and 7, interval 0 at check 3 alone,
  // and a negative interval at every check from 3 on. Testing 0 first also avoids a division by
  // zero.
  const bool due = interval == 0 ? since == 0 : interval < 0 ? true : since % interval == 0;
  if (!due) return false;
  ++rateCount;
  OpenRate();
  return true;
}

void RateManager::OpenRate() { Panel::Open("RatePanel"); }

void RateManager::GotoRate(std::function<void()> onSucceeded, std::function<void()> onFailed) {
  const std::string url = ZorRemoteConfig::rateUrl();
  if (url.empty()) return;
  onRateSucceeded = std::move(onSucceeded);
  onRateFailed = std::move(onFailed);
  rateStatus = JumpStatus::Jumping;
  ZorAnalytics::LogEvent("Rate", "Goto");
  ZorNative::OpenUrl(url);
}

void RateManager::OnApplicationPause(bool pausedNow) {
  LogInfo("RateManager paused: {}", pausedNow);
  SetPaused(pausedNow);
}

void RateManager::SetPaused(bool pausedNow) {
  paused = pausedNow;
  const auto now = static_cast<float>(engine().clock().RealSeconds());
  // Only a pause that follows GotoRate starts the timing; ordinary pauses and a repeated pause
  // change no status.
  if (paused && rateStatus == JumpStatus::Jumping) {
    rateStatus = JumpStatus::Paused;
    rateTime = now;
  } else if (!paused && rateStatus == JumpStatus::Paused) {
    rateStatus = JumpStatus::Resumed;
    // rateTime held the moment of the pause and now becomes the seconds away. With a minimum of
    // 10, an absence of 8 fails and one of 10 succeeds.
    rateTime = now - rateTime;
    if (rateTime < ZorRemoteConfig::rateMinTime()) {
      ZorAnalytics::LogEvent("Rate", "Failed");
      if (onRateFailed) onRateFailed();
    } else {
      rated(true);
      ZorAnalytics::LogEvent("Rate", "Succeeded");
      if (onRateSucceeded) onRateSucceeded();
    }
  }
}

}  // namespace tarnbury
