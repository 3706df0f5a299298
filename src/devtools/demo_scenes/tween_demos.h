// Demonstrations of the in-house tween engine: a path follower, a simple move and tint, a chain and a flow
// of tweens over a row of cubes, each with on-screen controls, and a frame-rate display.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Text;
class ZorTweenBase;

// The tween demos' base: their tween and the controls that play, pause, reverse, restart and speed it up.
class BaseDemoGUI : public Component {
 public:
  std::shared_ptr<ZorTweenBase> tween;
  float tweenTimeScale = 1;

 protected:
  void Start() override;
  // Builds `tween`; called once before the controls first show.
  virtual void MakeTween() = 0;
};

class PathTweenGUI : public BaseDemoGUI {
 public:
  Ref<Object> cube, optionalLookTarget;

 protected:
  void MakeTween() override;
};

class SimpleTween : public BaseDemoGUI {
 public:
  Ref<Object> cube;

 protected:
  void MakeTween() override;
};

class TweenChainGUI : public BaseDemoGUI {
 public:
  std::vector<Ref<Object>> cubes;

 protected:
  void MakeTween() override;
};

class TweenFlowGUI : public BaseDemoGUI {
 public:
  std::vector<Ref<Object>> cubes;

 protected:
  void MakeTween() override;
};

// Shows the average frame rate over each interval, green from 20 frames a second, yellow below.
class FPSHUD : public Component {
 public:
  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Text> text_;
};

}  // namespace tarnbury
