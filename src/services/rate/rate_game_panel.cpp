/*
 * Connects the panel's three buttons to the RateGameController. Opening the panel switches
 * prompting off, and of the buttons only the later one can switch it on again, provided a locked
 * area is left to arm.
 */
#include "services/rate/rate_game_panel.h"

#include "engine/widgets/selectable.h"
#include "services/analytics/zor_analytics.h"
#include "services/device/zor_native.h"
#include "services/rate/rate_game_controller.h"

namespace tarnbury {
namespace {

template <class F>
void WhenClicked(const Ref<Button>& button, const Component* owner, F&& action) {
  // A reference that leads to no live button is skipped, so the other buttons still work.
  if (Button* live = button.TryGet()) live->onClick.Subscribe(owner, std::forward<F>(action));
}

void WithController(void (RateGameController::*step)()) {
  if (RateGameController* controller = RateGameController::instance()) (controller->*step)();
}

}  // namespace

void RateGamePanel::Start() {
  Panel::Start();
  if (RateGameController* controller = RateGameController::instance()) {
    // The property stays null until the controller's own Start makes it. Clearing it here also
    // covers a panel that is left without pressing a button.
    if (controller->willAskRate) controller->willAskRate->SetValue(false);
  }
  ZorAnalytics::LogEvent("RateUs", "Ask", "Ask");
  WhenClicked(closeButton, this, [this] {
    ZorAnalytics::LogEvent("RateUs", "Close", "Close");
    WithController(&RateGameController::NotAskRateAgain);
    Close();
  });
  WhenClicked(laterButton, this, [this] {
    ZorAnalytics::LogEvent("RateUs", "Later", "Later");
    WithController(&RateGameController::RateOnNextAreaUnlock);
    Close();
  });
  WhenClicked(rateButton, this, [this] {
    ZorAnalytics::LogEvent("RateUs", "RateUs", "RateUs");
    WithController(&RateGameController::NotAskRateAgain);
    ZorNative::Rate();
    Close();
  });
}

}  // namespace tarnbury
