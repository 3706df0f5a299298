// The two analytics services the game reports to, as small interfaces: the event-analytics service, which
// takes named events with typed parameters, and the app-events service, which takes named events with a
// parameter map and says when it is ready.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnbury {

using EventValue = std::variant<std::string, std::int32_t, float>;

struct AnalyticsParameter {
  std::string key;
  EventValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;
using AppEventParameters = std::map<std::string, EventValue>;

// "Check", 0 or 1.5: the value as it is written in logs and used as a key.
std::string EventValueText(const EventValue& value);

class EventAnalyticsSdk {
 public:
  virtual ~EventAnalyticsSdk() = default;
  virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

class AppEventsSdk {
 public:
  virtual ~AppEventsSdk() = default;
  virtual bool IsInitialized() const = 0;
  // An app event carries no value to sum, only its parameters.
  virtual void LogAppEvent(std::string_view name, const AppEventParameters& parameters) = 0;
};

// The desktop's services: ready from the start, they write each event to the log at information level
// (quiet without --debug) and send nothing anywhere.
class LocalEventAnalytics final : public EventAnalyticsSdk {
 public:
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
};

class LocalAppEvents final : public AppEventsSdk {
 public:
  bool IsInitialized() const override { return true; }
  void LogAppEvent(std::string_view name, const AppEventParameters& parameters) override;
};

}  // namespace tarnbury
