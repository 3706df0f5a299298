/*
 * Keeps the hit points and shows them on two bars and an optional text. hp_ changes at once and
 * only the display glides, so game code can read hp() right after a hit. Hurt and Heal each chain
 * two Glide calls, the second started by the arrival of the first, and state_ returns to Idle when
 * the chain ends. Refresh jumps to the current values instead.
 */
#include "ui/widgets/health_bar.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/format.h"
#include "ui/widgets/image_widgets.h"
#include "ui/widgets/number_text.h"

namespace tarnbury {

void HealthBar::Awake() {
  // SetHP has to come after Awake, which puts both values back to 100.
  hp_ = 100;
  maxHP_ = 100;
  if (healthText) healthText->formatter = [this](float value) { return FormatValue(value); };
  Refresh();
}

std::string HealthBar::FormatValue(float value) const {
  // Only this mode passes the maximum, so {1} may appear in hpTextFormat only here.
  if (hpDisplayType == HPDisplayType::HPwithMaxHP) return Format(hpTextFormat, value, maxHP_);
  return Format(hpTextFormat, value);
}

float HealthBar::ShownValue() const { return hpDisplayType == HPDisplayType::HPPercent ? hpProgress() : hp_; }

void HealthBar::DropArrivals() {
  if (primaryBar) primaryBar->onValueChanged.Unsubscribe(primaryArrival_);
  if (secondaryBar) secondaryBar->onValueChanged.Unsubscribe(secondaryArrival_);
  primaryArrival_ = secondaryArrival_ = 0;
}

void HealthBar::Refresh() {
  // A jump ends the glide, and with it the chain that waited for the glide's arrival.
  DropArrivals();
  const float fraction = hpProgress();
  if (primaryBar) primaryBar->SetValue(fraction);
  if (secondaryBar) secondaryBar->SetValue(fraction);
  if (healthText) healthText->SetValue(ShownValue());
  state_ = State::Idle;
}

void HealthBar::SetHP(float hp, float maxHP) {
  hp_ = hp;
  maxHP_ = maxHP;
  Refresh();
}

void HealthBar::SetMaxHP(float maxHP) {
  maxHP_ = maxHP;
  Refresh();
}

// Glides `bar` to `fraction` and then runs `then` once; at once when it stands there already, since a bar
// that does not move never reports an arrival.
void HealthBar::Glide(ProgressImage& bar, ListenerId& arrival, float fraction, std::function<void()> then) {
  // The target is compared too: a bar that passes through the fraction on its way elsewhere still
  // needs the new target.
  if (bar.value() == fraction && bar.targetValue() == fraction) {
    then();
    return;
  }
  // Subscribed before the target is set, so an arrival reported during that call is not missed.
  // The listener holds bar and arrival by reference, so both have to outlive the glide.
  arrival = bar.onValueChanged.Subscribe(this, [this, &bar, &arrival, then = std::move(then)](float) {
    const std::function<void()> next = then;
    bar.onValueChanged.Unsubscribe(arrival);
    arrival = 0;
    next();
  });
  bar.SetTargetValue(fraction);
}

void HealthBar::Hurt(float damage) {
  if (hp_ <= 0) return;
  // The sign is ignored: -5 takes 5 points, as 5 does.
  hp_ -= std::abs(damage);
  if (hp_ <= 0) {
    // Set to 0 before the event, so listeners find dead() true and never a negative hp.
    hp_ = 0;
    onDead.Invoke();
  }
  if (state_ == State::Heal) Refresh();
  BeginChange(State::Hurt, hurtColor, hurtSprite);
  // The chain needs both bars. Without one of them the rest jumps to its value and the state is
  // Idle again.
  if (!primaryBar || !secondaryBar) return Refresh();
  const float fraction = hpProgress();
  // At 100 of 100, a damage of 30 sends the front bar to 0.7, and the back bar sets out for 0.7
  // only once it has arrived.
  Glide(*primaryBar, primaryArrival_, fraction, [this, fraction] {
    Glide(*secondaryBar, secondaryArrival_, fraction, [this] { state_ = State::Idle; });
  });
}

void HealthBar::Heal(float recover) {
  if (hp_ <= 0 || hp_ >= maxHP_) return;
  // Capped at the maximum: 90 healed by 30 ends at 100 of 100, not 120.
  hp_ = std::min(hp_ + std::abs(recover), maxHP_);
  if (hp_ >= maxHP_) onFull.Invoke();
  if (state_ == State::Hurt) Refresh();
  BeginChange(State::Heal, healColor, healSprite);
  if (!primaryBar || !secondaryBar) return Refresh();
  const float fraction = hpProgress();
  Glide(*secondaryBar, secondaryArrival_, fraction, [this, fraction] {
    Glide(*primaryBar, primaryArrival_, fraction, [this] { state_ = State::Idle; });
  });
}

void HealthBar::BeginChange(State state, Color colour, const std::shared_ptr<const Sprite>& sprite) {
  DropArrivals();
  state_ = state;
  if (secondaryBar) {
    secondaryBar->SetColor(colour);
    if (sprite) secondaryBar->SetSprite(sprite);
  }
  // The text starts its glide together with the first bar and does not wait for the second.
  if (healthText) healthText->SetTargetValue(ShownValue());
}

}  // namespace tarnbury
