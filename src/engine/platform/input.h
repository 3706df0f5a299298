// The engine's input: touches, the mouse, keys, the pinch and named axes, as one frame sees them. The window
// and the driver feed it through the same Inject.
#pragma once

#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/input_event.h"
#include "engine/scene/engine.h"

namespace tarnbury {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  // Since the last frame.
  Vec2 deltaPosition;
  Vec2 startPosition;
};

class Input : public EngineService {
 public:
  // A wheel step pinches by this many pixels of finger distance.
  static constexpr float kPinchPerWheelStep = 40;

  // Events between two frames are seen by the second.
  void Inject(const InputEvent& event);

  // Touches down this frame, and those that ended in it. The mouse's left button is touch 0.
  std::span<const Touch> touches() const { return touches_; }
  const Touch* FindTouch(int id) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }

  Vec2 mousePosition() const { return mouse_; }
  bool GetMouseButton(MouseButton button) const { return buttonsHeld_.contains(button); }
  bool GetMouseButtonDown(MouseButton button) const { return buttonsPressed_.contains(button); }
  bool GetMouseButtonUp(MouseButton button) const { return buttonsReleased_.contains(button); }

  // Keys by their lower-case names.
  bool GetKey(std::string_view name) const { return keysHeld_.contains(std::string(name)); }
  bool GetKeyDown(std::string_view name) const { return keysPressed_.contains(std::string(name)); }
  bool GetKeyUp(std::string_view name) const { return keysReleased_.contains(std::string(name)); }

  // Pixels of finger distance gained this frame: positive spreads, negative pinches.
  float pinchDelta() const { return pinch_; }
  float wheelDelta() const { return wheel_; }

  // Named axes that game code sets and reads; an unset axis reads 0.
  void SetAxis(const std::string& name, float value) { axes_[name] = value; }
  float GetAxis(const std::string& name) const;

  // Moves on to the next frame: ended touches go, the others stand still until they move.
  void EndOfFrame() override;
  // The player has looked away: everything held is let go.
  void OnPause(bool paused) override;

 private:
  void ApplyTouch(int id, PointerAction action, Vec2 position);
  Touch* Find(int id);

  std::vector<Touch> touches_;
  // Ends of touches that began in the frame not yet run: they wait a frame, so that no tap goes unseen.
  std::vector<TouchEvent> deferred_;
  Vec2 mouse_;
  std::set<MouseButton> buttonsHeld_, buttonsPressed_, buttonsReleased_;
  std::set<std::string, std::less<>> keysHeld_, keysPressed_, keysReleased_;
  float pinch_ = 0;
  float wheel_ = 0;
  std::unordered_map<std::string, float> axes_;
};

}  // namespace tarnbury
