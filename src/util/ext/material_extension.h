// Switches a material among the four ways a surface may be drawn: solid, solid with holes where its
// texture is clear, fading as a whole, or glass that keeps its highlights.
#pragma once

#include "engine/render/material.h"

namespace tarnbury {

enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

struct MaterialExtension {
  // The alpha below which a cut-out surface shows nothing.
  static constexpr float kCutoff = 0.5f;
  // Draw orders: cut-out surfaces after the solid ones, so that what their holes show is already there.
  static constexpr int kOpaqueQueue = 0;
  static constexpr int kCutoutQueue = 450;
  static constexpr int kTransparentQueue = 1000;

  // Blended surfaces write no depth, solid ones do. A mode outside the four leaves the material as it is.
  static void SetRenderingMode(Material& material, RenderingMode mode);
};

}  // namespace tarnbury
