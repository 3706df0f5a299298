/*
 * Keeps the list of demo scenes and lays out the canvas they stand on; registering a scene adds it
 * to this list and passes its builder to RegisterScene under the same name.
 */
#include "devtools/demos/demo_registry.h"

#include <algorithm>

#include "devtools/imgui/dev_gui.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

namespace {
std::vector<DemoScene>& Listed() {
  // Built on first use: registrations run during static initialisation, in no set order across files.
  static std::vector<DemoScene> scenes;
  return scenes;
}
}  // namespace

bool RegisterDemoScene(std::string name, std::string summary, SceneFunction build) {
  auto& scenes = Listed();
  // A second registration under the same name drops the first entry, and the scene moves to the
  // end of the list.
  scenes.erase(
      std::remove_if(scenes.begin(), scenes.end(), [&](const DemoScene& s) { return s.name == name; }),
      scenes.end());
  // Copies `name`, because the next line still needs it and moves it away.
  scenes.push_back({name, std::move(summary)});
  return RegisterScene(std::move(name), std::move(build));
}

const std::vector<DemoScene>& DemoScenes() { return Listed(); }

DevGui& MakeDevGuiCanvas(Scene& scene, Color backdrop) {
  Object& canvas = scene.CreateObject("Canvas");
  MakeCanvas(canvas);
  if (backdrop.a > 0) {
    Object& back = AddUiChild(canvas, "Backdrop");
    RectOf(back).Stretch();
    back.Add<Image>().SetColor(backdrop);
  }
  Object& holder = AddUiChild(canvas, "DevGui");
  RectOf(holder).Stretch();
  return holder.Add<DevGui>();
}

}  // namespace tarnbury
