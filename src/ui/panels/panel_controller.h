// The keeper of the open panels: the root they live under, opening by name from templates, and the list of
// requests that wait until they may open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class PanelController : public Singleton<PanelController> {
 public:
  struct PendingPanel {
    std::string name;
    // Seconds of game time still to wait once it could open.
    float delay = 0;
    // Opens only while no panel is open.
    bool singleTop = true;
    Panel::Condition condition;
    Panel::ClickCallback onClick;

    bool openable() const;
    // The panel once it opens, else nullptr (counting its delay down meanwhile).
    Panel* Open();
  };

  // The parent of every panel: `root`, else the object at the scene path `rootPath`, else the controller's
  // own object.
  mutable Ref<Object> root;
  std::string rootPath;
  std::vector<PendingPanel> pendingPanels;

  Object& rootTransform() const;
  // The last open panel in hierarchy order, which is the one opened last.
  Panel* topPanel() const;
  // The open or opening panel of that name (a path is allowed), passing by panels that are closing.
  Panel* GetPanel(std::string_view name) const;
  bool IsPanelOpened(std::string_view name) const;
  Panel* OpenPanel(std::string_view name, Panel::ClickCallback onClick = {},
                   Panel::CloseCallback onClose = {});
  void OpenPendingPanel(std::string_view name, Panel::Condition condition, bool singleTop, float delay,
                        bool allowDup, Panel::ClickCallback onClick, Panel::CloseCallback onClose);
  void ClosePanel(std::string_view name);
  void CancelPanel(std::string_view name);
  // Cancels the topmost panel that the back key may cancel; false when there is none.
  bool CancelPanelByBack();
  void CloseAllPanel();
  // For a screen that handles the back key: call once a frame.
  void CheckBackButton(const std::function<void()>& finalAction);

 protected:
  // Serves the head of the pending list, and only the head.
  void Update() override;

 public:
  // The open panels under the root, the one drawn on top last.
  std::vector<Panel*> OpenPanels() const;
};

}  // namespace tarnbury
