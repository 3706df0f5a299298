// The flames of a lot car: the exhaust burns while the car drives and backfires once as it sets off, and
// goes out while it stands, so that a parked or queued car draws none.
#pragma once

#include "engine/scene/component.h"

namespace tarnbury {

class Car;

class CarFlames : public Component {
 public:
  // Particles of the backfire as the car sets off.
  int backfireCount = 6;

  // Whether the car above is driving now: moving along a path and not held.
  static bool Driving(const Car& car);
  bool burning() const { return burning_; }

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  bool burning_ = false;
};

}  // namespace tarnbury
