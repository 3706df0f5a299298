// The game scene's root: the game manager, which makes the other managers, the message pump, and the
// interface root "Canvas/UIAdapter/SafeArea" where the main page and the panels live.
#include "content/managers/shell_managers.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "shell/message_channel.h"

namespace tarnbury {
namespace {

void BuildGame(Scene& scene, Builder& builder) {
  // First, so that the managers are made before anything else in the scene wakes.
  AddGameManager(scene.CreateObject("GameManager"));
  scene.CreateObject("BrellManager").Add<BrellManager>();

  Object& canvas = scene.CreateObject("Canvas");
  MakeCanvas(canvas);
  Object& adapter = AddUiChild(canvas, "UIAdapter");
  RectOf(adapter).Stretch();
  Object& safeArea = AddUiChild(adapter, "SafeArea");
  RectOf(safeArea).Stretch();
  // The main page is the interface's own template; the game runs without one.
  if (FindTemplateFunction("MainPage")) builder.Include("MainPage", safeArea);
}

}  // namespace

TARNBURY_SCENE("Game", BuildGame);

}  // namespace tarnbury
