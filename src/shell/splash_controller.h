// The splash scene's one rule: after a moment on the title card, open the game scene.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tarnbury {

class SplashController : public Component {
 public:
  static constexpr double kSplashSeconds = 1.5;

  std::string homeSceneName = "Game";

  void OnSplashComplete();

 protected:
  void Start() override;
};

}  // namespace tarnbury
