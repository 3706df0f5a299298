// A glow around a 3D object: a shell material laid over each of its renderers while the glow is on, its
// strength following the camera's distance or pulsing, with an optional floating label.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Camera;
class MeshRenderer;
class Shader;
struct Material;

class Glow : public Component {
 public:
  enum class allowedModes { onMouseEnter = 0, alwaysOn = 1, userCallFunctions = 2 };
  enum class labelModes { onMouseEnter = 0, whenGlowIsOn = 1 };

  bool useNormal = false;
  allowedModes glowMode = allowedModes::onMouseEnter;
  bool flashing = false;
  float flashSpeed = 1;
  bool noOcclusion = false;
  bool scaleGlow = true;
  float glowIntensity = 1;
  float glowOpacity = 1;
  Color glowColor{1, 0, 0, 1};
  std::string labelToDisplay = "LABEL";
  labelModes labelMode = labelModes::onMouseEnter;
  Color labelColor{1, 1, 1, 1};
  bool outlined = true;
  Color outlineColor{0, 0, 0, 1};
  int fontSize = 12;
  float clipGlow = 0.04f;
  float maxGlow = 0.25f;
  float clipDistance = 1;
  float maxDistance = 10;
  // The camera the object is seen through; the main camera when unset (a view shown inside a panel names
  // its own).
  Ref<Camera> viewCamera;

  void lightOn();
  void lightOff();
  // As the pointer entering or leaving the object's collider, for callers that find the hovering themselves.
  void OtherPointerEnter();
  void OtherPointerExit();

  bool highlighted() const { return highlighted_; }
  bool showLabel() const { return showLabel_; }
  float lastGlow() const { return lastGlow_; }
  float flashPosition() const { return flashPosition_; }

  // The per-axis growth that makes a shell as thick on every side of bounds of this size: each side's
  // share of the longest, turned about and divided by its largest component. A flat side (size 0) takes
  // 1, since growing nothing changes nothing.
  static Vec4 ScaleTrick(Vec3 boundsSize);
  // The glow at camera distance `distance` (already clamped to the near and far distances), with the pulse
  // as it stands.
  float GlowAt(float distance) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Lit {
    Ref<MeshRenderer> renderer;
    std::shared_ptr<Material> material;
  };

  void Split();
  void OnPointerEnter();
  void OnPointerExit();
  // Whether the pointer is over one of the object's colliders, seen through the main camera.
  bool PointerOver() const;
  Camera* ViewCamera() const;
  std::vector<MeshRenderer*> EnabledRenderers() const;
  template <class F>
  void ForEachLit(F&& set);
  void DrawLabel();
  void Unlight();

  bool highlighted_ = false;
  bool showLabel_ = false;
  bool hovered_ = false;
  float lastGlow_ = 0;
  float lastOpacity_ = 0;
  Color lastColor_{1, 0, 0, 1};
  float flashPosition_ = 1;
  bool flashDirectionUp_ = true;
  std::shared_ptr<const Shader> shaders_[4];
  std::vector<Lit> lit_;
};

}  // namespace tarnbury
