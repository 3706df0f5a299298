/*
 * Compares the driving state of the parent car with the last one seen on every tick, and starts or
 * stops the particles when the two differ.
 */
#include "sim/cars/car_flames.h"

#include "engine/motion/path_follower.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "sim/cars/car.h"

namespace tarnbury {

bool CarFlames::Driving(const Car& car) {
  const PathFollower* follower = car.follower();
  return car.isActiveAndEnabled() && follower && follower->moving() && !follower->paused();
}

// Forgetting the state makes the next tick after re-enabling treat a driving car as one setting
// off.
void CarFlames::OnDisable() { burning_ = false; }

void CarFlames::Update() {
  Object* parent = object().parent();
  Car* car = parent ? parent->Get<Car>() : nullptr;
  if (!car) return;
  const bool driving = Driving(*car);
  if (driving == burning_) return;
  burning_ = driving;
  if (ParticleSystem* flame = car->carFirPs1.TryGet()) {
    if (driving) {
      flame->Play();
    } else {
      flame->Stop();
    }
  }
  if (driving) {
    if (ParticleSystem* backfire = car->carFirPs2.TryGet()) backfire->Emit(backfireCount);
  }
}

}  // namespace tarnbury
