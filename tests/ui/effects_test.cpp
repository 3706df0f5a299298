// The effect components: the glow's split, light switching, pointer modes, pulse and strength; the sprite
// outline and tiling through per-renderer overrides; and the interface blur's limits.
#include "ui/effects/glow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/effect_shaders.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "ui/effects/sprite_effects.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

namespace fx = effect_shaders;
using Effects = testing::UiTest;
const Color kRed = Color::Hex(0xEB5757), kGreen = Color::Hex(0x27AE60), kBlue = Color::Hex(0x4A90E2);

std::shared_ptr<Mesh> BlockMesh(Vec3 size) {
  MeshBuilder builder;
  builder.Box(Vec3{0}, size, 0);
  return std::make_shared<Mesh>(builder.Build());
}

// `parts` blocks side by side in one mesh, one sub-mesh each.
std::shared_ptr<Mesh> PartsMesh(int parts) {
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i < parts; ++i) {
    const auto first = static_cast<std::uint32_t>(mesh->indices.size());
    mesh->Append(*BlockMesh({1, 1, 1}), glm::translate(Mat4(1), Vec3{2.f * static_cast<float>(i), 0, 0}));
    mesh->subMeshes.push_back({first, static_cast<std::uint32_t>(mesh->indices.size()) - first});
  }
  return mesh;
}

// The glow materials that the glow laid over a renderer: those past its own.
int GlowLayers(const MeshRenderer& r) {
  int layers = 0;
  for (const auto& m : r.materials)
    if (m && m->shader) ++layers;
  return layers;
}

class GlowTest : public Effects {
 protected:
  Glow& Make(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<const Material>> materials = {}) {
    Object& object = engine.CreateObject("Car");
    object.SetActive(false);
    renderer = &object.Add<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = own;
    renderer->materials = std::move(materials);
    Glow& glow = object.Add<Glow>();
    object.SetActive(true);
    return glow;
  }
  std::shared_ptr<const Material> own = Material::Lit(kWhite, "Paint");
  MeshRenderer* renderer = nullptr;
};

TEST_F(GlowTest, AMeshOfSeveralSubMeshesIsSplitIntoOneChildEachAndAMeshOfOneIsNot) {
  Glow& single = Make(BlockMesh({1, 1, 1}));
  Frame();
  EXPECT_TRUE(single.object().children().empty());
  EXPECT_TRUE(renderer->enabled());

  const std::vector<std::shared_ptr<const Material>> paints = {
      Material::Lit(kWhite, "A"), Material::Lit(kWhite, "B"), Material::Lit(kWhite, "C")};
  Glow& split = Make(PartsMesh(3), paints);
  const int blockTriangles = BlockMesh({1, 1, 1})->triangleCount();
  Frame();
  ASSERT_EQ(split.object().children().size(), 3u);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(renderer->mesh, nullptr);
  EXPECT_TRUE(renderer->materials.empty());
  for (int s = 0; s < 3; ++s) {
    const Object* child = split.object().children()[static_cast<std::size_t>(s)];
    EXPECT_EQ(child->name(), "Son_" + std::to_string(s));
    const MeshRenderer* part = child->Get<MeshRenderer>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->material, paints[static_cast<std::size_t>(s)]);
    EXPECT_EQ(part->mesh->subMeshCount(), 1);
    EXPECT_EQ(part->mesh->triangleCount(), blockTriangles);
    // The whole vertex data is kept; only the triangles are the sub-mesh's.
    EXPECT_EQ(part->mesh->vertices.size(), PartsMesh(3)->vertices.size());
  }
  // One glow covers each part.
  split.glowMode = Glow::allowedModes::userCallFunctions;
  split.lightOn();
  for (const Object* child : split.object().children()) EXPECT_EQ(GlowLayers(*child->Get<MeshRenderer>()), 1);
}

TEST_F(GlowTest, LightOnAndLightOffCanBeRepeated) {
  Glow& glow = Make(BlockMesh({1, 1, 1}));
  glow.glowMode = Glow::allowedModes::userCallFunctions;
  Frame();
  glow.lightOn();
  glow.lightOn();
  EXPECT_EQ(GlowLayers(*renderer), 1);
  glow.lightOff();
  glow.lightOff();
  // The renderer keeps its own material, and is back to drawing it alone.
  EXPECT_EQ(renderer->material, own);
  EXPECT_TRUE(renderer->materials.empty());
  EXPECT_FALSE(glow.highlighted());
  glow.lightOn();
  EXPECT_EQ(GlowLayers(*renderer), 1);
  ASSERT_EQ(renderer->materials.front(), own);

  // Lit again at an unchanged opacity, the new shell starts at that opacity, not the shader's default.
  glow.glowOpacity = 0.4f;
  Frame();
  glow.lightOff();
  glow.lightOn();
  Frame();
  EXPECT_EQ(renderer->materials.back()->properties.Get<float>(fx::kOpacity), 0.4f);
}

TEST_F(GlowTest, TheScaleTrickEvensTheShellAndFlatBoundsDivideByNoZero) {
  struct Case {
    Vec3 size;
    Vec4 trick;
  };
  const Case cases[] = {{{2, 1, 4}, {0.5f, 1, 0.25f, 1}},
                        {{3, 3, 3}, {1, 1, 1, 1}},
                        // A flat side grows nothing, whatever its factor: the others keep their shares.
                        {{2, 0, 4}, {1, 0.5f, 0.5f, 1}},
                        {{0, 0, 0}, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    const Vec4 trick = Glow::ScaleTrick(c.size);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(trick[i], c.trick[i], 1e-6f) << c.size.x << "," << c.size.y << "," << c.size.z;
  }

  // A flat sign lit as the player sees it: every factor the shader gets is a number.
  MeshBuilder flat;
  flat.Quad({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, kUp);
  Glow& glow = Make(std::make_shared<Mesh>(flat.Build()));
  glow.glowMode = Glow::allowedModes::userCallFunctions;
  Frame();
  glow.lightOn();
  const auto trick = renderer->materials.back()->properties.Get<Color>(fx::kScaleTrick);
  ASSERT_TRUE(trick);
  for (float v : {trick->r, trick->g, trick->b, trick->a}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(GlowTest, PointerAndCallModesSwitchTheGlowAndTheLabel) {
  Glow& glow = Make(BlockMesh({1, 1, 1}));
  Frame();
  glow.OtherPointerEnter();
  EXPECT_TRUE(glow.highlighted());
  EXPECT_TRUE(glow.showLabel());
  glow.OtherPointerExit();
  EXPECT_FALSE(glow.highlighted());
  EXPECT_FALSE(glow.showLabel());

  // Called modes ignore the pointer for the glow; the label shows while the glow is on.
  glow.glowMode = Glow::allowedModes::userCallFunctions;
  glow.labelMode = Glow::labelModes::whenGlowIsOn;
  glow.OtherPointerEnter();
  EXPECT_FALSE(glow.highlighted());
  EXPECT_FALSE(glow.showLabel());
  glow.lightOn();
  glow.OtherPointerExit();
  EXPECT_TRUE(glow.highlighted());
  EXPECT_TRUE(glow.showLabel());
  glow.lightOff();
  EXPECT_FALSE(glow.showLabel());

  // No label text, no label; always on lights at the next frame.
  glow.labelToDisplay.clear();
  glow.glowMode = Glow::allowedModes::alwaysOn;
  Frame();
  EXPECT_TRUE(glow.highlighted());
  EXPECT_FALSE(glow.showLabel());
}

TEST_F(GlowTest, ThePointerOverTheObjectsColliderLightsItThroughTheMainCamera) {
  Object& eye = engine.CreateObject("Eye");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 0, -10});
  eye.Add<Camera>().projection = {.orthographic = true, .size = 4, .near = 1, .far = 30};
  Glow& glow = Make(BlockMesh({2, 2, 2}));
  glow.object().Add<BoxCollider>().SetSize({2, 2, 2});
  Input& input = engine.Service<Input>();
  const Vec2 middle = Vec2(Renderer::kDefaultScreen) / 2.f;
  input.Inject(MouseMoveEvent{middle});
  Frame();
  EXPECT_TRUE(glow.highlighted());
  EXPECT_TRUE(glow.showLabel());
  input.Inject(MouseMoveEvent{{10, 10}});
  Frame();
  EXPECT_FALSE(glow.highlighted());
  EXPECT_FALSE(glow.showLabel());
}

TEST_F(GlowTest, TheStrengthFollowsTheCameraDistanceAndThePulseStaysWithinItsRange) {
  Object& eye = engine.CreateObject("Eye");
  eye.SetTag("MainCamera");
  eye.Add<Camera>();
  Glow& glow = Make(BlockMesh({1, 1, 1}));
  glow.glowMode = Glow::allowedModes::alwaysOn;
  glow.glowOpacity = 0.6f;
  glow.glowColor = kGreen;
  // Halfway between the near and far distances.
  eye.transform().SetPosition({0, 0, -5.5f});
  Frame();
  const auto& props = [&]() -> const MaterialProperties& { return renderer->materials.back()->properties; };
  EXPECT_NEAR(*props().Get<float>(fx::kOutline), 0.04f + 0.21f * 0.5f, 1e-5f);
  EXPECT_EQ(props().Get<float>(fx::kOpacity), 0.6f);
  // Past the far distance it holds at the far glow.
  eye.transform().SetPosition({0, 0, -50});
  Frame();
  EXPECT_NEAR(*props().Get<float>(fx::kOutline), 0.25f, 1e-5f);
  glow.glowColor = kBlue;
  Frame();
  EXPECT_EQ(props().Get<Color>(fx::kGlowColor), kBlue);

  for (float intensity : {0.1f, 10.f}) {
    glow.flashing = true;
    glow.flashSpeed = 3;
    glow.glowIntensity = intensity;
    float low = 10, high = 0;
    for (int i = 0; i < 90; ++i) {
      Frame();
      low = std::min(low, glow.flashPosition());
      high = std::max(high, glow.flashPosition());
    }
    EXPECT_FLOAT_EQ(low, 0.5f) << intensity;
    EXPECT_FLOAT_EQ(high, 2.f) << intensity;
  }
}

TEST_F(GlowTest, NoDistanceSettingGivesAnEndlessGlow) {
  Glow& glow = Make(BlockMesh({1, 1, 1}));
  // Near and far at one distance; the normal shell at the nearest distance.
  glow.clipDistance = glow.maxDistance = 3;
  EXPECT_NEAR(glow.GlowAt(3), glow.clipGlow * glow.glowIntensity, 1e-6f);
  glow.useNormal = true;
  glow.clipDistance = 1;
  EXPECT_TRUE(std::isfinite(glow.GlowAt(1)));
  EXPECT_GT(glow.GlowAt(1), glow.GlowAt(2));
  EXPECT_NEAR(glow.GlowAt(5), 1 / (2.f * 8), 1e-6f);
}

TEST_F(Effects, SpritesOfOneMaterialKeepTheirOwnOutlineAndTiling) {
  const std::shared_ptr<Material> shared = MakeMaterial(Shader::Find(fx::kSpriteOutline));
  auto sprite = [&](std::string name) -> SpriteRenderer& {
    Object& object = engine.CreateObject(std::move(name));
    object.SetActive(false);
    SpriteRenderer& r = object.Add<SpriteRenderer>();
    r.material = shared;
    r.size = {2, 3};
    return r;
  };
  SpriteRenderer& a = sprite("A");
  SpriteRenderer& b = sprite("B");
  SpriteGlow& glowA = a.object().Add<SpriteGlow>();
  glowA.GlowColor = kGreen;
  glowA.OutlineWidth = 3;
  SpriteTile& tile = b.object().Add<SpriteTile>();
  tile.tilesX = 4;
  tile.tilesY = 2;
  a.object().SetActive(true);
  b.object().SetActive(true);
  Frame();
  EXPECT_EQ(a.overrides.Get<float>(fx::kOutline), 1.f);
  EXPECT_EQ(a.overrides.Get<Color>(fx::kOutlineColor), kGreen);
  EXPECT_EQ(a.overrides.Get<float>(fx::kOutlineSize), 3.f);
  EXPECT_EQ(b.overrides.Get<float>(fx::kOutline), std::nullopt);
  EXPECT_EQ(b.overrides.Get<float>(fx::kRepeatX), 4.f);
  EXPECT_EQ(b.overrides.Get<float>(fx::kRepeatY), 2.f);
  EXPECT_EQ(b.transform().localScale(), (Vec3{8, 6, 1}));
  // The shared material is as it was made.
  EXPECT_EQ(shared->properties.Get<float>(fx::kOutline), 0.f);

  // A changed setting shows on the next frame; switched off, each goes back.
  glowA.GlowColor = kRed;
  Frame();
  EXPECT_EQ(a.overrides.Get<Color>(fx::kOutlineColor), kRed);
  glowA.SetEnabled(false);
  tile.SetEnabled(false);
  EXPECT_EQ(a.overrides.Get<float>(fx::kOutline), 0.f);
  EXPECT_EQ(b.overrides.Get<float>(fx::kRepeatX), 1.f);
  EXPECT_EQ(b.transform().localScale(), (Vec3{2, 3, 1}));
}

TEST_F(Effects, TheBlurSizeIsHeldBetweenNoneAndTwentyOnTheSharedMaterial) {
  const std::shared_ptr<Material> shared = MakeMaterial(Shader::Find(fx::kUiBlur));
  Object& first = AddUiChild(*safeArea, "First");
  first.Add<Image>().material = shared;
  Object& second = AddUiChild(*safeArea, "Second");
  second.Add<Image>().material = shared;
  UIBlur& blur = first.Add<UIBlur>();
  for (auto [set, written] : {std::pair{35.f, 20.f}, {-3.f, 0.f}, {7.5f, 7.5f}}) {
    blur.size = set;
    Frame();
    EXPECT_EQ(second.Get<Image>()->material->properties.Get<float>(fx::kBlurSize), written) << set;
  }
}

}  // namespace
}  // namespace tarnbury
