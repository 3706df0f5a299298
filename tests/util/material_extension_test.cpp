/*
 * Applies each rendering mode to a lit material and checks the blend, the alpha cut-off and the
 * queue it leaves behind. A table drives the known modes, and a separate material takes a value
 * outside them.
 */
#include "util/ext/material_extension.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

TEST(MaterialExtensionTest, EachModeSetsBlendCutAndOrderAndAnUnknownOneNothing) {
  struct Case {
    RenderingMode mode;
    Blend blend;
    // Whether the cut-off property must exist afterwards. Modes other than Cutout have to remove
    // it, not just leave it unset.
    bool cut;
    int queue;
  };
  const Case cases[] = {
      {RenderingMode::Opaque, Blend::Opaque, false, MaterialExtension::kOpaqueQueue},
      {RenderingMode::Cutout, Blend::Opaque, true, MaterialExtension::kCutoutQueue},
      {RenderingMode::Fade, Blend::Alpha, false, MaterialExtension::kTransparentQueue},
      {RenderingMode::Transparent, Blend::Premultiplied, false, MaterialExtension::kTransparentQueue},
  };
  // Each from the cut-out state, so that leaving it is seen too.
  for (const Case& c : cases) {
    auto material = Material::Lit();
    MaterialExtension::SetRenderingMode(*material, RenderingMode::Cutout);
    MaterialExtension::SetRenderingMode(*material, c.mode);
    EXPECT_EQ(material->blend, c.blend) << static_cast<int>(c.mode);
    // Solid surfaces write depth; the painter leaves it alone for blended ones.
    EXPECT_EQ(material->blended(), c.blend != Blend::Opaque);
    EXPECT_EQ(material->properties.Get<float>(property::kAlphaCutoff).has_value(), c.cut);
    EXPECT_EQ(material->queue, c.queue);
  }
  // Keeps cut-out surfaces queued after the opaque ones, whatever the constants become.
  static_assert(MaterialExtension::kOpaqueQueue < MaterialExtension::kCutoutQueue);

  auto material = Material::Lit();
  // An arbitrary mark: if the unknown mode fell through to a default, the queue would no longer be
  // 7.
  material->queue = 7;
  MaterialExtension::SetRenderingMode(*material, static_cast<RenderingMode>(4));
  EXPECT_EQ(material->blend, Blend::Opaque);
  EXPECT_EQ(material->queue, 7);
  EXPECT_TRUE(material->properties.empty() ||
              !material->properties.Get<float>(property::kAlphaCutoff).has_value());
}

}  // namespace
}  // namespace tarnbury
