// The show and hide of an interface object, with what becomes of it once hidden and one-shot listeners for
// the end of either. It shows and hides at once: the look of the change is the object's own business.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tarnbury {

class UIController : public Component {
 public:
  enum class OnHideAction { None = 0, Disable = 1, Destroy = 2 };

  // Shows whenever the object is enabled, unless Show() itself switched it on in this frame.
  bool showOnAwake = true;
  OnHideAction onHideAction = OnHideAction::Disable;
  Event<> onShow;
  Event<> onHide;

  bool isShow() const { return isShow_; }
  void SetIsShow(bool show);
  void Show();
  void Hide();
  // With a listener that hears the next end of a show (or hide) once.
  void Show(std::function<void()> listener);
  void Hide(std::function<void()> listener);

 protected:
  void OnEnable() override;

 private:
  void OnShow();
  void OnHide();

  bool isShow_ = false;
  long lastShowAtFrame_ = -1;
  std::vector<std::function<void()>> showListeners_;
  std::vector<std::function<void()>> hideListeners_;
};

}  // namespace tarnbury
