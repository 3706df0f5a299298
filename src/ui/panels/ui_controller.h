// The show and hide of an interface object, with what becomes of it once hidden and one-shot listeners for
// the end of either. When the object has an animator with a controller, that plays the show and hide;
// otherwise, with times set, a show pops its target up from a little smaller and a hide shrinks and fades
// it, and without, both happen at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace tarnbury {

class Animator;

// Watches an animator's "Show" and "Hide" states and tells, once per entry, when one has played through.
class UIControllerStateMachine {
 public:
  enum class Finished { None, Show, Hide };
  Finished Watch(const Animator& animator);

 private:
  int state_ = -1;
  float lastNormalizedTime_ = 0;
};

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

  // What the animator's controller must hold to play the show and hide: a bool, a trigger that starts the
  // change, an optional bool that lets a shown object show again, and the two states.
  static constexpr std::string_view kIsShow = "Is Show";
  static constexpr std::string_view kPlay = "Play";
  static constexpr std::string_view kCanTransitionToSelf = "Can Transition To Self";
  static constexpr std::string_view kShowState = "Show";
  static constexpr std::string_view kHideState = "Hide";

  bool isShow() const;
  // A show or hide is under way.
  bool isPlaying() const;
  // Whether a shown object plays its show again (and a hidden one its hide); always without a controller.
  bool canTransitionToSelf() const;
  void SetIsShow(bool show);
  void Show();
  void Hide();
  // With a listener that hears the next end of a show (or hide) once.
  void Show(std::function<void()> listener);
  void Hide(std::function<void()> listener);
  // Starts the show (or hide) and waits for its end. Waiting on a controller destroyed before then fails
  // with "<name> is be destroy, you can't keep waiting."
  Routine ShowAsync();
  Routine HideAsync();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override { tween_.Kill(); }

 private:
  void OnShow();
  void OnHide();
  void Animate(bool show);
  static Routine WaitFor(std::shared_ptr<bool> finished, Ref<UIController> self, std::string name);
  // The object's animator when it has a controller.
  Animator* controlled() const;

  bool isShow_ = false;
  long lastShowAtFrame_ = -1;
  std::vector<std::function<void()>> showListeners_;
  std::vector<std::function<void()>> hideListeners_;
  ValueTweenHandle<float> tween_;
  UIControllerStateMachine watcher_;
};

}  // namespace tarnbury
