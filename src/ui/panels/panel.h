// A panel: a dialog, pop-up or page addressed by the name of its template, opened, closed and cancelled
// through the static facade that the rest of the game uses.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/widgets/pointer_handlers.h"

namespace tarnbury {

class UIController;

class Panel : public Component, public PointerDownHandler {
 public:
  using ClickCallback = std::function<void(const std::string&)>;
  using CloseCallback = std::function<void()>;
  using Condition = std::function<bool()>;

  // The button name a cancel reports.
  static constexpr std::string_view kCancel = "Cancel";

  bool cancelByBack = true;
  // A press on the panel's own backdrop (not on a child) cancels it.
  bool cancelByClickBlank = false;
  // Off for a panel that plays sounds of its own as it opens and closes.
  bool openCloseSounds = true;
  ClickCallback onClick;
  CloseCallback onClose;
  Ref<UIController> uiController;

  // The facade, over the scene's PanelController.
  static Panel* top();
  static bool IsOpened(std::string_view name);
  // The panel, or nullptr when no template has that name.
  static Panel* Open(std::string_view name, ClickCallback onClick = {}, CloseCallback onClose = {});
  static void OpenPending(std::string_view name, Condition condition = {}, bool singleTop = true,
                          float delay = 0, bool allowDup = false, ClickCallback onClick = {},
                          CloseCallback onClose = {});
  static void Close(std::string_view name);
  static void Cancel(std::string_view name);
  static bool CancelByBack();
  static void CheckBackButton(std::function<void()> finalAction = {});

  // The object is active in itself.
  virtual bool IsOpened() const;
  // Opening an open panel only replaces its callbacks.
  virtual void Open(ClickCallback onClick, CloseCallback onClose);
  virtual void Close();
  // Reports "Cancel", then closes.
  virtual void Cancel();
  // Reports a button of this panel to the analytics and to the opener.
  void OnClick(const std::string& button);
  // Closed, and only waiting for its object to go: it takes no further close or cancel, and lookups by name
  // pass it by.
  bool closing() const { return closing_; }

  void OnPointerDown(PointerEvent& event) override;

 protected:
  void Awake() override;
  virtual void OnOpen();
  virtual void OnClose();
  virtual void OnCancel();

 private:
  bool closing_ = false;
};

}  // namespace tarnbury
