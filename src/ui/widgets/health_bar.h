// A bar of health points that hurts lower and heals higher, and stays empty once it has run out.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Image;
class Text;

class HealthBar : public Component {
 public:
  float maxHealth = 100;
  float health = 100;
  // A filled image whose amount shows the share of health left.
  Ref<Image> fill;
  // Shows "health / maximum" when set.
  Ref<Text> valueText;

  // Amounts are points of health, whatever their sign; the health stays within 0 and the maximum, and an
  // empty bar takes neither.
  void Hurt(float damage);
  void Heal(float recover);
  bool empty() const { return health <= 0; }
  // Shows the health as it stands now.
  void Refresh();

 protected:
  void Start() override;

 private:
  void Change(float amount);
};

}  // namespace tarnbury
