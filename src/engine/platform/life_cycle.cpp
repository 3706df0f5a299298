/*
 * Maps each change of the window's state to an ordered list of events, and a call that does not
 * fit the current state returns none. since_ moves on at every start, restore and running frame,
 * so minimised time never enters a step.
 */
#include "engine/platform/life_cycle.h"

#include <algorithm>
#include <utility>

namespace tarnbury {

using enum LifeEvent;

std::vector<LifeEvent> LifeCycle::Start(double now) {
  if (state_ != State::Starting) return {};
  state_ = State::Running;
  since_ = now;
  return {Resume, FocusGained};
}

std::vector<LifeEvent> LifeCycle::Minimise() {
  if (state_ != State::Running) return {};
  state_ = State::Minimised;
  return {FocusLost, Pause};
}

std::vector<LifeEvent> LifeCycle::Restore(double now) {
  if (state_ != State::Minimised) return {};
  state_ = State::Running;
  since_ = now;
  return {Resume, FocusGained};
}

std::vector<LifeEvent> LifeCycle::Close() {
  // Quit is entered at once, so a second Close returns nothing.
  const State was = std::exchange(state_, State::Quit);
  switch (was) {
    case State::Running:
      return {FocusLost, Pause, Quit};
    case State::Starting:
    case State::Minimised:
      return {Quit};
    case State::Quit:
      break;
  }
  return {};
}

LifeCycle::Frame LifeCycle::BeginFrame(double now) {
  Frame frame;
  if (state_ != State::Running) return frame;
  const double gap = std::max(0.0, now - since_);
  since_ = now;
  // A gap of 90 seconds gives away = 90 and a step of 0; a gap of 2 seconds gives only a step of
  // 0.25.
  if (gap > kSleepGap) {
    frame.held = {FocusLost, Pause};
    frame.away = gap;
    frame.events = {Resume, FocusGained};
    return frame;
  }
  frame.step = std::min(gap, kMaxStep);
  return frame;
}

}  // namespace tarnbury
