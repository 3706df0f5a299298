// content/panels/panel_controller.cpp: the keeper of the panels, made on first use, with the game's interface
// root as the panels' parent.
#include "ui/panels/panel_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

namespace tarnbury {
namespace {

Object& BuildPanelController(Builder& b) {
  Object& root = b.Root("PanelController");
  root.Add<PanelController>().rootPath = "Canvas/UIAdapter/SafeArea";
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("PanelController", BuildPanelController);

}  // namespace tarnbury
