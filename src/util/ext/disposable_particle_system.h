// Sits on a one-shot effect and puts it away once every particle has gone: destroyed, or only
// deactivated so that a pool can use it again.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class DisposableParticleSystem : public Component {
 public:
  bool destroyWhenStopped = false;

 protected:
  void Awake() override { ps_ = object().Get<ParticleSystem>(); }
  void Update() override {
    if (Alive()) return;
    if (destroyWhenStopped) {
      Destroy(object());
    } else {
      object().SetActive(false);
    }
  }

 private:
  // Emitting or holding particles, its child effects included, by the clock: an effect nobody draws is
  // over all the same.
  bool Alive() const {
    if (!ps_) return false;
    for (const ParticleSystem* system : object().GetAllInChildren<ParticleSystem>(true)) {
      if (system->Alive()) return true;
    }
    return false;
  }

  Ref<ParticleSystem> ps_;
};

}  // namespace tarnbury
