// The developer scenes that tarnbury-demos lists and opens, and the stage most of them stand on: a canvas
// with the immediate-mode controls over a plain backdrop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/templates.h"

namespace tarnbury {

class DevGui;
class Object;

// Registers the scene under `name` and lists it among the demos, in the order registered.
bool RegisterDemoScene(std::string name, std::string summary, SceneFunction build);
struct DemoScene {
  std::string name;
  std::string summary;
};
const std::vector<DemoScene>& DemoScenes();

// A canvas named "Canvas" whose object holds the controls at "Canvas/DevGui"; `backdrop` fills the canvas
// behind them unless it is fully clear.
DevGui& MakeDevGuiCanvas(Scene& scene, Color backdrop = Color{0, 0, 0, 0});

}  // namespace tarnbury

// At namespace scope in a devtools file: TARNBURY_DEMO_SCENE("TweenChain", "what it shows", BuildIt);
#define TARNBURY_DEMO_SCENE(name, summary, function)                             \
  [[maybe_unused]] static const bool TARNBURY_CONCAT(demoRegistered, __LINE__) = \
      ::tarnbury::RegisterDemoScene(name, summary, function)
