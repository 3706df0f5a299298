/*
 * Checks how one analytics call is reshaped for two services that expect different event forms,
 * and when each service is left out. Two recorders stand in for the services; SetUp registers them
 * through UseServices, and the tests compare whole event lists, so extra, missing or reordered
 * events fail too. Calls come in either directly on ZorAnalytics or through the shell's links,
 * which have to be connected first. Passing null instead of a recorder brings back the built-in
 * services that write to the log.
 */
#include "services/analytics/zor_analytics.h"

#include "services/analytics/shell_analytics.h"
#include "shell/data/shell_links.h"

#include <gtest/gtest.h>

#include "core/base_manager.h"
#include "engine/base/log.h"
#include "services_fixture.h"
#include "shell/data/game_data_manager.h"

namespace tarnbury::testing {
namespace {

// The defaulted comparison covers the name and the parameters, which lets whole vectors of events
// be compared with EXPECT_EQ.
struct RecordedEvent {
  std::string name;
  AnalyticsParameters parameters;
  bool operator==(const RecordedEvent&) const = default;
};
using RecordedAppEvent = RecordingAppEvents::Event;

class RecordingAnalytics final : public EventAnalyticsSdk {
 public:
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    // The name comes as a view on the caller's text, so it is copied into a string that outlives
    // the call.
    events.push_back({std::string(name), parameters});
  }
  std::vector<RecordedEvent> events;
};

class ZorAnalyticsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Hands out pointers to fixture members, which are new for each test, so they have to be
    // registered again each time.
    ZorAnalytics::UseServices(&analytics, &appEvents);
  }
  RecordingAnalytics analytics;
  RecordingAppEvents appEvents;
};

// One call with the complete output expected from both services. An empty list is a claim of its
// own: that service must hear nothing.
struct ShapeCase {
  const char* what;
  std::function<void()> send;
  std::vector<RecordedEvent> analytics;
  std::vector<RecordedAppEvent> appEvents;
};

// The first service gets the name with key and value as a parameter. App events join name and key
// with an underscore and key the parameter by the value: Ads, Interstitial, Check becomes
// Ads_Interstitial with Check=Check. Whole numbers go under "level" and floats under their own
// text, so 1.5 is keyed "1.5". An empty text cannot serve as a key, so name and key stay apart.
TEST_F(ZorAnalyticsTest, ShapesEachEventForBothServices) {
  const std::vector<ShapeCase> cases = {
      {"text value",
       [] { ZorAnalytics::LogEvent("Ads", "Interstitial", "Check"); },
       {{"Ads", {{"Interstitial", std::string("Check")}}}},
       {{"Ads_Interstitial", {{"Check", std::string("Check")}}}}},
      {"empty text keeps the name",
       [] { ZorAnalytics::LogEvent("Ads", "Fill", ""); },
       {{"Ads", {{"Fill", std::string()}}}},
       {{"Ads", {{"Fill", std::string()}}}}},
      {"integer value",
       [] { ZorAnalytics::LogEvent("Ads", "Interstitial_Show", 0); },
       {{"Ads", {{"Interstitial_Show", 0}}}},
       {{"Ads_Interstitial_Show", {{"level", 0}}}}},
      {"float value is keyed by its text",
       [] { ZorAnalytics::LogEvent("Boost", "Rate", 1.5f); },
       {{"Boost", {{"Rate", 1.5f}}}},
       {{"Boost_Rate", {{"1.5", 1.5f}}}}},
      {"key without value",
       [] { ZorAnalytics::LogEvent("Rate", "Goto"); },
       {{"Rate", {{"Goto", std::string("trigger")}}}},
       {{"Rate", {{"Goto", std::string()}}}}},
      {"name alone",
       [] { ZorAnalytics::LogEvent("Start"); },
       {{"Start", {}}},
       {{"Start", {{"", std::string()}}}}},
      {"click",
       [] { ZorAnalytics::ClickButton("Close", "ShopPanel"); },
       {{"ShopPanel", {{"Close", std::string("Click")}}}},
       {{"ShopPanel_Close", {{"Click", std::string("Click")}}}}},
      {"screen", [] { ZorAnalytics::LogPanel("ShopPanel"); }, {}, {{"ShopPanel", {}}}},
      {"earned currency",
       [] { ZorAnalytics::Earn("DCoins", 12.5, "Guide"); },
       {{std::string(ZorAnalytics::EventEarnVirtualCurrency),
         {{std::string(ZorAnalytics::ParameterVirtualCurrencyName), std::string("DCoins")},
          {std::string(ZorAnalytics::ParameterValue), 12.5f},
          {"Reason", std::string("Guide")}}}},
       {}},
      {"score with level",
       [] { ZorAnalytics::PostScore(40, 3); },
       {{std::string(ZorAnalytics::EventPostScore),
         {{std::string(ZorAnalytics::ParameterScore), 40}, {std::string(ZorAnalytics::ParameterLevel), 3}}}},
       {}},
      {"progression sends nothing",
       [] { ZorAnalytics::ProgressionEventStart("Guide", "BuyCar", 0); },
       {},
       {}},
  };
  for (const ShapeCase& shape : cases) {
    SCOPED_TRACE(shape.what);
    // Both recorders serve the whole table, so they are emptied before each case; otherwise
    // earlier events would count against later ones.
    analytics.events.clear();
    appEvents.events.clear();
    shape.send();
    EXPECT_EQ(analytics.events, shape.analytics);
    EXPECT_EQ(appEvents.events, shape.appEvents);
  }
}

TEST_F(ZorAnalyticsTest, EachServiceHearsOnlyWhileItsGateIsOpen) {
  // The game data's gate, on a game data that never wakes (it would load every table).
  Object& holder = engine.CreateObject("GameDataManager");
  holder.SetActive(false);
  GameDataManager& data = holder.Add<GameDataManager>();
  // Because the object stays inactive, the instance is entered by hand, so that code asking for
  // the game data finds this one and its flag.
  detail::InstanceSlot<GameDataManager>() = data;
  // While this is false the first service hears nothing; app events do not depend on it and still
  // get their one event.
  data.isInitCrash = false;
  ZorAnalytics::LogEvent("Ads", "Interstitial", "Check");
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(appEvents.events.size(), 1u);

  data.isInitCrash = true;
  appEvents.initialized = false;
  appEvents.events.clear();
  ZorAnalytics::LogEvent("Ads", "Interstitial", "Check");
  // Adds to neither list: the single analytics event below comes from the LogEvent call, and app
  // events are switched off.
  ZorAnalytics::LogScreen("Game");
  EXPECT_EQ(analytics.events.size(), 1u);
  EXPECT_TRUE(appEvents.events.empty());
  EXPECT_FALSE(ZorAnalytics::IsAppEventsInitialized());
}

// Sends values through the shell's links, where one logEvent takes whole numbers, texts and
// fractions. The kind has to survive, since it decides the parameter key: 3 goes under "level",
// the text under itself, and the double 0.5 arrives as a float keyed "0.5".
TEST_F(ZorAnalyticsTest, TheGameDatasEventsKeepTheirValueKinds) {
  ConnectAnalyticsToShell();
  Links().logEvent("Down", "resourcedefault", 3);
  Links().logEvent("Build", "Area", std::string("Harbour"));
  Links().logEvent("Boost", "Rate", 0.5);
  Links().postScore(12);
  // The score has no app event form of its own: its name "post_score" and key "score" are joined
  // like any other pair, and 12 goes under "level".
  EXPECT_EQ(appEvents.events,
            (std::vector<RecordedAppEvent>{{"Down_resourcedefault", {{"level", 3}}},
                                           {"Build_Area", {{"Harbour", std::string("Harbour")}}},
                                           {"Boost_Rate", {{"0.5", 0.5f}}},
                                           {"post_score_score", {{"level", 12}}}}));
}

TEST_F(ZorAnalyticsTest, TheDesktopServicesAreReadyAndKeepEventsInTheLog) {
  ZorAnalytics::UseServices(nullptr, nullptr);
  LogCapture log;
  EXPECT_TRUE(ZorAnalytics::IsAppEventsInitialized());
  ZorAnalytics::LogEvent("Ads", "Interstitial", "Check");
  // The same call gives one line per service, each in that service's own shape.
  EXPECT_EQ(log.Count(LogLevel::Info, "[Analytics] Ads Interstitial=Check"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "[AppEvents] Ads_Interstitial Check=Check"), 1);
}

}  // namespace
}  // namespace tarnbury::testing
