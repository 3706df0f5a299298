// The show and hide of an interface object, with what becomes of it once hidden and one-shot listeners for
// the end of either. With times set, a show pops its target up from a little smaller and a hide shrinks
// and fades it; without, both happen at once.
#pragma once

#include <functional>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class UIController : public Component {
 public:
  enum class OnHideAction { None = 0, Disable = 1, Destroy = 2 };

  // Shows whenever the object is enabled, unless Show() itself switched it on in this frame.
  bool showOnAwake = true;
  OnHideAction onHideAction = OnHideAction::Disable;
  Event<> onShow;
  Event<> onHide;
  // What pops: a dialog's card, leaving its backdrop still. The object itself when empty.
  Ref<Object> popTarget;
  float showTime = 0;
  float hideTime = 0;

  UIController() = default;
  // A copy animates on its own.
  UIController(const UIController& other);

  bool isShow() const { return isShow_; }
  // A show or hide is under way.
  bool isPlaying() const { return tween_.active(); }
  void SetIsShow(bool show);
  void Show();
  void Hide();
  // With a listener that hears the next end of a show (or hide) once.
  void Show(std::function<void()> listener);
  void Hide(std::function<void()> listener);

 protected:
  void OnEnable() override;
  void OnDestroy() override { tween_.Kill(); }

 private:
  void OnShow();
  void OnHide();
  void Animate(bool show);

  bool isShow_ = false;
  long lastShowAtFrame_ = -1;
  std::vector<std::function<void()>> showListeners_;
  std::vector<std::function<void()>> hideListeners_;
  ValueTweenHandle<float> tween_;
};

}  // namespace tarnbury
