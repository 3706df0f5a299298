// The sprite renderer component: a picture in the world, facing the camera or lying in its object's plane.
#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/base/math.h"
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

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tarnbury
