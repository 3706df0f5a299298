// A fresh game state for the services' tests, with the shell's links filled by stand-ins: a main-thread
// queue the test drains by hand, a delayed queue that keeps its waits, a wallet counter and a language.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/core_fixture.h"
#include "services/analytics/analytics_sdk.h"
#include "services/service_links.h"

namespace tarnbury::testing {

// An app-events service that keeps what it hears.
class RecordingAppEvents final : public AppEventsSdk {
 public:
  struct Event {
    std::string name;
    AppEventParameters parameters;
    bool operator==(const Event&) const = default;
  };
  bool IsInitialized() const override { return initialized; }
  void LogAppEvent(std::string_view name, const AppEventParameters& parameters) override {
    events.push_back({std::string(name), parameters});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Event& event : events) names.push_back(event.name);
    return names;
  }
  int Count(std::string_view name) const {
    int count = 0;
    for (const Event& event : events) count += event.name == name;
    return count;
  }

  bool initialized = true;
  std::vector<Event> events;
};

class ServicesTest : public CoreTest {
 protected:
  using Action = std::function<void()>;
  struct Delayed {
    Action action;
    double seconds;
  };

  void SetUp() override {
    CoreTest::SetUp();
    ServiceLinks& links = Links();
    links.post = [this](Action action) {
      std::lock_guard lock(mutex);
      posted.push_back(std::move(action));
    };
    links.postDelayed = [this](Action action, double seconds) {
      std::lock_guard lock(mutex);
      delayed.push_back({std::move(action), seconds});
    };
    links.rewardedVideoStarted = [this] { ++videosStarted; };
    links.language = [this] { return language; };
  }

  // Runs what was posted, and what that posts in turn, as the frames to come would.
  void DrainQueue() {
    for (;;) {
      std::vector<Action> batch;
      {
        std::lock_guard lock(mutex);
        batch.swap(posted);
      }
      if (batch.empty()) return;
      for (Action& action : batch) action();
    }
  }
  std::size_t PostedCount() {
    std::lock_guard lock(mutex);
    return posted.size();
  }

  std::mutex mutex;
  std::vector<Action> posted;
  std::vector<Delayed> delayed;
  int videosStarted = 0;
  std::string language = "EN";
};

}  // namespace tarnbury::testing
