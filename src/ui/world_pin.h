// Keeps an interface element over a point of the lot: each frame its rectangle moves to where the main
// camera shows the target, lifted by an offset, and it hides while the point is off screen.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;

class WorldPin : public Component {
 public:
  // The lot's object, found by its scene path at start when not set.
  Ref<Object> target;
  std::string targetPath;
  // World units above the target.
  Vec3 worldOffset{0};

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace tarnbury
