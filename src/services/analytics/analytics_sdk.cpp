/*
 * Formats event values and parameter lists as text, so that both local services write an event as
 * one log line, whichever container holds its parameters.
 */
#include "services/analytics/analytics_sdk.h"

#include <fmt/format.h>

#include "engine/base/log.h"

namespace tarnbury {

std::string EventValueText(const EventValue& value) {
  return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

namespace {
template <class Pairs>
std::string Describe(const Pairs& pairs) {
  std::string text;
  // The leading space parts each pair from what precedes it: score=5 gives " score=5", and no
  // parameters give nothing.
  for (const auto& [key, value] : pairs) text += fmt::format(" {}={}", key, EventValueText(value));
  return text;
}
}  // namespace

void LocalEventAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  LogInfo("[Analytics] {}{}", name, Describe(parameters));
}

void LocalAppEvents::LogAppEvent(std::string_view name, const AppEventParameters& parameters) {
  LogInfo("[AppEvents] {}{}", name, Describe(parameters));
}

}  // namespace tarnbury
