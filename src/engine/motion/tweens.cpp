#include "engine/motion/tweens.h"

#include <algorithm>

namespace tarnbury {
namespace {

TweenCore& Root(TweenCore& tween) {
  TweenCore* t = &tween;
  while (t->parent()) t = t->parent();
  return *t;
}

}  // namespace

void Tweens::Adopt(const std::shared_ptr<TweenCore>& tween) {
  tween->runner_ = this;
  live_.push_back(tween);
}

ShakeTweenHandle Tweens::Shake(ShakeTween::Getter get, ShakeTween::Setter set, Vec3 strength, float duration,
                               ShakeTween::Random random) {
  auto tween = std::make_shared<ShakeTween>(std::move(get), std::move(set), strength, std::move(random));
  tween->duration = duration;
  Adopt(tween);
  return ShakeTweenHandle(tween);
}

Sequence Tweens::NewSequence() {
  auto sequence = std::make_shared<SequenceCore>();
  Adopt(sequence);
  return Sequence(sequence);
}

void Tweens::Advance(TweenPhase phase, double gameDelta, double realDelta) {
  // Tweens made during the pass wait for the next one.
  const std::size_t count = live_.size();
  bool dropped = false;
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, so that the tween outlives whatever its callbacks do to the list.
    const std::shared_ptr<TweenCore> tween = live_[i];
    if (tween->killed_ || tween->parent_) {
      dropped = true;
      continue;
    }
    if (tween->phase != phase) continue;
    try {
      if (tween->completed_ && tween->autoKill) {
        tween->Kill();
      } else {
        tween->Step(tween->clock == TweenClock::Real ? realDelta : gameDelta);
      }
    } catch (const std::exception& fault) {
      if (!onFault) throw;
      onFault(fault);
      tween->Kill();
    }
    dropped = dropped || tween->killed_;
  }
  if (dropped) std::erase_if(live_, [](const auto& t) { return t->killed_ || t->parent_; });
}

int Tweens::count() const {
  return static_cast<int>(
      std::ranges::count_if(live_, [](const auto& t) { return !t->killed_ && !t->parent_; }));
}

void Tweens::Claim(TweenCore& tween) {
  tween.claimed_ = true;
  scratchKeys_.clear();
  tween.CollectKeys(scratchKeys_);
  // Killing an earlier tween releases its claims, which changes the map, so the keys are copied out first.
  const std::vector<std::pair<PropertyKey, TweenCore*>> keys = scratchKeys_;
  for (const auto& [key, claimant] : keys) {
    if (claimant->killed_) continue;
    if (const auto found = claims_.find(key); found != claims_.end()) {
      TweenCore* earlier = found->second;
      if (earlier != claimant && &Root(*earlier) != &tween) earlier->Kill();
    }
    claims_[key] = claimant;
  }
}

void Tweens::Release(TweenCore& tween) {
  if (!tween.claimed_ && !Root(tween).claimed_) return;
  std::vector<std::pair<PropertyKey, TweenCore*>> keys;
  tween.CollectKeys(keys);
  for (const auto& [key, claimant] : keys) {
    if (const auto found = claims_.find(key); found != claims_.end() && found->second == claimant) {
      claims_.erase(found);
    }
  }
}

void Tweens::KillTarget(const void* target) {
  // Kill from a copy: each kill edits the map.
  std::vector<TweenCore*> doomed;
  for (const auto& [key, claimant] : claims_) {
    if (key.target == target) doomed.push_back(claimant);
  }
  for (TweenCore* tween : doomed) tween->Kill();
  for (const auto& tween : live_) {
    if (!tween->killed_ && !tween->parent_ && !tween->claimed_ && tween->key.target == target) tween->Kill();
  }
}

void Tweens::KillAll() {
  const std::vector<std::shared_ptr<TweenCore>> all = live_;
  for (const auto& tween : all) tween->Kill();
}

}  // namespace tarnbury
