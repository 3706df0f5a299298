/*
 * Renders the same textured square once per case through Painter into a small offscreen target,
 * then reads back one pixel from each half. The painter, picture and mesh are made once and
 * shared; the material, view and target are new for each case, so a cutoff set for one cannot
 * carry into the next.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/texture.h"
#include "test_device.h"

namespace tarnbury {
namespace {

// A picture whose left half is faint and right half solid, on a square that fills the view: where the
// material cuts out, the clear colour shows through; elsewhere the picture's colour does.
TEST(CutoutTest, FaintTexelsAreCutOutOnlyWhereTheMaterialAsks) {
  testing::TestDevice();
  Painter painter;
  Bitmap picture(2, 1);
  // Both texels are the same red and differ only in alpha: 60 / 255 is about 0.24, under the 0.5
  // cutoff, while 255 is above it.
  const std::uint8_t texels[] = {255, 0, 0, 60, 255, 0, 0, 255};
  std::copy(std::begin(texels), std::end(texels), picture.rgba.begin());
  const auto texture = Texture::FromImage(picture);
  MeshBuilder quad;
  quad.Quad({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, -kForward);
  const Mesh mesh = quad.Build();

  struct Case {
    Shading shading;
    float cutoff;
    bool faintShows;
  };
  const Case cases[] = {{Shading::Unlit, 0, true},
                        {Shading::Unlit, 0.5f, false},
                        {Shading::Sprite, 0, true},
                        {Shading::Sprite, 0.5f, false},
                        {Shading::Lit, 0.5f, false}};
  for (const Case& c : cases) {
    Material material{.shading = c.shading, .doubleSided = true, .receivesShadows = false};
    material.properties.SetTexture(property::kMainTexture, texture);
    if (c.cutoff > 0) material.properties.SetFloat(property::kAlphaCutoff, c.cutoff);
    const DrawItem items[] = {{&mesh, &material, nullptr, Mat4(1), mesh.bounds(), false}};
    ViewSetup view{.view = Mat4(1),
                   .projection = glm::ortho(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f),
                   .clearColor = Color::Hex(0x0000FF)};
    RenderTarget target(16, 16, 0);
    painter.DrawView(target, view, items, Lighting{});
    const Bitmap image = target.ReadPixels();
    // Columns 3 and 12 of 16 lie beside the texel centres, at a quarter and three quarters of the
    // width, away from the middle where filtering could mix the two.
    const Color faint = image.At(3, 8), solid = image.At(12, 8);
    EXPECT_GT(solid.r, 0.3f) << static_cast<int>(c.shading);
    EXPECT_EQ(faint.b > 0.9f, !c.faintShows) << static_cast<int>(c.shading) << " cutoff " << c.cutoff;
  }
}

}  // namespace
}  // namespace tarnbury
