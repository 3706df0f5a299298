/*
 * Runs countdowns from a list of shared states. Add puts a state on the list and hands back a
 * handle to the same state, so the next Tick sees changes made through the handle. Tick advances
 * the running timers, fires those that are due and then drops the finished ones; a handle stays
 * readable after that, since it shares ownership of the state.
 */
#include "engine/scene/timers.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace tarnbury {

struct TimerHandle::State {
  Token owner;
  bool owned = false;
  double duration = 0;
  double elapsed = 0;
  std::function<void()> callback;
  TimerOptions options;
  bool paused = false;
  bool ended = false;

  // Without owned, a timer that was given no owner would look like one whose owner is gone.
  bool OwnerGone() const { return owned && !(owner && owner->target); }
};

bool TimerHandle::active() const { return state_ && !state_->ended && !state_->OwnerGone(); }
bool TimerHandle::paused() const { return active() && state_->paused; }
void TimerHandle::Cancel() {
  if (state_) state_->ended = true;
}
void TimerHandle::Pause() {
  if (active()) state_->paused = true;
}
void TimerHandle::Resume() {
  if (active()) state_->paused = false;
}
void TimerHandle::SetDuration(double seconds) {
  // A negative length becomes 0, and so does NaN, since std::max keeps its first argument when the
  // comparison fails.
  if (active()) state_->duration = std::max(0.0, seconds);
}
double TimerHandle::duration() const { return state_ ? state_->duration : 0; }
double TimerHandle::elapsed() const { return state_ ? state_->elapsed : 0; }
double TimerHandle::remaining() const {
  return active() ? std::max(0.0, state_->duration - state_->elapsed) : 0;
}

TimerHandle Timers::After(double seconds, std::function<void()> callback, TimerOptions options) {
  return Add(nullptr, seconds, std::move(callback), options);
}

TimerHandle Timers::After(const Component* owner, double seconds, std::function<void()> callback,
                          TimerOptions options) {
  return Add(owner ? owner->token() : nullptr, seconds, std::move(callback), options);
}

TimerHandle Timers::After(const Object* owner, double seconds, std::function<void()> callback,
                          TimerOptions options) {
  return Add(owner ? owner->token() : nullptr, seconds, std::move(callback), options);
}

TimerHandle Timers::Add(Token owner, double seconds, std::function<void()> callback, TimerOptions options) {
  auto state = std::make_shared<TimerHandle::State>();
  // Read before the move on the next line empties owner.
  state->owned = owner != nullptr;
  state->owner = std::move(owner);
  state->duration = std::max(0.0, seconds);
  state->callback = std::move(callback);
  state->options = options;
  timers_.push_back(state);
  return TimerHandle(std::move(state));
}

void Timers::Tick(double gameDelta, double realDelta) {
  // Timers added by callbacks wait for the next tick.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TimerHandle::State> timer = timers_[i];
    if (timer->ended || timer->OwnerGone()) {
      timer->ended = true;
      continue;
    }
    if (timer->paused) continue;
    timer->elapsed += timer->options.realtime ? realDelta : gameDelta;
    if (timer->elapsed < timer->duration) continue;
    if (timer->options.repeat) {
      // The overshoot carries over, so the beat does not drift: 0.6 s on a 0.5 s timer leaves 0.1.
      // One tick fires a timer once at most, and a repeating timer of zero duration fires on each
      // tick.
      timer->elapsed = timer->duration > 0 ? timer->elapsed - timer->duration : 0;
    } else {
      // Ended before the callback runs, so the timer's own handle already reads inactive there.
      timer->ended = true;
    }
    // Kept alive by the local copy even if the callback cancels every timer.
    const auto callback = timer->callback;
    engine_->Guarded(nullptr, "a timer", callback);
  }
  std::erase_if(timers_, [](const auto& timer) { return timer->ended || timer->OwnerGone(); });
}

void Timers::CancelAll() {
  for (auto& timer : timers_) timer->ended = true;
  timers_.clear();
}

}  // namespace tarnbury
