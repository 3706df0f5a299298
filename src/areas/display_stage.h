// The turntable that shows one car model inside a panel, for the car photo: the model spins slowly on its
// own and turns under the player's finger.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Animator;
class Object;
class UiModel;

class DisplayStage : public Component {
 public:
  // One spin: this many degrees about the vertical, over this many seconds of game time, again and again.
  static constexpr float kSpinDegrees = 720;
  static constexpr float kSpinSeconds = 60;
  // Where the stage stands the model's container: far below the lot, out of the lot camera's sight.
  static constexpr Vec3 kStand{40, -1000, 0};
  static constexpr const char* Show = "Show";

  // The holder of the model: a root object of its own at `kStand`, made on waking when none is set, so
  // that the panel's layout never moves or scales it.
  Ref<Object> container;
  // Degrees per pixel of drag per second.
  float dragSpeed = 2;
  bool lockY = false;
  bool lockX = false;

  bool active() const { return m_Active; }
  void set_active(bool value) { Enable(value); }
  // Shows or hides the container and switches the stage's view of it.
  void Enable(bool enable);
  // Shows the model of a catalog path, activates the stage and starts its spin; a path with no model
  // leaves the stage as it was.
  void Display(const std::string& path, int carId);
  // Plays the appearance after `delay` seconds and starts the spin a second after that.
  void PlayAnimate(float delay);

  Object* shownModel() const { return m_CurObj.TryGet(); }
  bool spinning() const { return m_SpinTweener.playing(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Spin(bool play);
  void StopSpin();

  bool m_Active = false;
  // The stage's view of the container, and its appearance.
  Ref<UiModel> m_Camera;
  Ref<Animator> m_Animator;
  Ref<Object> m_CurObj;
  Vec2 m_PreviousPos{0};
  Vec2 m_Offset{0};
  bool ownsContainer_ = false;
  Tween m_SpinTweener;
};

}  // namespace tarnbury
