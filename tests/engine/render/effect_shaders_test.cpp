// The effect shaders on tiny renders: tiling repeats the picture, the outline colours the sprite's edge,
// glow shells frame their object, sub-meshes take their own materials and the interface blur softens an
// edge; and sprites that share one material keep their own overrides.
#include "engine/render/effect_shaders.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "test_device.h"

namespace tarnbury {
namespace {

using testing::TestDevice;
namespace fx = effect_shaders;

constexpr double kFrame = 1.0 / 30;
// The front camera sees [-4, 4] each way on the 256-pixel frame: 32 pixels a world unit, origin in the
// middle.
constexpr float kPixelsPerUnit = 32;
const Color kRed = Color::Hex(0xFF0000), kBlue = Color::Hex(0x0000FF), kGreen = Color::Hex(0x00FF00);

int Px(float world) { return static_cast<int>(128 + world * kPixelsPerUnit); }

class EffectShaders : public ::testing::Test {
 protected:
  EffectShaders() {
    renderer.Attach(&device);
    Object& eye = engine.CreateObject("Eye");
    eye.transform().SetPosition({0, 0, -10});
    camera = &eye.Add<Camera>();
    camera->projection = {.orthographic = true, .size = 4, .near = 1, .far = 30};
    camera->clearColor = kBlack;
    camera->shadows = false;
  }
  ~EffectShaders() override { device.Resize({256, 256}); }

  // A flat sprite of `size` world units facing the camera.
  SpriteRenderer& Sprite(std::string name, Vec2 at, Vec2 size, std::shared_ptr<const Texture> texture,
                         std::shared_ptr<const Material> material) {
    Object& object = engine.CreateObject(std::move(name));
    object.transform().SetPosition({at, 0});
    SpriteRenderer& sprite = object.Add<SpriteRenderer>();
    sprite.billboard = false;
    sprite.size = size;
    sprite.texture = std::move(texture);
    sprite.material = std::move(material);
    return sprite;
  }

  Bitmap Draw() {
    engine.Step(kFrame);
    renderer.Draw();
    return device.ReadPixels();
  }

  GraphicsDevice& device = TestDevice();
  Engine engine;
  Renderer& renderer = engine.Service<Renderer>();
  Camera* camera = nullptr;
};

std::shared_ptr<Texture> Hard(int width, int height, const std::vector<std::uint8_t>& rgba) {
  return Texture::FromPixels(width, height, rgba, TextureFormat::Rgba8, {.smooth = false});
}

// A 8 x 8 picture: a white 4 x 4 square in the middle of a clear border.
std::shared_ptr<Texture> SquareInBorder() {
  std::vector<std::uint8_t> rgba(8 * 8 * 4, 0);
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x)
      for (int c = 0; c < 4; ++c) rgba[(y * 8 + x) * 4 + c] = 255;
  return Hard(8, 8, rgba);
}

TEST_F(EffectShaders, EveryEffectShaderIsRegisteredAndBuilds) {
  for (std::string_view name : {fx::kGlowVisibleNormal, fx::kGlowHiddenNormal, fx::kGlowVisible,
                                fx::kGlowHidden, fx::kSpriteOutline, fx::kSpriteTile, fx::kUiBlur}) {
    EXPECT_NE(Shader::Find(name), nullptr) << name;
  }
  EXPECT_EQ(Shader::Find("ZorEffect/Nothing"), nullptr);
}

TEST_F(EffectShaders, TilingRepeatsThePictureAcrossTheSprite) {
  // Left half red, right half blue.
  const auto picture = Hard(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  SpriteRenderer& sprite =
      Sprite("Tiles", {0, 0}, {4, 2}, picture, MakeMaterial(Shader::Find(fx::kSpriteTile)));
  sprite.overrides.SetFloat(fx::kRepeatX, 2).SetFloat(fx::kRepeatY, 1);
  const Bitmap frame = Draw();
  // Four bands of one world unit each: red, blue, red, blue.
  const Color expected[] = {kRed, kBlue, kRed, kBlue};
  for (int band = 0; band < 4; ++band)
    EXPECT_EQ(frame.At(Px(-2 + band + 0.5f), Px(0)), expected[band]) << "band " << band;
}

TEST_F(EffectShaders, SpritesSharingTheOutlineMaterialKeepTheirOwnOverrides) {
  const std::shared_ptr<Material> shared = MakeMaterial(Shader::Find(fx::kSpriteOutline));
  const auto picture = SquareInBorder();
  // Each sprite is 2 units wide: a texel is a quarter unit, the white square the middle unit.
  SpriteRenderer& lit = Sprite("Lit", {-2, 0}, {2, 2}, picture, shared);
  SpriteRenderer& plain = Sprite("Plain", {2, 0}, {2, 2}, picture, shared);
  lit.overrides.SetFloat(fx::kOutline, 1).SetColor(fx::kOutlineColor, kGreen).SetFloat(fx::kOutlineSize, 1);
  plain.overrides.SetFloat(fx::kOutline, 0).SetColor(fx::kOutlineColor, kRed);
  const Bitmap frame = Draw();

  // Just outside the square, one texel out: the lit sprite's outline, nothing at the plain one.
  EXPECT_EQ(frame.At(Px(-2 - 0.5f - 0.125f), Px(0)), kGreen);
  EXPECT_EQ(frame.At(Px(2 - 0.5f - 0.125f), Px(0)), kBlack);
  // Inside, both show the picture; two texels out lies beyond an outline of one.
  EXPECT_EQ(frame.At(Px(-2), Px(0)), kWhite);
  EXPECT_EQ(frame.At(Px(2), Px(0)), kWhite);
  EXPECT_EQ(frame.At(Px(-2 - 0.5f - 0.375f), Px(0)), kBlack);
  // The shared material itself was never written.
  EXPECT_EQ(shared->properties.Get<float>(fx::kOutline), 0.f);
}

std::shared_ptr<Mesh> Block(Vec3 size, Vec3 at = Vec3{0}) {
  MeshBuilder builder;
  builder.Box(at, size, 0);
  return std::make_shared<Mesh>(builder.Build());
}

TEST_F(EffectShaders, SubMeshesTakeTheirOwnMaterialsAndAnExtraMaterialCoversTheWholeMesh) {
  // Two blocks in one mesh: the left one sub-mesh 0, the right one sub-mesh 1.
  auto mesh = std::make_shared<Mesh>(*Block({1, 1, 1}, {-1, 0, 0}));
  const auto left = static_cast<std::uint32_t>(mesh->indices.size());
  mesh->Append(*Block({1, 1, 1}, {1, 0, 0}));
  mesh->subMeshes = {{0, left}, {left, static_cast<std::uint32_t>(mesh->indices.size()) - left}};
  Object& object = engine.CreateObject("Pair");
  MeshRenderer& r = object.Add<MeshRenderer>();
  r.mesh = mesh;
  r.materials = {Material::Unlit(kRed), Material::Unlit(kBlue)};
  Bitmap frame = Draw();
  EXPECT_EQ(frame.At(Px(-1), Px(0)), kRed);
  EXPECT_EQ(frame.At(Px(1), Px(0)), kBlue);

  // A third material lies over both blocks: an opaque green hides them.
  auto over = Material::Unlit(kGreen);
  over->queue = 1;
  r.materials.push_back(over);
  frame = Draw();
  EXPECT_EQ(frame.At(Px(-1), Px(0)), kGreen);
  EXPECT_EQ(frame.At(Px(1), Px(0)), kGreen);
}

// A block whose corners share one normal pointing out from its centre, as the normal shells need to grow
// into a closed shell.
std::shared_ptr<Mesh> RoundedBlock(Vec3 size) {
  auto mesh = Block(size);
  for (Vertex& v : mesh->vertices) v.normal = Normalized(v.position);
  return mesh;
}

// A glow material grown by `outline`.
std::shared_ptr<Material> GlowOf(std::string_view shader, float outline) {
  auto glow = MakeMaterial(Shader::Find(shader));
  glow->properties.SetColor(fx::kGlowColor, kGreen).SetFloat(fx::kOutline, outline).SetFloat(fx::kOpacity, 1);
  return glow;
}

TEST_F(EffectShaders, GlowShellsFrameTheirObjectAndOnlyTheVisibleOnesShowThroughOthers) {
  struct Case {
    std::string_view shader;
    float outline;
    bool seenThrough;
  };
  for (const Case& c : {Case{fx::kGlowHidden, 0.5f, false}, Case{fx::kGlowVisible, 0.5f, true},
                        Case{fx::kGlowHiddenNormal, 0.5f, false}, Case{fx::kGlowVisibleNormal, 0.5f, true}}) {
    SCOPED_TRACE(c.shader);
    Engine& e = engine;
    Object& block = e.CreateObject("Block");
    MeshRenderer& r = block.Add<MeshRenderer>();
    r.mesh = RoundedBlock({2, 2, 2});
    r.materials = {Material::Unlit(kRed), GlowOf(c.shader, c.outline)};
    // A wall nearer the camera hides the right-hand half of the block and its shell.
    Object& wall = e.CreateObject("Wall");
    wall.Add<MeshRenderer>(Block({4, 8, 0.2f}, {2.5f, 0, -3}), Material::Unlit(kBlue));
    const Bitmap frame = Draw();

    // Past the block's left edge, within the shell: the glow's colour over the clear background.
    const Color rim = frame.At(Px(-1.25f), Px(0));
    EXPECT_GT(rim.g, 0.15f);
    EXPECT_LT(rim.r, 0.1f);
    // Beyond the shell, nothing.
    EXPECT_EQ(frame.At(Px(-2), Px(0)), kBlack);
    // Over the wall, the shell shows only when it is seen through.
    const Color overWall = frame.At(Px(1.25f), Px(0));
    if (c.seenThrough) {
      EXPECT_GT(overWall.g, 0.1f);
    } else {
      EXPECT_EQ(overWall, kBlue);
    }
    DestroyImmediate(block);
    DestroyImmediate(wall);
  }
}

TEST_F(EffectShaders, TheInterfaceBlurSoftensAnEdgeByItsSize) {
  // A picture black on the left half, white on the right, drawn over the whole frame.
  std::vector<std::uint8_t> rgba(64 * 4 * 4, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 32; ++x)
      for (int c = 0; c < 3; ++c) rgba[(y * 64 + x) * 4 + c] = 0;
  const auto picture = Texture::FromPixels(64, 4, rgba);
  const auto blur = MakeMaterial(Shader::Find(fx::kUiBlur));
  const auto edgeAfter = [&](float size) {
    blur->properties.SetFloat(fx::kBlurSize, size);
    DrawList drawn;
    const UiVertex corners[] = {{{0, 0}, {0, 1}, kWhite},
                                {{256, 0}, {1, 1}, kWhite},
                                {{256, 256}, {1, 0}, kWhite},
                                {{0, 256}, {0, 0}, kWhite}};
    const std::uint32_t order[] = {0, 1, 2, 0, 2, 3};
    drawn.Draw(UiMaterial::Texture, picture, corners, order, std::nullopt, blur);
    renderer.Submit(std::move(drawn));
    const Bitmap frame = Draw();
    // Three texels left of the edge (a texel is four pixels).
    return frame.At(128 - 12, 128).r;
  };
  EXPECT_LT(edgeAfter(0), 0.02f);
  EXPECT_GT(edgeAfter(20), 0.1f);
  // Sizes beyond the largest blur no more.
  EXPECT_FLOAT_EQ(edgeAfter(35), edgeAfter(20));
}

}  // namespace
}  // namespace tarnbury
