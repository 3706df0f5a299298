// The game scene's root: the game manager, which makes the other managers, the message pump, and the
// interface root "Canvas/UIAdapter/SafeArea" with the panel controller, where the main page and the panels
// live.
#include "content/lot/lot_life.h"
#include "content/lot/lot_scene.h"
#include "content/managers/shell_managers.h"
#include "engine/base/assets.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "shell/game_manager.h"
#include "shell/message_channel.h"
#include "shell/start_up_links.h"
#include "ui/panels/panel_controller.h"
#include "ui/widgets/save_notices.h"

namespace tarnbury {
namespace {

void BuildGame(Scene& scene, Builder& builder) {
  // The interface's templates read texts and the debug switch as they are built, before the game manager
  // wakes; it connects the links again when it does.
  ConnectStartUpLinks(GameManager::launch().debug || Setting<bool>("gameManager/debug"));
  // First, so that the managers are made before anything else in the scene wakes.
  AddGameManager(scene.CreateObject("GameManager"));
  scene.CreateObject("BrellManager").Add<BrellManager>();
  // The lot, its camera and the simulation's parts that stand on it.
  lot::BuildLot(scene, builder);
  lot::WireLot(scene, builder);

  Object& canvas = scene.CreateObject("Canvas");
  MakeCanvas(canvas);
  Object& adapter = AddUiChild(canvas, "UIAdapter");
  RectOf(adapter).Stretch();
  Object& safeArea = AddUiChild(adapter, "SafeArea");
  RectOf(safeArea).Stretch();
  // Panels open under the safe area, above the main page.
  safeArea.Add<PanelController>();
  // The main page is the interface's own template; the game runs without one.
  if (FindTemplateFunction("MainPage")) builder.Include("MainPage", safeArea);
  // What the save could not do, told on toasts over the lot.
  scene.CreateObject("SaveNotices").Add<SaveNotices>();
}

}  // namespace

TARNBURY_SCENE("Game", BuildGame);

}  // namespace tarnbury
