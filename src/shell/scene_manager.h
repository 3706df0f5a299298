// Switches scenes, at once or behind a loading screen whose bar follows the load, and runs an action
// recorded for a scene when that scene starts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/base_manager.h"
#include "engine/scene/routine.h"

namespace tarnbury {

class SceneManager : public BaseManager<SceneManager> {
 public:
  // The panel shown while a scene loads behind it.
  static constexpr std::string_view kLoadingScreen = "LoadingScreen";
  // How long the full bar stays before the new scene shows.
  static constexpr double kFullBarSeconds = 1;

  std::string targetScene;

  SceneManager() = default;
  // A copy is not loading anything and has no scene actions.
  SceneManager(const SceneManager& other) : BaseManager(other), targetScene(other.targetScene) {}

  // The active scene's name.
  std::string currentScene() const;
  // Ignored while a load behind the loading screen runs.
  void LoadScene(std::string_view name, bool useLoadingScreen = false);
  void LoadTargetScene() { LoadScene(targetScene, false); }
  void ReloadScene(bool useLoadingScreen) { LoadScene(currentScene(), useLoadingScreen); }
  // Loads `name` unless it is the current scene.
  void SwitchScene(std::string_view name);
  bool loadingScene() const { return loadingScene_; }

  // Records an action for a scene, unless one is recorded already.
  void AddSceneAction(std::string_view name, std::function<void()> action);
  // Runs the action recorded for the current scene, if any.
  void OnStartScene();

 private:
  Routine LoadBehindScreen(std::string name);

  bool loadingScene_ = false;
  std::map<std::string, std::function<void()>, std::less<>> sceneActions;
};

}  // namespace tarnbury
