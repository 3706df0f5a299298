// What the services ask of the game shell beside them (its main-thread queue, wallet, language and settings),
// reached through one set of links that start-up fills in, so that the services build and test on their own.
#pragma once

#include <functional>
#include <string>

namespace tarnbury {

struct ServiceLinks {
  using Action = std::function<void()>;

  // Runs the action on the main thread during a later frame; safe from any thread.
  std::function<void(Action)> post;
  // Runs the action on the main thread after this many seconds of real time (pauses do not hold it).
  std::function<void(Action, double seconds)> postDelayed;
  // A rewarded video has started: the wallet's advert counters move.
  std::function<void()> rewardedVideoStarted;
  // The game's language code, as "EN".
  std::function<std::string()> language;
  // Whether the event-analytics service may receive events.
  std::function<bool()> eventAnalyticsAllowed;
};

// The links in force; each is empty until start-up (or a test) sets it. Forgotten by ResetCoreState.
ServiceLinks& Links();

}  // namespace tarnbury
