#include "meta/offline_time_manager.h"

#include "engine/base/log.h"
#include "meta/offline_earnings.h"

namespace tarnbury {

namespace {
constexpr std::string_view kBusy = "updating offline time, please wait...";

bool IsZeroDate(const DateTime& time) { return time.ticks() == 0; }
}  // namespace

void OfflineTimeManager::Initialize() {
  BaseManager::Initialize();
  onlineTime_ = MakeProperty<DateTimePersistentProperty>("OnlineTime", DateTime{}, false);
  lastOnlineTime_ = MakeProperty<DateTimePersistentProperty>("LastOnlineTime", DateTime{}, false);
  offlineTime_ = MakeProperty<TimeSpanObservableProperty>();
  InitTotalOfflineTimes();
  if (useSplashScene) UpdateOnlineTime();
}

void OfflineTimeManager::InitTotalOfflineTimes() {
  for (const std::string& name : totalOfflineTimeObserables) {
    // A second manager finds the counters made: the first registration stays the one.
    if (!TimeSpanObservableProperty::IsRegistered(name))
      MakeProperty<TimeSpanPersistentProperty>(name, TimeSpan::Zero(), true);
  }
}

void OfflineTimeManager::GetCurrentTime(TimeHandler onSuccess, ErrorHandler onError) {
  if (useSystemTime) {
    onSuccess(DateTime::UtcNow());
  } else if (timeService) {
    timeService(std::move(onSuccess), std::move(onError));
  } else {
    onError("no time service is configured");
  }
}

void OfflineTimeManager::UpdateOnlineTime() {
  if (updatingOfflineTime_) {
    LogInfo("{}", kBusy);
    // A return while the last-seen time is on its way is measured as soon as it has arrived.
    if (recording_) measureAfterRecord_ = true;
    return;
  }
  updatingOfflineTime_ = true;
  GetCurrentTime([this](DateTime now) { Measured(now); }, [this](const std::string&) { FinishRequest(); });
}

void OfflineTimeManager::Measured(DateTime now) {
  const DateTime t = now.ToUniversalTime();
  onlineTime_->SetValue(t);
  const DateTime last = lastOnlineTime_->Value().ToUniversalTime();
  if (t >= last) {
    if (!IsZeroDate(last) && t > last) {
      offlineTime_->SetValue(t - last);
      LogInfo("offline time:{}", offlineTime_->Value().ToString());
      UpdateTotalOfflineTimes();
    }
    updatingOfflineTime_ = false;
    lastOnlineTime_->SetValue(t);
  } else {
    // The clock went back: the unpaid time is dropped, and the later last-seen time stays.
    updatingOfflineTime_ = false;
    if (OfflineEarningsController* earnings = OfflineEarningsController::GetInstance()) {
      earnings->OnClaimed();
    } else {
      // At start-up the earnings have not woken yet: the time they would be offered is dropped here.
      for (const std::string& name : totalOfflineTimeObserables) ResetTotalOfflineTime(name);
    }
  }
  FinishRequest();
}

void OfflineTimeManager::RecordOfflineTime() {
  if (updatingOfflineTime_) {
    LogInfo("{}", kBusy);
    return;
  }
  updatingOfflineTime_ = true;
  recording_ = true;
  GetCurrentTime(
      [this](DateTime now) {
        // Never back: a session under a clock set back leaves the later time it found, so that setting the
        // clock right again pays only the time really away.
        const DateTime t = now.ToUniversalTime();
        const DateTime last = lastOnlineTime_->Value().ToUniversalTime();
        lastOnlineTime_->SetValue(t > last ? t : last);
        FinishRequest();
      },
      [this](const std::string&) { FinishRequest(); });
}

void OfflineTimeManager::FinishRequest() {
  updatingOfflineTime_ = false;
  recording_ = false;
  if (measureAfterRecord_) {
    measureAfterRecord_ = false;
    UpdateOnlineTime();
  }
}

void OfflineTimeManager::UpdateTotalOfflineTimes() {
  const OfflineEarningsController* earnings = OfflineEarningsController::GetInstance();
  const int minimum = earnings ? earnings->minOfflineTimeMinutes : OfflineEarningsController::kMinMinutes;
  for (const std::string& name : totalOfflineTimeObserables) {
    const auto counter = TimeSpanObservableProperty::GetGlobal(name);
    if (!counter) continue;
    counter->SetValue(counter->Value() + offlineTime_->Value());
    LogInfo("totatl offline time of {}: {}", name, counter->Value().ToString());
    // Short absences never add up: a total under the minimum is dropped.
    if (counter->Value().totalMinutes() < minimum) counter->SetValue(TimeSpan::Zero());
  }
}

void OfflineTimeManager::ResetTotalOfflineTime(std::string_view name) {
  if (const auto counter = TimeSpanObservableProperty::GetGlobal(name)) counter->SetValue(TimeSpan::Zero());
}

void OfflineTimeManager::OnApplicationPause(bool paused) {
  if (paused) RecordOfflineTime();
}

void OfflineTimeManager::OnApplicationFocus(bool focused) {
  if (focused) {
    UpdateOnlineTime();
  } else {
    RecordOfflineTime();
  }
}

}  // namespace tarnbury
