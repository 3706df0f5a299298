/*
 * Finds, creates and closes panels under one root object, and holds back requests that cannot open
 * yet. Lookups by name and the list of open panels pass over a panel that is closing, so a name
 * can be opened again while its old object still exists. Sibling order carries the stacking: an
 * opened panel moves to the end, and the top panel is the last one listed. Update serves the
 * pending queue from its head, at most one opening per frame.
 */
#include "ui/panels/panel_controller.h"

#include <algorithm>

#include "core/resource_manager.h"
#include "engine/base/log.h"
#include "engine/platform/input.h"

namespace tarnbury {
namespace {

constexpr std::string_view kBackKey = "escape";

// An object without a Panel counts as not closing, so it can still be found by name; OpenPanel
// then reports it as an error.
bool Closing(const Object& object) {
  const Panel* panel = object.Get<Panel>();
  return panel && panel->closing();
}

// The child that holds the live panel of that name: by path when the name has one, else the first direct
// child of that name that is not closing.
Object* FindPanelObject(Object& root, std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    Object* found = root.Find(name);
    return found && !Closing(*found) ? found : nullptr;
  }
  for (Object* child : root.children()) {
    if (child->name() == name && !Closing(*child)) return child;
  }
  return nullptr;
}

}  // namespace

bool PanelController::PendingPanel::openable() const {
  PanelController* controller = PanelController::instance();
  // A singleTop request waits until no panel is open, and its condition is not evaluated before
  // that.
  if (singleTop && controller && controller->topPanel()) return false;
  return !condition || condition();
}

Panel* PanelController::PendingPanel::Open() {
  if (!openable()) return nullptr;
  PanelController* controller = PanelController::instance();
  if (!controller) return nullptr;
  if (delay > 0) {
    delay -= static_cast<float>(controller->engine().time().deltaTime);
    return nullptr;
  }
  return controller->OpenPanel(name, onClick, {});
}

Object& PanelController::rootTransform() const {
  // The path is looked up until it is found once and then kept in root. Until then, or with an
  // empty path, this controller's own object serves as the parent.
  if (!root && !rootPath.empty()) {
    if (Object* found = engine().FindByPath(rootPath)) root = *found;
  }
  return root ? *root : object();
}

std::vector<Panel*> PanelController::OpenPanels() const {
  std::vector<Panel*> panels = rootTransform().GetAllInChildren<Panel>();
  std::erase_if(panels, [](const Panel* panel) { return panel->closing(); });
  return panels;
}

Panel* PanelController::topPanel() const {
  // The last panel listed is taken as the top one, which is why opening a panel moves it to the
  // end of its siblings.
  const std::vector<Panel*> panels = OpenPanels();
  return panels.empty() ? nullptr : panels.back();
}

Panel* PanelController::GetPanel(std::string_view name) const {
  Object* found = FindPanelObject(rootTransform(), name);
  return found ? found->Get<Panel>() : nullptr;
}

bool PanelController::IsPanelOpened(std::string_view name) const {
  const Panel* panel = GetPanel(name);
  return panel && panel->IsOpened();
}

Panel* PanelController::OpenPanel(std::string_view name, Panel::ClickCallback onClick,
                                  Panel::CloseCallback onClose) {
  Object& parent = rootTransform();
  Object* found = FindPanelObject(parent, name);
  // A live panel of that name is reused and brought to the front; otherwise a copy is made from
  // the template.
  if (found) {
    found->SetAsLastSibling();
  } else {
    ResourceManager* resources = ResourceManager::instance();
    const Object* original = resources ? resources->Load(name) : nullptr;
    if (!original) {
      LogWarning("Cannot find {} prefab!", name);
      return nullptr;
    }
    found = &engine().Instantiate(*original, &parent);
    // Direct children are matched by name, so the copy must carry the template's name to be found
    // by later calls.
    found->SetName(original->name());
  }
  Panel* panel = found->Get<Panel>();
  if (!panel) {
    LogError("{} has no panel", found->path());
    return nullptr;
  }
  // Panel::Open returns early for an active object. Deactivating first makes a reused panel go
  // through its whole opening again: OnOpen, activation and the UIController's Show.
  found->SetActive(false);
  panel->Open(std::move(onClick), std::move(onClose));
  return panel;
}

void PanelController::OpenPendingPanel(std::string_view name, Panel::Condition condition, bool singleTop,
                                       float delay, bool allowDup, Panel::ClickCallback onClick,
                                       Panel::CloseCallback onClose) {
  // Opens without queueing when the condition holds or is absent and, for singleTop, no panel is
  // up.
  if ((!condition || condition()) && (!singleTop || !topPanel())) {
    OpenPanel(name, std::move(onClick), std::move(onClose));
    return;
  }
  const bool waiting = std::any_of(pendingPanels.begin(), pendingPanels.end(),
                                   [&](const PendingPanel& pending) { return pending.name == name; });
  if (!allowDup && waiting) {
    OpenPanel(name, std::move(onClick), std::move(onClose));
    return;
  }
  pendingPanels.push_back({std::string(name), delay, singleTop, std::move(condition), std::move(onClick)});
}

void PanelController::ClosePanel(std::string_view name) {
  if (Panel* panel = GetPanel(name)) panel->Close();
}

void PanelController::CancelPanel(std::string_view name) {
  if (Panel* panel = GetPanel(name)) panel->Cancel();
}

bool PanelController::CancelPanelByBack() {
  const std::vector<Panel*> panels = OpenPanels();
  // Goes from the top down and passes over panels that refuse the back button. With a cancellable
  // panel under one that refuses, the lower one is cancelled.
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    if ((*it)->cancelByBack) {
      (*it)->Cancel();
      // One press cancels one panel. The list is not used after that, since Cancel runs callbacks
      // that may destroy other panels in it.
      return true;
    }
  }
  return false;
}

void PanelController::CloseAllPanel() {
  // Closing a panel runs callbacks that may destroy others, so each is held by Ref and checked
  // again. Panels opened by those callbacks are not in this list and stay open.
  std::vector<Ref<Panel>> panels;
  for (Panel* panel : OpenPanels()) panels.emplace_back(panel);
  for (const Ref<Panel>& panel : panels) {
    if (Panel* live = panel.TryGet()) live->Close();
  }
}

void PanelController::CheckBackButton(const std::function<void()>& finalAction) {
  const Input* input = engine().FindService<Input>();
  if (!input || !input->GetKeyDown(kBackKey)) return;
  // The final action runs only when no panel took the key press.
  if (!CancelPanelByBack() && finalAction) finalAction();
}

void PanelController::Update() {
  if (pendingPanels.empty()) return;
  PendingPanel& head = pendingPanels.front();
  // A head that cannot open holds up the requests behind it, which keeps them in order.
  if (!head.openable()) return;
  if (head.delay > 0) {
    // The delay runs down only in frames where the request could open. With a delay of 0.5 and
    // frames of 0.2 it falls to 0.3, 0.1 and -0.1, and the panel opens on the fourth such frame.
    head.delay -= static_cast<float>(engine().time().deltaTime);
    return;
  }
  // Taken off first: opening runs callbacks that may queue more requests. An open that finds no template
  // has warned once, and the request goes, so that it no longer holds up those behind it.
  PendingPanel due = std::move(head);
  pendingPanels.erase(pendingPanels.begin());
  OpenPanel(due.name, std::move(due.onClick), {});
}

}  // namespace tarnbury
