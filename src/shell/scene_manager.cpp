/*
 * Loads a scene directly through the engine, or in a routine that shows a screen and lets the new
 * scene activate only at its end. The flag loadingScene_ is up while that routine loads, and makes
 * LoadScene, and with it SwitchScene, do nothing. Scene actions are kept by name, and OnStartScene
 * looks up the one for the scene active at that moment.
 */
#include "shell/scene_manager.h"

#include "core/resource_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

std::string SceneManager::currentScene() const { return engine().activeScene().name(); }

void SceneManager::LoadScene(std::string_view name, bool useLoadingScreen) {
  if (loadingScene_) return;
  if (!useLoadingScreen) {
    engine().LoadScene(std::string(name));
    return;
  }
  StartRoutine(LoadBehindScreen(std::string(name)));
}

void SceneManager::SwitchScene(std::string_view name) {
  if (name != currentScene()) LoadScene(name, false);
}

void SceneManager::AddSceneAction(std::string_view name, std::function<void()> action) {
  if (sceneActions.contains(name)) return;
  sceneActions.emplace(std::string(name), std::move(action));
}

void SceneManager::OnStartScene() {
  const auto found = sceneActions.find(currentScene());
  // An empty function may have been recorded, and calling one would throw.
  if (found != sceneActions.end() && found->second) found->second();
}

// The name is taken by value because the routine outlives the call that started it.
Routine SceneManager::LoadBehindScreen(std::string name) {
  loadingScene_ = true;
  ZorTiming::KillCoroutines();
  // The screen belongs to the scene being left, and goes when the new one shows.
  ResourceManager* resources = ResourceManager::instance();
  Object* screen = nullptr;
  if (resources) {
    if (auto* made = resources->Instantiate<RectTransform>(kLoadingScreen)) screen = &made->object();
  }
  // A missing screen or slider does not stop the load; it only runs without a bar.
  if (!screen) LogWarning("Cannot find {}", kLoadingScreen);
  Slider* bar = screen ? screen->GetInChildren<Slider>(true) : nullptr;
  const auto load = engine().LoadScene(name, false, true);
  // The bar follows the progress up to 0.9, where the loop ends, and is then set straight to 1.
  while (load->progress < 0.9f) {
    if (bar) bar->SetValue(load->progress);
    co_await NextFrame();
  }
  if (bar) bar->SetValue(1);
  co_await WaitRealtime(kFullBarSeconds);
  // Lowered before activation, so that a LoadScene call made as the new scene starts is not
  // ignored.
  loadingScene_ = false;
  load->allowActivation = true;
}

}  // namespace tarnbury
