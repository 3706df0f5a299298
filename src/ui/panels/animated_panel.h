// A panel that closes with a short animation: the first close request plays the click, sets the animator's
// "close" flag and closes for real 0.3 seconds later; every later request is ignored.
#pragma once

#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;

class AnimatedPanel : public Panel {
 public:
  // How long the closing animation runs before the panel goes.
  static constexpr double kCloseDelay = 0.3;

  Ref<Animator> uiAnimator;
  // Set once closing has begun.
  bool isClickClose = false;

  // Starts the closing animation; the panel goes kCloseDelay seconds later.
  void Close() override;

 protected:
  // Whether the panel covers the screen, so that its closing is reported as such.
  virtual bool fullScreen() const { return true; }
  // Whether the lot should redraw its floors when the panel has gone.
  virtual bool refreshesFloors() const { return false; }
  // Runs when the animation is over, just before the panel goes.
  virtual void OnAnimatedClose() {}

 private:
  void CloseNow();
};

}  // namespace tarnbury
