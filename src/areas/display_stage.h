// The turntable that shows one car model slowly turning inside a panel, for the car photo.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;
class UiModel;

class DisplayStage : public Component {
 public:
  // Degrees per second of game time.
  float spinSpeed = 20;
  static constexpr float kShowSeconds = 0.5f;
  // The panel's picture of the model.
  Ref<UiModel> view;
  Ref<Object> model;

  // Shows the model of a catalog path, activates the stage and starts its spin.
  void Display(const std::string& path, int carId);
  // Plays the show animation after `delay` seconds, then spins on.
  void PlayAnimate(float delay);

 protected:
  void Update() override;
  void OnDestroy() override;
};

}  // namespace tarnbury
