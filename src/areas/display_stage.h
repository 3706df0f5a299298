// The turntable that shows one car model slowly turning, for the car photo.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;

class DisplayStage : public Component {
 public:
  // Degrees per second.
  float spinSpeed = 20;
  // Where the model stands.
  Ref<Object> holder;
  Ref<Object> model;

  // Shows the model of a catalog path, activates the stage and starts its spin.
  void Display(const std::string& path, int carId);
  // Plays the show animation after `delay` seconds, then spins on.
  void PlayAnimate(float delay);

 protected:
  void Update() override;

 private:
  float showIn_ = -1;
  float showFor_ = 0;
};

}  // namespace tarnbury
