/*
 * Sets a material's blend, alpha cutoff and queue together. Each case writes all three, so nothing
 * of an earlier mode is left behind, whichever it was.
 */
#include "util/ext/material_extension.h"

namespace tarnbury {

void MaterialExtension::SetRenderingMode(Material& material, RenderingMode mode) {
  switch (mode) {
    case RenderingMode::Opaque:
      material.blend = Blend::Opaque;
      material.properties.Remove(property::kAlphaCutoff);
      material.queue = kOpaqueQueue;
      return;
    case RenderingMode::Cutout:
      material.blend = Blend::Opaque;
      material.properties.SetFloat(property::kAlphaCutoff, kCutoff);
      material.queue = kCutoutQueue;
      return;
    case RenderingMode::Fade:
      material.blend = Blend::Alpha;
      material.properties.Remove(property::kAlphaCutoff);
      material.queue = kTransparentQueue;
      return;
    case RenderingMode::Transparent:
      // Only the blend differs from Fade: premultiplied colour is added without being dimmed by
      // alpha, which lets highlights stay bright.
      material.blend = Blend::Premultiplied;
      material.properties.Remove(property::kAlphaCutoff);
      material.queue = kTransparentQueue;
      return;
  }
}

}  // namespace tarnbury
