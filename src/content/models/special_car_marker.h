// What marks a special car waiting on the verge: a pool of light under it and a gem that turns and bobs
// above its roof, so that it reads as a rare find from across the lot.
#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace tarnbury {

// A faceted gem standing on its point at the origin, about 3 high.
Mesh SpecialGemMesh();
// A flat, bright ring of light on the ground, centred on the origin, about 10 across.
Mesh SpotlightMesh();

// Turns its object about y and lets it bob, only while it is shown.
class MarkerSpin : public Component {
 public:
  float degreesPerSecond = 90;
  float bobHeight = 0.6f;
  float bobSeconds = 1.6f;

 protected:
  void Start() override;
  void Update() override;

 private:
  float baseY_ = 0;
  double age_ = 0;
};

}  // namespace tarnbury
