// The camera component: how a view of the world is projected, what it shows, and where it draws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/projection.h"
#include "engine/scene/component.h"

namespace tarnbury {

class Object;
class RenderTarget;

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFF;
constexpr std::uint32_t LayerBit(int layer) { return std::uint32_t{1} << layer; }

// Looks along its object's +z. Cameras draw in order of `depth`, lowest first.
class Camera : public Component {
 public:
  Projection projection;
  // Cleared to this before drawing; nothing keeps what earlier cameras drew (an overlay camera).
  std::optional<Color> clearColor = Color::Hex(0x9FD8F0);
  bool clearDepth = true;
  // Layers drawn, one bit each.
  std::uint32_t cullingMask = kAllLayers;
  int depth = 0;
  // The part of the target drawn into, as fractions of its size.
  Rect viewport{0, 0, 1, 1};
  // Draws here instead of the window: icons rendered from models, a model shown inside a panel.
  std::shared_ptr<RenderTarget> target;
  bool shadows = true;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  // The pixels drawn into, from the bottom-left of the target (or the window).
  Rect pixelRect() const;
  float aspect() const;

  // A pixel (from the bottom-left) into the world, from the near plane.
  Ray ScreenToWorldRay(Vec2 pixel) const;
  // A world point as pixels from the bottom-left, and its depth along the view in world units.
  Vec3 WorldToScreenPoint(Vec3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Sets up the lot's camera under `rig`: the rig turned -30 degrees about y with a child camera pitched 45
// degrees down, standing `distance` back from the rig's position, orthographic with half-height `size`.
Camera& AddLotCamera(Object& rig, float size, float distance = 60);

}  // namespace tarnbury
