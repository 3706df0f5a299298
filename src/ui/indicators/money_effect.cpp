#include "ui/indicators/money_effect.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace tarnbury {

// The burst itself is a particle system that plays when its object is switched on.
void MoneyEffect::OnEnable() { age_ = 0; }

void MoneyEffect::Update() {
  age_ += static_cast<float>(engine().time().deltaTime);
  if (age_ < lifetime) return;
  if (MoneyEffectSpawner* pool = MoneyEffectSpawner::instance()) {
    pool->Recycle(this);
  } else {
    object().SetActive(false);
  }
}

void MoneyEffectSpawner::ShowAt(Vec3 position) {
  MoneyEffectSpawner* pool = instance();
  if (!pool) return;
  if (MoneyEffect* effect = pool->Create()) effect->transform().SetPosition(position);
}

}  // namespace tarnbury
