/*
 * Shapes each game operation into up to two events and hands them to the services in force. The
 * public operations end in two gates: the parameter-list form of SendAnalyticsEvent, which asks
 * the game data's setting, and the map form of SendAppEvent, which asks whether that service is
 * ready. One closed gate does not hold back the other service. The chosen services are the shared
 * state, looked up again for each event, so a change through UseServices holds from the next one.
 */
#include "services/analytics/zor_analytics.h"

#include <fmt/format.h>

#include "core/core_reset.h"
#include "engine/scene/engine.h"
#include "shell/data/game_data_manager.h"

namespace tarnbury {

namespace {
// An empty or null parameter reads as this on the event-analytics service.
constexpr std::string_view kTrigger = "trigger";

// Null means that no service was chosen, and Events or AppEvents then falls back to its local one.
// The pointers are not owned, so a chosen service must outlive its use here.
struct Services {
  EventAnalyticsSdk* events = nullptr;
  AppEventsSdk* appEvents = nullptr;
};

// The reset hook is registered once, on first use. It calls InForce itself, so it may only run
// after this initialiser has finished; entering a static's initialiser again is undefined.
Services& InForce() {
  static Services services = [] {
    detail::AddCoreReset([] { InForce() = Services{}; });
    return Services{};
  }();
  return services;
}

// The local service is a function static, made on the first call, so the returned reference stays
// valid between events.
EventAnalyticsSdk& Events() {
  static LocalEventAnalytics local;
  EventAnalyticsSdk* chosen = InForce().events;
  return chosen ? *chosen : local;
}

AppEventsSdk& AppEvents() {
  static LocalAppEvents local;
  AppEventsSdk* chosen = InForce().appEvents;
  return chosen ? *chosen : local;
}

// The game data's setting, asked only of a game data that is already there: looking one up could make it,
// with all its tables. Without one the shipped setting holds.
bool EventAnalyticsAllowed() {
  const GameDataManager* data = detail::InstanceSlot<GameDataManager>().TryGet();
  return data ? data->isInitCrash : true;
}

std::string Joined(std::string_view name, std::string_view key) { return fmt::format("{}_{}", name, key); }

// Returns an empty string when there is no engine, so scene events can be logged then too, with an
// empty name.
std::string ActiveSceneName() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->activeScene().name() : std::string{};
}
}  // namespace

void ZorAnalytics::UseServices(EventAnalyticsSdk* events, AppEventsSdk* appEvents) {
  InForce() = {events, appEvents};
}

bool ZorAnalytics::IsAppEventsInitialized() { return AppEvents().IsInitialized(); }

// The single-parameter forms come through here as well, so the setting is checked in one place.
void ZorAnalytics::SendAnalyticsEvent(std::string_view name, const AnalyticsParameters& parameters) {
  if (EventAnalyticsAllowed()) Events().LogEvent(name, parameters);
}

void ZorAnalytics::SendAnalyticsEvent(std::string_view name, std::string_view key, std::string_view value) {
  SendAnalyticsEvent(name, {{std::string(key), std::string(value)}});
}

void ZorAnalytics::SendAnalyticsEvent(std::string_view name, std::string_view key, std::int32_t value) {
  SendAnalyticsEvent(name, {{std::string(key), value}});
}

void ZorAnalytics::SendAnalyticsEvent(std::string_view name, std::string_view key, float value) {
  SendAnalyticsEvent(name, {{std::string(key), value}});
}

// An empty value keeps the event name and sends the key as a parameter with empty text. Otherwise
// the key moves into the name and the value serves as both parameter key and value: "shop",
// "open", "gold" gives the event "shop_open" with gold=gold.
void ZorAnalytics::SendAppEvent(std::string_view name, std::string_view key, std::string_view value) {
  if (value.empty()) {
    SendAppEvent(name, AppEventParameters{{std::string(key), std::string{}}});
  } else {
    SendAppEvent(Joined(name, key), AppEventParameters{{std::string(value), std::string(value)}});
  }
}

// The number goes under the fixed key "level", whatever it measures: "skill", "speed", 3 gives
// "skill_speed" with level=3.
void ZorAnalytics::SendAppEvent(std::string_view name, std::string_view key, std::int32_t value) {
  SendAppEvent(Joined(name, key), AppEventParameters{{"level", value}});
}

// The number's text becomes the parameter key, so 1.5 is sent as 1.5=1.5 and different amounts
// fall under different keys.
void ZorAnalytics::SendAppEvent(std::string_view name, std::string_view key, float value) {
  SendAppEvent(Joined(name, key), AppEventParameters{{EventValueText(value), value}});
}

void ZorAnalytics::SendAppEvent(std::string_view name, const AppEventParameters& parameters) {
  AppEventsSdk& appEvents = AppEvents();
  // An event that comes before the service is ready is dropped, not queued.
  if (appEvents.IsInitialized()) appEvents.LogAppEvent(name, parameters);
}

void ZorAnalytics::LogEvent(std::string_view name) {
  SendAnalyticsEvent(name, AnalyticsParameters{});
  SendAppEvent(name, AppEventParameters{{std::string{}, std::string{}}});
}

void ZorAnalytics::LogEvent(std::string_view name, std::string_view key) {
  SendAnalyticsEvent(name, key, kTrigger);
  SendAppEvent(name, AppEventParameters{{std::string(key), std::string{}}});
}

void ZorAnalytics::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  SendAnalyticsEvent(name, key, value);
  SendAppEvent(name, key, value);
}

void ZorAnalytics::LogEvent(std::string_view name, std::string_view key, std::int32_t value) {
  SendAnalyticsEvent(name, key, value);
  SendAppEvent(name, key, value);
}

void ZorAnalytics::LogEvent(std::string_view name, std::string_view key, float value) {
  SendAnalyticsEvent(name, key, value);
  SendAppEvent(name, key, value);
}

// The map is empty, unlike the one LogEvent(name) sends, which holds one blank pair.
void ZorAnalytics::LogScreen(std::string_view name) { SendAppEvent(name, AppEventParameters{}); }

void ZorAnalytics::LogScene() { LogScreen(ActiveSceneName()); }

// The place names the event and the button is its key: "play" in "menu" gives menu with play=Click
// on the first service, and menu_play with Click=Click on the second.
void ZorAnalytics::ClickButton(std::string_view button, std::string_view where) {
  SendAnalyticsEvent(where, button, std::string_view("Click"));
  SendAppEvent(Joined(where, button), AppEventParameters{{"Click", std::string("Click")}});
}

void ZorAnalytics::ClickButton(std::string_view button) { ClickButton(button, ActiveSceneName()); }

// Going through LogEvent gives the app-events service a joined name: a score of 1200 arrives there
// as post_score_score with level=1200.
void ZorAnalytics::PostScore(std::int32_t score) { LogEvent(EventPostScore, ParameterScore, score); }

// Both numbers travel in one event, to the event-analytics service alone.
void ZorAnalytics::PostScore(std::int32_t score, std::int32_t level) {
  SendAnalyticsEvent(EventPostScore,
                     {{std::string(ParameterScore), score}, {std::string(ParameterLevel), level}});
}

void ZorAnalytics::UnlockAchievement(std::string_view id) {
  LogEvent(EventUnlockAchievement, ParameterAchievementId, id);
}

void ZorAnalytics::Share(std::string_view type, std::string_view item) {
  SendAnalyticsEvent(EventShare, {{std::string(ParameterContentType), std::string(type)},
                                  {std::string(ParameterItemId), std::string(item)}});
}

void ZorAnalytics::Earn(std::string_view currency, std::int32_t count, std::string_view reason) {
  SendAnalyticsEvent(EventEarnVirtualCurrency,
                     {{std::string(ParameterVirtualCurrencyName), std::string(currency)},
                      {std::string(ParameterValue), count},
                      {"Reason", std::string(reason)}});
}

// The cast is needed because EventValue holds no double. Whole numbers above 16777216 may be
// rounded: 16777217 becomes 16777216.
void ZorAnalytics::Earn(std::string_view currency, double count, std::string_view reason) {
  SendAnalyticsEvent(EventEarnVirtualCurrency,
                     {{std::string(ParameterVirtualCurrencyName), std::string(currency)},
                      {std::string(ParameterValue), static_cast<float>(count)},
                      {"Reason", std::string(reason)}});
}

void ZorAnalytics::Spend(std::string_view currency, std::int32_t count, std::string_view item) {
  SendAnalyticsEvent(EventSpendVirtualCurrency,
                     {{std::string(ParameterItemName), std::string(item)},
                      {std::string(ParameterVirtualCurrencyName), std::string(currency)},
                      {std::string(ParameterValue), count}});
}

void ZorAnalytics::Spend(std::string_view currency, double count, std::string_view item) {
  SendAnalyticsEvent(EventSpendVirtualCurrency,
                     {{std::string(ParameterItemName), std::string(item)},
                      {std::string(ParameterVirtualCurrencyName), std::string(currency)},
                      {std::string(ParameterValue), static_cast<float>(count)}});
}

}  // namespace tarnbury
