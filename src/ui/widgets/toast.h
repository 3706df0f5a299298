// Short messages that fade, grow and drift over the screen, and the manager that keeps the idle ones for
// reuse.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/motion/ease.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Image;
class Text;

// One message bubble. Its alpha, scale and position each run through their own list of steps; the alpha
// steps alone decide how long it lives.
class Toast : public Component {
 public:
  std::vector<float> alphas{1, 1, 0};
  std::vector<float> alphaDurations{0.15f, 1.5f, 0.35f};
  std::vector<Ease> alphaEases{Ease::Linear, Ease::Linear, Ease::Linear};
  std::vector<float> scales{1.08f, 1};
  std::vector<float> scaleDurations{0.15f, 0.1f};
  std::vector<Ease> scaleEases{Ease::BackOut, Ease::Linear};
  // Fractions of the screen, from its bottom left.
  std::vector<Vec2> viewPortPoses;
  std::vector<float> viewPortPosDurations;
  std::vector<Ease> viewPortPosEases;

  Toast() = default;
  // A copy runs steps of its own: the original's tweens stay the original's.
  Toast(const Toast& other);

  // Shows `message` on a toast of the scene's toast manager.
  static void Show(std::string_view message);

  void SetMessage(std::string_view message);
  void Play();
  // Background and text together, keeping their colours.
  void UpdateAlpha(float alpha);
  // Ends every step, back at rest and into the manager's stack.
  void Recycle();

 protected:
  void Awake() override;
  void OnDestroy() override { KillTweens(); }

 private:
  void AlphaStep();
  void ScaleStep();
  void PositionStep();
  void KillTweens();

  Ref<Image> bg_;
  Ref<Text> text_;
  // The rest position, as an anchored position.
  Vec2 localPosition_{0};
  int currentAlphaStep_ = 0;
  int currentScaleStep_ = 0;
  int currentViewPortPosStep_ = 0;
  ValueTweenHandle<float> alphaTween_;
  ValueTweenHandle<Vec3> scaleTween_;
  ValueTweenHandle<Vec2> positionTween_;
};

class ToastManager : public Component {
 public:
  // The object a manager is added to when the scene has none.
  static constexpr std::string_view parentName = "Canvas";
  static constexpr std::string_view kTemplate = "Toast";

  static ToastManager* GetInstance();
  // An idle toast, or a new one from the template; nullptr when there is none.
  Toast* Create();
  void Recycle(Toast& toast);

 private:
  std::vector<Ref<Toast>> toasts_;
};

}  // namespace tarnbury
