// OfflineTimeManager: measures each absence of the game (closed, paused or without focus) and adds it to
// the named offline-time counters that the offline earnings pay out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/date_time.h"

namespace tarnbury {

class OfflineTimeManager : public BaseManager<OfflineTimeManager> {
 public:
  using TimeHandler = std::function<void(DateTime)>;
  using ErrorHandler = std::function<void(const std::string&)>;
  // Asks a time service for the current time; exactly one of the handlers runs later, on the main thread.
  using TimeService = std::function<void(TimeHandler, ErrorHandler)>;

  // The device clock instead of a time service.
  bool useSystemTime = false;
  // The global counters of unpaid offline time, by name.
  std::vector<std::string> totalOfflineTimeObserables;
  // Measure once at start-up, for the time the game was closed.
  bool useSplashScene = true;
  // The time service; with none configured every request fails.
  TimeService timeService;

  // The time of the latest successful measurement, and when the game was last seen running. Both are kept
  // in universal time, so that a new zone or summer time moves neither.
  const DateTimePersistentProperty& onlineTime() const { return *onlineTime_; }
  DateTimePersistentProperty& onlineTime() { return *onlineTime_; }
  const DateTimePersistentProperty& lastOnlineTime() const { return *lastOnlineTime_; }
  // The last measured absence; its observers hear every measurement.
  TimeSpanObservableProperty& offlineTime() const { return *offlineTime_; }
  bool updatingOfflineTime() const { return updatingOfflineTime_; }

  void InitTotalOfflineTimes();
  void UpdateOnlineTime();
  void RecordOfflineTime();
  void GetCurrentTime(TimeHandler onSuccess, ErrorHandler onError);
  void UpdateTotalOfflineTimes();
  void ResetTotalOfflineTime(std::string_view name);

 protected:
  void Initialize() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  // Ends a request, and takes the measurement that arrived while a record was on its way.
  void FinishRequest();
  void Measured(DateTime now);

  std::shared_ptr<DateTimePersistentProperty> onlineTime_;
  std::shared_ptr<DateTimePersistentProperty> lastOnlineTime_;
  std::shared_ptr<TimeSpanObservableProperty> offlineTime_;
  bool updatingOfflineTime_ = false;
  bool recording_ = false;
  bool measureAfterRecord_ = false;
};

}  // namespace tarnbury
