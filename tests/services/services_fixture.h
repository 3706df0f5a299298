// A fresh game state for the services' tests: the message queue that carries advert callbacks, frames on
// the manual clock, a language for the machine, and an app-events service that keeps what it hears.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "services/analytics/analytics_sdk.h"
#include "shell/message_manager.h"

namespace tarnbury::testing {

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
  static constexpr double kFrame = 0.25;

  void SetUp() override {
    CoreTest::SetUp();
    if (const char* held = getenv("LC_ALL")) savedLocale = held;
    SetLanguage("en_GB.UTF-8");
    MessageManager::instance();
  }
  void TearDown() override {
    if (savedLocale) {
      setenv("LC_ALL", savedLocale->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    CoreTest::TearDown();
  }

  // The machine's language, which the game takes when no designer overrides it.
  static void SetLanguage(const char* locale) { setenv("LC_ALL", locale, 1); }
  void Frame(double seconds = kFrame) {
    clock.Advance(seconds);
    engine.Step(seconds);
  }
  // Runs frames until the per-frame queue is empty, as the frames to come would.
  void DrainQueue() {
    for (int frame = 0; frame < 100 && Queued() > 0; ++frame) Frame();
  }
  int Queued() { return MessageManager::instance()->QueuedCount(MessageManager::updateQueue); }

  std::optional<std::string> savedLocale;
};

}  // namespace tarnbury::testing
