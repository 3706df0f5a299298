/*
 * Advances a tween's clock and turns each move into drawn values and callbacks. Step spends the
 * delay, scales the time and hands over to MoveTo, which Restart, Goto and Complete also use for
 * their jumps. MoveTo begins the tween if need be, cuts the way to its target at the loop edges,
 * traverses each piece and then draws once. Callbacks may kill the tween on the way, so killed_ is
 * tested again after them.
 */
#include "engine/motion/tween.h"

#include <cmath>

#include "engine/motion/sequence.h"
#include "engine/motion/tweens.h"

namespace tarnbury {
namespace {

// A move that would pass through more loops than this (a very long frame over a very short loop) skips the
// loops in between without calling anything for them.
constexpr int kMaxPassesPerMove = 1000;

}  // namespace

double TweenCore::fullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(std::max(loops, 1)) * duration;
}

int TweenCore::completedLoops() const {
  const int count = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1);
  if (duration <= 0) return completed_ ? count : 0;
  return static_cast<int>(std::min<double>(count, std::floor(position_ / duration)));
}

void TweenCore::PlayForward() {
  backwards_ = false;
  paused_ = false;
  completed_ = started_ && position_ >= fullDuration();
}

void TweenCore::PlayBackwards() {
  backwards_ = true;
  paused_ = false;
  // Judged afresh for the new direction: a tween resting at its end has the whole way back to go,
  // so it plays again.
  completed_ = started_ && position_ <= 0;
}

void TweenCore::Restart(bool includeDelay) {
  if (killed_) return;
  backwards_ = false;
  completed_ = false;
  paused_ = false;
  delayElapsed_ = includeDelay ? 0 : delay;
  // Moving a tween that has not begun would begin it, and read its start value, before its delay.
  if (started_) MoveTo(0, false);
}

void TweenCore::Rewind(bool includeDelay) {
  Restart(includeDelay);
  paused_ = true;
}

void TweenCore::Complete() {
  if (killed_ || loops < 0) return;
  delayElapsed_ = delay;
  MoveTo(backwards_ ? 0 : fullDuration(), true);
}

void TweenCore::Goto(double time, bool andPlay) {
  if (killed_) return;
  delayElapsed_ = delay;
  MoveTo(time, false);
  paused_ = !andPlay;
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    // Completing may already have killed it through autoKill, and onKill must not be called twice.
    if (killed_) return;
  }
  // Set first, so that a Kill from within the steps below returns at once. Call() skips killed
  // tweens, which is why onKill is called directly.
  killed_ = true;
  OnKilled();
  if (runner_) runner_->Release(*this);
  if (onKill) onKill();
}

void TweenCore::Step(double delta) {
  if (killed_ || paused_) return;
  if (!OwnerAlive()) return Kill();
  if (runner_ && !claimed_ && !parent_) runner_->Claim(*this);
  if (killed_) return;
  delta *= timeScale;
  if (delayElapsed_ < delay && !backwards_) {
    delayElapsed_ += delta;
    if (delayElapsed_ < delay) return;
    // What is left of the step after the delay goes to the movement: with a delay of 1, 0.9
    // elapsed and a step of 0.25, the tween moves 0.15.
    delta = delayElapsed_ - delay;
    delayElapsed_ = delay;
  }
  if (completed_) return;
  MoveTo(position_ + (backwards_ ? -delta : delta), true);
}

void TweenCore::EnsureStarted(bool events) {
  if (started_) return;
  // Set before Begin and onStart, so that a callback moving the tween does not begin it again.
  started_ = true;
  Begin();
  Call(onStart, events);
}

void TweenCore::CollectKeys(std::vector<std::pair<PropertyKey, TweenCore*>>& keys) {
  if (key) keys.emplace_back(key, this);
}

void TweenCore::Traverse(int /*loop*/, double /*from*/, double /*to*/, bool /*events*/) {}

void TweenCore::MoveTo(double target, bool events) {
  if (killed_) return;
  if (!OwnerAlive()) return Kill();
  if (runner_ && !claimed_ && !parent_) runner_->Claim(*this);
  const bool justStarted = !started_;
  EnsureStarted(events);
  if (killed_) return;
  // Read only now, because beginning a speed-based tween turns its duration from a speed into
  // seconds.
  const double full = fullDuration();
  const double d = duration;
  const int lastLoop = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;

  if (d <= 0) {
    // A tween without length is at its end as soon as it begins.
    if (completed_ && !justStarted) return;
    Traverse(0, 0, 0, events);
    // The last pass is drawn so that an incremental tween lands on its full sum: three loops show
    // pass 2 plus an eased 1, three changes in all.
    Show(lastLoop == std::numeric_limits<int>::max() ? 0 : lastLoop, 0);
    Call(onStepComplete, events);
    Call(onUpdate, events);
    if (killed_ || loops < 0) return;
    completed_ = true;
    Call(onComplete, events);
    if (!killed_ && autoKill && !parent_ && events) Kill();
    return;
  }

  target = std::clamp(target, 0.0, full);
  double pos = position_;
  bool forward = target >= pos;
  for (int passes = 0; pos != target; ++passes) {
    if (passes == kMaxPassesPerMove) {
      pos = target;
      break;
    }
    forward = target > pos;
    const int loop =
        std::clamp(static_cast<int>(forward ? std::floor(pos / d) : std::ceil(pos / d) - 1), 0, lastLoop);
    // With passes of 2 seconds, a move from 1.5 to 4.5 runs 1.5 to 2, 2 to 4 and 4 to 4.5. On an
    // edge the direction picks the pass: from 4, forward enters pass 2 and backward pass 1.
    const double loopStart = loop * d;
    const double boundary = forward ? loopStart + d : loopStart;
    const double next = forward ? std::min(target, boundary) : std::max(target, boundary);
    // A restarting loop entered at its edge jumps back to the other edge of its pass.
    if (loopMode != LoopMode::Yoyo) {
      if (forward && pos == loopStart && loop > 0) OnLoopRestart(loop, forward);
      if (!forward && pos == loopStart + d && loop < lastLoop) OnLoopRestart(loop, forward);
    }
    double from = pos - loopStart, to = next - loopStart;
    if (Mirrored(loop)) {
      from = d - from;
      to = d - to;
    }
    Traverse(loop, from, to, events);
    if (killed_) return;
    pos = next;
    // Stored before the callbacks, so that onStepComplete sees the pass just finished as counted.
    position_ = pos;
    if (next == boundary) {
      Call(onStepComplete, events);
      if (killed_) return;
    }
  }
  position_ = pos;

  // Which pass the position shows: at a loop's edge, the one just run through.
  int loop = forward ? (pos <= 0 ? 0 : static_cast<int>(std::ceil(pos / d)) - 1)
                     : static_cast<int>(std::floor(pos / d));
  loop = std::clamp(loop, 0, lastLoop);
  double time = pos - loop * d;
  if (Mirrored(loop)) time = d - time;
  Show(loop, static_cast<float>(std::clamp(time, 0.0, d)));
  Call(onUpdate, events);
  if (killed_) return;

  const bool atEnd = backwards_ ? pos <= 0 : pos >= full;
  const bool newlyComplete = atEnd && !completed_;
  completed_ = atEnd;
  if (newlyComplete) {
    Call(onComplete, events);
    // Silent moves never kill, so Goto may rest on the end; a tween in a sequence is left to its
    // parent.
    if (!killed_ && autoKill && !parent_ && events) Kill();
  }
}

Quat TweenTraits<Quat>::Change(Quat from, Quat to) {
  // A quaternion and its negative are the same rotation; flipping the sign picks the shorter way,
  // 10 degrees rather than 350.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(glm::inverse(from) * to);
}

Quat TweenTraits<Quat>::At(Quat start, Quat change, float f) {
  const float angle = glm::angle(change);
  // A turn this small has no dependable axis.
  if (angle < 1e-6f) return start;
  return glm::normalize(start * glm::angleAxis(angle * f, glm::axis(change)));
}

float TweenTraits<Quat>::Distance(Quat from, Quat to) { return glm::degrees(glm::angle(Change(from, to))); }

void ShakeTween::Show(int /*loop*/, float time) {
  const float falloff = 1 - Eased(time);
  // Tested before frames are skipped, so that the shake comes to rest exactly on its start.
  if (falloff <= 0) return set_(start_);
  if (everyNthFrame > 1 && frames_++ % everyNthFrame != 0) return;
  Vec3 offset;
  for (int axis = 0; axis < 3; ++axis) offset[axis] = random_(-strength_[axis], strength_[axis]) * falloff;
  set_(start_ + offset);
}

}  // namespace tarnbury
