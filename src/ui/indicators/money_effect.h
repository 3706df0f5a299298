// The burst of coins over a money pop-up, and the pool it comes from.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "util/pool/zor_pool.h"

namespace tarnbury {

// One burst; it goes back to its pool once it has faded, so the pool never runs dry.
class MoneyEffect : public Component {
 public:
  float lifetime = 1.2f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
};

class MoneyEffectSpawner : public ZorPool<MoneyEffect, MoneyEffectSpawner> {
 public:
  // A burst at `position`; nothing when there is no pool or it has none to give.
  static void ShowAt(Vec3 position);
};

}  // namespace tarnbury
