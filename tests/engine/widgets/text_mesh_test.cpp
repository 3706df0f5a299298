#include "engine/widgets/text_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../render/test_device.h"
#include "../text/text_test_support.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/text_system_layouter.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

class TextMeshTest : public ::testing::Test {
 protected:
  TextMeshTest() {
    renderer.Attach(&device);
    const std::uint8_t white[] = {255};
    atlas = Texture::FromPixels(1, 1, white, TextureFormat::R8);
    engine.Service<UiEvents>().SetTextLayouter(std::make_unique<TextSystemLayouter>(
        &SharedText(), [this](GlyphAtlasKind) { return std::shared_ptr<const Texture>(atlas); }));
    AddLotCamera(engine.CreateObject("Rig"), 8);
  }
  ~TextMeshTest() override { device.Resize({256, 256}); }

  GraphicsDevice& device = testing::TestDevice();
  Engine engine;
  Renderer& renderer = engine.Service<Renderer>();
  std::shared_ptr<Texture> atlas;
};

Rect Extent(const Mesh& mesh) {
  Vec2 low{1e9f}, high{-1e9f};
  for (const Vertex& v : mesh.vertices) {
    low = glm::min(low, Vec2(v.position));
    high = glm::max(high, Vec2(v.position));
  }
  return Rect::FromCorners(low, high);
}

// A world text is one quad a glyph in its object's plane, placed by its alignment about the object's origin
// and scaled to its size; it draws through its renderer with the atlas, and a change to its text is drawn
// while a frame without one is not.
TEST_F(TextMeshTest, LaysItsGlyphsOutAsQuadsThatTheRendererDrawsAndRedrawsOnAChange) {
  Object& sign = engine.CreateObject("Sign");
  TextMesh& text = sign.Add<TextMesh>();
  text.SetCharacterSize(1);
  text.SetText("Yard");
  const MeshRenderer* renderer_ = sign.Get<MeshRenderer>();
  ASSERT_NE(renderer_, nullptr);
  EXPECT_EQ(renderer_->material, TextMesh::DefaultMaterial());
  EXPECT_EQ(renderer_->overrides.Get<std::shared_ptr<const Texture>>(property::kMainTexture),
            std::shared_ptr<const Texture>(atlas));
  const Mesh& mesh = text.mesh();
  ASSERT_EQ(renderer_->mesh.get(), &mesh);
  EXPECT_EQ(mesh.vertices.size(), 4u * 4);
  EXPECT_EQ(mesh.indices.size(), 6u * 4);
  // Centred on the origin, about two ems wide and under one tall, facing -z.
  const Rect centred = Extent(mesh);
  EXPECT_NEAR(centred.center().x, 0, 0.1f);
  EXPECT_GT(centred.width, 1.2f);
  EXPECT_LT(centred.width, 3);
  EXPECT_LT(centred.height, 1.2f);
  EXPECT_TRUE(std::ranges::all_of(mesh.vertices, [](const Vertex& v) { return v.normal.z == -1; }));

  // A glyph's picture reaches a little past its outline, for the soft edge.
  text.SetAlignment(Alignment::LowerLeft);
  EXPECT_NEAR(Extent(mesh).min().x, 0, 0.2f);
  EXPECT_GT(Extent(mesh).center().x, 0.5f);
  text.SetCharacterSize(2);
  EXPECT_NEAR(Extent(mesh).width, 2 * centred.width, 0.05f);

  engine.Step(kFrame);
  EXPECT_GT(renderer.Draw().triangles, 0);
  engine.Step(kFrame);
  renderer.Draw();
  EXPECT_FALSE(renderer.drew());
  text.SetText("Yards");
  EXPECT_EQ(mesh.vertices.size(), 4u * 5);
  engine.Step(kFrame);
  renderer.Draw();
  EXPECT_TRUE(renderer.drew());
}

// A copy letters its own mesh, so that changing one sign leaves the other as it was.
TEST_F(TextMeshTest, ACopyHasAMeshOfItsOwn) {
  Object& sign = engine.CreateObject("Sign");
  sign.Add<TextMesh>().SetText("Open");
  Object& copy = engine.Instantiate(sign);
  TextMesh& copied = *copy.Get<TextMesh>();
  EXPECT_NE(&copied.mesh(), &sign.Get<TextMesh>()->mesh());
  EXPECT_EQ(copy.Get<MeshRenderer>()->mesh.get(), &copied.mesh());
  copied.SetText("Shut now");
  EXPECT_EQ(sign.Get<TextMesh>()->mesh().vertices.size(), 4u * 4);
  EXPECT_EQ(copied.mesh().vertices.size(), 4u * 7);
}

// A family asked for goes first: the letters that it has come from it, so the text is measured in it, and
// what it lacks comes from the usual chain; a family that is not installed leaves the usual chain.
TEST(FontChoice, AFamilyGoesFirstWithTheUsualFontsBehindIt) {
  FontLibrary& fonts = SharedText().fonts();
  const int noto = fonts.FamilyFont("Noto Sans");
  ASSERT_GT(noto, FontLibrary::kPrimary);
  EXPECT_EQ(fonts.FamilyFont("Noto Sans"), noto);
  EXPECT_EQ(fonts.FontFor('a', noto), noto);
  EXPECT_EQ(fonts.FontFor('a'), FontLibrary::kPrimary);
  EXPECT_EQ(fonts.FontFor(U'\u0E01', noto), fonts.FontFor(U'\u0E01'));  // Thai, which it lacks
  {
    LogCapture log;
    EXPECT_EQ(fonts.FamilyFont("No Such Face"), -1);
    EXPECT_EQ(fonts.FamilyFont("No Such Face"), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Such Face"), 1);
  }

  const auto width = [](std::string family) {
    return SharedText().Layout("Truck Yard", {.size = 40, .font = {std::move(family)}}).size.x;
  };
  EXPECT_NE(width("Noto Sans"), width(""));
  EXPECT_EQ(width("No Such Face"), width(""));
}

}  // namespace
}  // namespace tarnbury
