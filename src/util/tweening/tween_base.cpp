/*
 * Turns time steps into a loop count, a time inside the current loop and a mirror flag for
 * ping-pong, and records which loop events are due. Tick fires no callback itself; a derived class
 * calls it and raises the events around it. Reset and Complete, and what builds on them, jump
 * through the virtual GoTo. SetLoops multiplies duration_ into the limit Tick clamps to, so the
 * duration must be set first.
 */
#include "util/tweening/tween_base.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tarnbury {

void ZorTweenBase::Fire(const TweenCallback& callback) {
  if (allowEvents && callback) callback(*this);
}

void ZorTweenBase::OnInit() {
  if (!allowEvents) return;
  Fire(onInit_);
  initilized_ = true;
}

bool ZorTweenBase::AtStart() const {
  return reversed_ ? totalElapsedTime_ == totalDuration_ : totalElapsedTime_ == 0;
}

void ZorTweenBase::OnStart() {
  if (!allowEvents || !AtStart()) return;
  Fire(onStart_);
  started_ = true;
}

// Rounds down forwards and up backwards: 1.4 s into loops of 1 s counts as 1 forwards and 2
// backwards. A zero duration gives no finite quotient, and INT_MIN avoids an undefined cast.
int ZorTweenBase::LoopsAt(float time) const {
  const float quotient = time / duration_;
  if (std::isinf(quotient) || std::isnan(quotient)) return INT_MIN;
  return static_cast<int>(reversed_ ? std::ceil(quotient) : std::floor(quotient));
}

void ZorTweenBase::SetLoops(int loops) {
  loops_ = loops;
  totalDuration_ = loops < 0 ? INFINITY : static_cast<float>(loops) * duration_;
}

bool ZorTweenBase::Tick(float deltaTime) {
  totalElapsedTime_ = std::clamp(reversed_ ? totalElapsedTime_ - deltaTime : totalElapsedTime_ + deltaTime,
                                 0.f, totalDuration_);
  didIterateLastFrame_ = didIterateThisFrame_ || AtStart();

  const int loopsNow = LoopsAt(totalElapsedTime_);
  bool crossed = false;
  // The tick after a boundary shows the new loop's first moment. With two loops of 1 s and steps
  // of 0.6 s, totals 0.6, 1.2, 1.8 and 2.0 give in-loop times 0.6, 1, 0 and 1.
  if (didIterateLastFrame_) {
    didIterateThisFrame_ = false;
    completedLoops_ = loopsNow;
    elapsedTime_ = reversed_ ? duration_ : 0;
  } else if (loopsNow != completedLoops_) {
    didIterateThisFrame_ = true;
    completedLoops_ = loopsNow;
    elapsedTime_ = reversed_ ? 0 : duration_;
    crossed = true;
  } else {
    const float rest = std::fmod(totalElapsedTime_, duration_);
    didIterateThisFrame_ = rest == 0;
    if (rest == 0) {
      elapsedTime_ = reversed_ ? 0 : duration_;
      crossed = true;
    } else {
      elapsedTime_ = rest;
    }
  }

  isLoopingBackOnPingPong_ = false;
  if (loopType_ == ZorLoopType::PingPong) {
    if (!reversed_) {
      // At a crossing the count is already one ahead while the time still sits on the old loop's
      // end, so the second test cancels the first: count 1 at full duration is still the way out.
      isLoopingBackOnPingPong_ = (completedLoops_ % 2 != 0) != (elapsedTime_ == duration_);
    } else {
      isLoopingBackOnPingPong_ = (completedLoops_ % 2 == 0) != (elapsedTime_ == 0);
    }
  }

  if (crossed) {
    fireLoopBegin_ = true;
    fireLoopEnd_ = true;
  } else {
    fireLoopEnd_ = false;
    fireLoopBegin_ = reversed_ ? elapsedTime_ == 0 : elapsedTime_ == duration_;
  }

  // A forward tween is over once its total time is reached, even when rounding leaves the loop count one
  // short of `loops` (three loops of 0.9 s sum to a hair under 2.7 s).
  const bool completed =
      reversed_ ? totalElapsedTime_ <= 0
                : loops_ >= 0 && (completedLoops_ >= loops_ || totalElapsedTime_ >= totalDuration_);
  if (completed) {
    state_ = State::Completed;
    FinishOnLastLoop();
    fireLoopBegin_ = false;
    didIterateThisFrame_ = false;
    return true;
  }
  return false;
}

// A finished tween shows the value at which its last loop ends: the start when it ran backwards, after an
// even number of ping-pong loops, or with no loop at all; the end otherwise.
void ZorTweenBase::FinishOnLastLoop() {
  if (reversed_ || loops_ == 0) {
    completedLoops_ = 0;
    elapsedTime_ = 0;
    isLoopingBackOnPingPong_ = false;
  } else {
    completedLoops_ = loops_;
    elapsedTime_ = duration_;
    isLoopingBackOnPingPong_ = !EndsOnEndValue();
  }
  if (loops_ != 0) fireLoopEnd_ = true;
}

// The loop count is set here so that the zero step that follows does not take the jump for a
// crossed boundary.
void ZorTweenBase::JumpTo(float time) {
  const bool atStart = reversed_ ? time == totalDuration_ : time == 0;
  started_ = !atStart;
  fireLoopBegin_ = atStart;
  didIterateThisFrame_ = false;
  totalElapsedTime_ = time;
  completedLoops_ = LoopsAt(time);
}

// The count is taken anew because its rounding depends on the direction; a stale one would look
// like a crossing to the next Tick.
void ZorTweenBase::Reverse() {
  reversed_ = !reversed_;
  completedLoops_ = LoopsAt(totalElapsedTime_);
  if (AtStart()) {
    started_ = false;
    fireLoopBegin_ = true;
  }
}

// The flag is raised after GoTo, whose zero step can clear it.
void ZorTweenBase::Reset(bool skipDelay) {
  GoTo(reversed_ ? totalDuration_ : 0, skipDelay);
  fireLoopBegin_ = true;
}

void ZorTweenBase::Rewind(bool skipDelay) {
  Reset(skipDelay);
  Pause();
}

void ZorTweenBase::Restart(bool skipDelay) {
  Reset(skipDelay);
  Play();
}

void ZorTweenBase::GoToAndPlay(float time, bool skipDelay) {
  GoTo(time, skipDelay);
  Play();
}

void ZorTweenBase::Complete() {
  if (loops_ < 0) return;
  GoTo(reversed_ ? 0 : totalDuration_, true);
}

void ZorTweenBase::PlayForward() {
  if (reversed_) Reverse();
  Play();
}

void ZorTweenBase::PlayBackward() {
  if (!reversed_) Reverse();
  Play();
}

// The local handle keeps the tween alive during the wait, and requires that a shared_ptr already
// owns it. A paused tween prolongs the wait.
Routine ZorTweenBase::WaitForCompletion() {
  const std::shared_ptr<ZorTweenBase> self = shared_from_this();
  while (self->state_ != State::Completed && self->state_ != State::Destroyed) co_await NextFrame();
}

}  // namespace tarnbury
