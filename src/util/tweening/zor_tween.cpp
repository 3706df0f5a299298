/*
 * Drives one target's property tweens through a start delay, loops and completion. Make copies a
 * config into a fresh tween and attaches the properties, which AddTweenProperty checks against the
 * target. Tick then does the work: it initialises on the first call, waits out the delay, lets the
 * base class advance time, and hands the resulting time to the properties before the events fire.
 * GoTo and Complete reuse that path by jumping and then ticking with zero.
 */
#include "util/tweening/zor_tween.h"

#include <algorithm>

#include "engine/base/log.h"
#include "util/tweening/tween_config.h"
#include "util/tweening/tween_manager.h"
#include "util/tweening/tween_property.h"

namespace tarnbury {

std::shared_ptr<ZorTween> ZorTween::Make(TweenTarget target, float duration, const ZorTweenConfig& config) {
  // The constructor is protected, so std::make_shared could not reach it.
  std::shared_ptr<ZorTween> tween(new ZorTween());
  tween->autoRemoveOnComplete = true;
  tween->allowEvents = true;
  tween->fireLoopBegin_ = true;
  tween->target_ = std::move(target);
  // Kept as a string so that Tick can still name the type once the target is gone. It is read from
  // target_ because the parameter has just been moved from.
  tween->targetTypeString_ = tween->target_.typeName();
  tween->duration_ = duration;
  tween->id = config.id;
  tween->delay_ = config.delay;
  tween->loopType_ = config.loopType;
  tween->loops_ = config.loops;
  tween->easeType_ = config.easeType;
  tween->updateType_ = config.updateType;
  tween->fromMode_ = config.fromMode;
  tween->timeScale = config.timeScale;
  tween->onInit_ = config.onInit;
  tween->onStart_ = config.onStart;
  tween->onUpdate_ = config.onUpdate;
  tween->onComplete_ = config.onComplete;
  tween->onLoopBegin_ = config.onLoopBegin;
  tween->onLoopEnd_ = config.onLoopEnd;
  if (config.pausedOnStart) tween->state_ = State::Paused;
  // A config used for a second tween hands out copies of the property tweens the first one took.
  for (const TweenPropertyPtr& property : config.tweenProperties) {
    // target_ must already be set here, since AddTweenProperty refuses everything without a live
    // target.
    tween->AddTweenProperty(property->Initialized() ? property->Clone() : property);
  }
  tween->SetLoops(tween->loops_);
  return tween;
}

void ZorTween::SetEaseType(ZorEaseType easeType) {
  easeType_ = easeType;
  for (const TweenPropertyPtr& property : properties_) property->SetEaseType(easeType);
}

void ZorTween::AddTweenProperty(TweenPropertyPtr tweenProp) {
  if (!tweenProp) return;
  if (!target_.alive() || !tweenProp->ValidateTarget(target_)) {
    LogInfo("tween failed to validate target: {}", tweenProp->ToString());
    return;
  }
  if (ContainsTweenProperty(*tweenProp)) {
    LogInfo("not adding tween property because one already exists: {}", tweenProp->ToString());
    return;
  }
  // Comes after the duplicate test, which would otherwise compare the property with itself.
  properties_.push_back(tweenProp);
  tweenProp->Init(*this);
}

bool ZorTween::RemoveTweenProperty(const TweenProperty& property) {
  const auto found = std::find_if(properties_.begin(), properties_.end(),
                                  [&](const TweenPropertyPtr& own) { return own->Equals(property); });
  if (found == properties_.end()) return false;
  properties_.erase(found);
  return true;
}

bool ZorTween::ContainsTweenProperty(const TweenProperty& property) const {
  return std::any_of(properties_.begin(), properties_.end(),
                     [&](const TweenPropertyPtr& own) { return own->Equals(property); });
}

void ZorTween::Destroy() {
  ZorTweenBase::Destroy();
  properties_.clear();
  target_ = TweenTarget();
}

void ZorTween::Complete() {
  if (loops_ < 0) return;
  delayComplete_ = true;
  // A reversed tween ends at time 0, a forward one at totalDuration_.
  GoTo(reversed_ ? 0 : totalDuration_, true);
}

// When the delay counts, it uses up the first part of the time: with a delay of 2, GoTo(3, false)
// lands at 1, while GoTo(1, false) lands at 0 with half the delay still to run.
void ZorTween::GoTo(float time, bool skipDelay) {
  float consumed = delay_;
  if (!skipDelay) {
    consumed = std::min(time, delay_);
    time -= consumed;
  }
  elapsedDelay_ = consumed;
  delayComplete_ = elapsedDelay_ >= delay_;
  const float targetTime = std::clamp(time, 0.f, totalDuration_);
  if (targetTime == totalElapsedTime_) return;
  JumpTo(targetTime);
  Tick(0);
}

void ZorTween::OnInit() {
  ZorTweenBase::OnInit();
  // Iterates over a copy, so a property added or removed during Start does not invalidate the
  // loop.
  const std::vector<TweenPropertyPtr> properties = properties_;
  for (const TweenPropertyPtr& property : properties) property->Start();
}

bool ZorTween::Tick(float deltaTime) {
  // A destroyed target is noticed before its start values would be read from it.
  if (ZorTweenManager::validateTargetObjectsEachTick && !target_.alive()) {
    LogWarning("target validation failed. destroying the tween to avoid errors. Target type: {}",
               targetTypeString_);
    autoRemoveOnComplete = true;
    return true;
  }
  if (!initilized_) OnInit();
  // Both steps run before the delay is looked at, so properties are started on the first tick, not
  // when the delay ends.
  if (!started_) OnStart();
  if (!delayComplete_ && elapsedDelay_ < delay_) {
    if (timeScale != 0) elapsedDelay_ += deltaTime / timeScale;
    if (elapsedDelay_ >= delay_) delayComplete_ = true;
    // The tick that ends the delay moves nothing, and its surplus is dropped: with a delay of 0.5,
    // a time scale of 1 and steps of 0.3, movement begins on the third tick.
    return false;
  }
  if (fireLoopBegin_) OnLoopBegin();
  ZorTweenBase::Tick(deltaTime);
  const float time = PropertyTime();
  const std::vector<TweenPropertyPtr> properties = properties_;
  for (const TweenPropertyPtr& property : properties) property->Tick(time);
  OnUpdate();
  if (fireLoopEnd_) OnLoopEnd();
  if (state_ == State::Completed) {
    OnComplete();
    return true;
  }
  return false;
}

}  // namespace tarnbury
