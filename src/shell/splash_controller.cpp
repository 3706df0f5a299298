/*
 * Start sets a timer for this component, and when it fires the engine loads the scene that
 * homeSceneName holds then.
 */
#include "shell/splash_controller.h"

#include "engine/scene/engine.h"

namespace tarnbury {

void SplashController::Start() {
  engine().timers().After(this, kSplashSeconds, [this] { OnSplashComplete(); });
}

void SplashController::OnSplashComplete() { engine().LoadScene(homeSceneName); }

}  // namespace tarnbury
