// BusinessGauge: keeps a side business's coin gauge on the interface over its building, under the scene's
// canvas and beneath the panels.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;

class BusinessGauge : public Component {
 public:
  // Set in the scene: the building followed, and the world offset above it.
  Ref<Object> building;
  Vec3 offset{0, 9, 0};

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace tarnbury
