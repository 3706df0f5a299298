#include "util/tweening/tween_property.h"

#include "util/tweening/zor_tween.h"

namespace tarnbury {

bool TweenProperty::Equals(const TweenProperty& other) const {
  return &other == this || ToString() == other.ToString();
}

void TweenProperty::Init(ZorTween& owner) {
  owner_ = &owner;
  initialized_ = true;
  if (!easeFunction_) easeFunction_ = owner.easeType();
}

TweenPropertyPtr TweenProperty::Clone() const {
  TweenPropertyPtr copy = Copy();
  copy->initialized_ = false;
  copy->owner_ = nullptr;
  copy->easeFunction_.reset();
  return copy;
}

float TweenProperty::Eased(float elapsed) const {
  const ZorEaseType ease = easeFunction_.value_or(ZorEaseType::Linear);
  const float duration = ownerDuration();
  // A tween without length has no time to ease over: it shows where its last loop ends at once, rather
  // than the nothing that dividing by its length would give.
  if (!(duration > 0)) return Evaluate(ease, owner_ && !owner_->EndsOnEndValue() ? 0.f : 1.f);
  return Evaluate(ease, elapsed, 0, 1, duration);
}

const TweenTarget& TweenProperty::target() const {
  static const TweenTarget kNone;
  return owner_ ? owner_->target() : kNone;
}

bool TweenProperty::fromMode() const { return owner_ && owner_->fromMode(); }

float TweenProperty::ownerDuration() const { return owner_ ? owner_->duration() : 1; }

}  // namespace tarnbury
