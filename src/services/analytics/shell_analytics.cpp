/*
 * Connects the shell's two analytics links to the facade, turning the shell's value type into one
 * of the facade's overloads.
 */
#include "services/analytics/shell_analytics.h"

#include <type_traits>

#include "services/analytics/zor_analytics.h"
#include "shell/data/shell_links.h"

namespace tarnbury {

void ConnectAnalyticsToShell() {
  ShellLinks& links = Links();
  links.logEvent = [](const std::string& event, const std::string& key, const AnalyticsValue& value) {
    std::visit(
        [&](const auto& held) {
          using Held = std::decay_t<decltype(held)>;
          // The overload is chosen at compile time for each held type; a double is narrowed to
          // float because an event value has no double, and the rest go as text.
          if constexpr (std::is_same_v<Held, int>) {
            ZorAnalytics::LogEvent(event, key, static_cast<std::int32_t>(held));
          } else if constexpr (std::is_same_v<Held, double>) {
            ZorAnalytics::LogEvent(event, key, static_cast<float>(held));
          } else {
            ZorAnalytics::LogEvent(event, key, std::string_view(held));
          }
        },
        value);
  };
  links.postScore = [](int score) { ZorAnalytics::PostScore(score); };
}

}  // namespace tarnbury
