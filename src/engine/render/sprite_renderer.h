// The sprite renderer component: a picture in the world, facing the camera or lying in its object's plane.
#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace tarnbury {

class Texture;

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<const Texture> texture;
  Color color = kWhite;
  // In world units, before the object's scale.
  Vec2 size{1, 1};
  // The point of the picture at the object's position: (0.5, 0) stands it on its bottom edge.
  Vec2 pivot{0.5f, 0.5f};
  // Turned to face the camera; otherwise it lies in the object's xy plane, facing -z.
  bool billboard = true;
  // Where sprites of a flat scene overlap at one depth, the higher order is drawn over the lower, and is the
  // one a pointer picks.
  int sortingOrder = 0;
  // Drawn with this material when set (one that several sprites may share); the plain sprite shading
  // otherwise. The texture and colour reach it as "mainTexture" and "color".
  std::shared_ptr<const Material> material;
  // Properties for this sprite alone, over the material's, which stays untouched.
  MaterialProperties overrides;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tarnbury
