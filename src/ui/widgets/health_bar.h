// A two-layer health bar: on a hurt the front bar drops first and the back bar, in the hurt colour, follows
// it down; on a heal the back bar, in the heal colour, rises first and the front bar follows it up.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class FloatText;
class ProgressImage;
struct Sprite;

class HealthBar : public Component {
 public:
  enum class HPDisplayType { HPOnly = 0, HPwithMaxHP = 1, HPPercent = 2 };
  enum class State { Idle = 0, Hurt = 1, Heal = 2 };

  Ref<ProgressImage> primaryBar;
  Ref<ProgressImage> secondaryBar;
  // Optional; it shows hp, or hp and the maximum, or the fraction, through `hpTextFormat`.
  Ref<FloatText> healthText;
  std::string hpTextFormat = "{0:F0}";
  HPDisplayType hpDisplayType = HPDisplayType::HPOnly;
  Color hurtColor{1, 0, 0, 1};
  std::shared_ptr<const Sprite> hurtSprite;
  Color healColor{0, 1, 0, 1};
  std::shared_ptr<const Sprite> healSprite;
  Event<> onDead;
  Event<> onFull;

  float hp() const { return hp_; }
  float maxHP() const { return maxHP_; }
  State state() const { return state_; }
  // 0 while the maximum is 0 or less, so the bars never take a NaN.
  float hpProgress() const { return maxHP_ > 0 ? hp_ / maxHP_ : 0; }
  bool dead() const { return hp_ <= 0; }
  bool full() const { return hp_ >= maxHP_; }

  // Both set the bars and the text at once, ending any glide.
  void SetHP(float hp, float maxHP);
  void SetMaxHP(float maxHP);
  // Nothing once dead; the bar empties to 0 and `onDead` is raised when the damage takes the rest.
  void Hurt(float damage);
  // Nothing once dead or full; `onFull` is raised when the heal reaches the maximum.
  void Heal(float recover);

 protected:
  void Awake() override;

 private:
  void Refresh();
  float ShownValue() const;
  std::string FormatValue(float value) const;
  void DropArrivals();
  // Ends the last chain and starts a hurt or a heal: the back bar's look and the text's glide.
  void BeginChange(State state, Color colour, const std::shared_ptr<const Sprite>& sprite);
  void Glide(ProgressImage& bar, ListenerId& arrival, float fraction, std::function<void()> then);

  float hp_ = 100;
  float maxHP_ = 100;
  State state_ = State::Idle;
  ListenerId primaryArrival_ = 0;
  ListenerId secondaryArrival_ = 0;
};

}  // namespace tarnbury
