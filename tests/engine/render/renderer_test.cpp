/*
 * Runs an engine with a Renderer on a device and checks what it draws, what it leaves out and what
 * it keeps from frame to frame. Tests place objects in a scene, call engine.Step and then
 * renderer.Draw, and look at RenderStats, at counters such as stillDraws and restingDraws, and at
 * pixels found through Camera::WorldToScreenPoint. The StillPictureTest cases rest on two kept
 * pictures, one of static scenery and one of movers at rest, with live objects drawn over them.
 * Some compare the result with the same frame drawn whole, by turning keepStill off and calling
 * Redraw.
 */
#include "engine/render/renderer.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "test_device.h"

namespace tarnbury {
namespace {

using testing::Luma;
using testing::TestDevice;

constexpr double kFrame = 1.0 / 30;

// The mesh stands on y 0 instead of being centred on it, so an object placed at a ground point has
// its box on the ground. The 0.1 bevel makes it 44 triangles.
std::shared_ptr<const Mesh> BoxMesh(Vec3 size, Color color = kWhite) {
  MeshBuilder builder;
  builder.SetColor(color).Box({0, size.y / 2, 0}, size, 0.1f);
  return std::make_shared<Mesh>(builder.Build());
}

// The device outlives each test while the engine and its renderer are new for each one, so the
// constructor attaches the device and the destructor puts its size back to 256 by 256 for
// whichever test runs next.
class RendererTest : public ::testing::Test {
 protected:
  RendererTest() { renderer.Attach(&device); }
  ~RendererTest() override { device.Resize({256, 256}); }

  MeshRenderer& Place(std::string name, Vec3 at, std::shared_ptr<const Mesh> mesh, bool isStatic,
                      int layer = 0) {
    Object& object = engine.CreateObject(std::move(name));
    object.SetLayer(layer);
    object.transform().SetPosition(at);
    MeshRenderer& r = object.Add<MeshRenderer>(std::move(mesh), material);
    r.isStatic = isStatic;
    return r;
  }

  GraphicsDevice& device = TestDevice();
  Engine engine;
  Renderer& renderer = engine.Service<Renderer>();
  std::shared_ptr<const Material> material = Material::Lit();
};

TEST_F(RendererTest, MergesStaticsByChunkAndCullsChunksOutOfView) {
  Object& rig = engine.CreateObject("Rig");
  AddLotCamera(rig, 8);
  const auto box = BoxMesh({2, 2, 2});
  const int boxTriangles = box->triangleCount();
  for (int i = 0; i < 3; ++i) Place("Near", {i * 3.f + 3, 0, 3}, box, true);
  for (int i = 0; i < 2; ++i) Place("Far", {300 + i * 3.f, 0, 300}, box, true);
  Place("Mover", {0, 0, -3}, box, false).color = Color::Hex(0xEB5757);
  engine.Step(kFrame);

  const RenderStats stats = renderer.Draw();
  EXPECT_EQ(renderer.staticBatchCount(), 2);
  // One merged chunk and the moving box; the far chunk is culled.
  EXPECT_EQ(stats.drawCalls, 2);
  EXPECT_EQ(stats.triangles, 4 * boxTriangles);

  // Hiding a static object merges again without it.
  engine.FindByPath("Near")->SetActive(false);
  // Three objects carry the name Near and one of them is now hidden, which leaves two statics and
  // the mover: 3 * 44 = 132 triangles.
  engine.Step(kFrame);
  EXPECT_EQ(renderer.Draw().triangles, 3 * boxTriangles);
}

TEST_F(RendererTest, CamerasDrawTheirLayersInDepthOrderIntoTheirTargets) {
  Object& rig = engine.CreateObject("Rig");
  Camera& main = AddLotCamera(rig, 6);
  // Layer 3 is taken out of the main camera and is all the icon camera sees, so each of the two
  // boxes, which stand on the same spot, shows in one picture.
  main.cullingMask = kAllLayers & ~LayerBit(3);
  Place("Seen", {0, 0, 0}, BoxMesh({2, 2, 2}), false);
  Place("Hidden", {0, 0, 0}, BoxMesh({3, 3, 3}), false, 3);

  Object& iconRig = engine.CreateObject("IconRig");
  Camera& icon = AddLotCamera(iconRig, 3);
  icon.depth = -1;
  icon.cullingMask = LayerBit(3);
  icon.clearColor = Color::Hex(0xFF00FF);
  icon.target = std::make_shared<RenderTarget>(32, 32);
  engine.Step(kFrame);

  ASSERT_EQ(renderer.cameras().size(), 2u);
  EXPECT_EQ(renderer.cameras().front(), &icon);
  const RenderStats stats = renderer.Draw();
  EXPECT_EQ(stats.drawCalls, 2);  // each camera sees one box
  const Bitmap picture = icon.target->ReadPixels();
  EXPECT_EQ(picture.At(0, 0), Color::Hex(0xFF00FF));
  EXPECT_NE(picture.At(16, 16), Color::Hex(0xFF00FF));
}

TEST_F(RendererTest, ScreenPointsAndRaysAgree) {
  Object& rig = engine.CreateObject("Rig");
  rig.transform().SetPosition({10, 0, 5});
  Camera& camera = AddLotCamera(rig, 10, 50);
  device.Resize({270, 480});
  engine.Step(kFrame);

  // The rig's focus sits in the middle of the screen.
  const Vec3 focus = camera.WorldToScreenPoint({10, 0, 5});
  EXPECT_NEAR(focus.x, 135, 0.01);
  EXPECT_NEAR(focus.y, 240, 0.01);
  EXPECT_NEAR(focus.z, 50, 0.01);
  // Pitched 45 degrees and turned -30: rays run parallel along the view.
  const Ray ray = camera.ScreenToWorldRay({200, 100});
  EXPECT_LT(glm::distance(ray.direction, Euler(45, -30, 0) * kForward), 1e-4);
  // The distance along the ray at which y reaches 0, from origin.y + t * direction.y = 0. The view
  // looks down, so direction.y is negative and t comes out positive for an origin above the
  // ground.
  const float toGround = -ray.origin.y / ray.direction.y;
  const Vec3 back = camera.WorldToScreenPoint(ray.At(toGround));
  EXPECT_NEAR(back.x, 200, 0.01);
  EXPECT_NEAR(back.y, 100, 0.01);

  // Without a device, rays still follow the screen size the game sets.
  renderer.Attach(nullptr);
  renderer.SetScreenSize({1080, 1920});
  EXPECT_NEAR(camera.WorldToScreenPoint({10, 0, 5}).x, 540, 0.01);
}

TEST_F(RendererTest, ParticlesMoveOnlyWhileSeen) {
  Object& rig = engine.CreateObject("Rig");
  AddLotCamera(rig, 6);
  auto add = [&](std::string name, Vec3 at) -> ParticleSystem& {
    Object& object = engine.CreateObject(std::move(name));
    object.transform().SetPosition(at);
    ParticleSystem& system = object.Add<ParticleSystem>();
    system.rate = 60;
    system.bursts = {{0, 5}};
    return system;
  };
  ParticleSystem& seen = add("Seen", {0, 0, 0});
  ParticleSystem& unseen = add("Unseen", {500, 0, 500});
  // At 60 particles a second and 30 frames a second, each step is worth two particles on top of
  // the burst of five, so more than five shows that both the burst and the rate ran.
  for (int i = 0; i < 4; ++i) {
    engine.Step(kFrame);
    renderer.Draw();
  }
  EXPECT_GT(seen.particleCount(), 5);
  EXPECT_EQ(unseen.particleCount(), 0);
  EXPECT_EQ(renderer.lastFrame().drawCalls, 1);

  // Stepping without drawing leaves them as they were.
  const int count = seen.particleCount();
  // Particles are moved on by Draw, not by Step: ten steps at this rate would otherwise have added
  // about twenty.
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  EXPECT_EQ(seen.particleCount(), count);
}

TEST_F(RendererTest, SpritesFaceTheCameraAndStandOnTheirPivot) {
  Object& rig = engine.CreateObject("Rig");
  Camera& camera = AddLotCamera(rig, 4);
  camera.clearColor = kBlack;
  // Opaque top half, clear bottom half.
  const std::uint8_t pixels[] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0};
  Object& sign = engine.CreateObject("Sign");
  sign.transform().SetPosition({0, 0, 0});
  SpriteRenderer& sprite = sign.Add<SpriteRenderer>();
  // Smoothing is off so the edge between the opaque and the clear row stays sharp and the samples
  // below can ask for the exact tint or exact black.
  sprite.texture = Texture::FromPixels(2, 2, pixels, TextureFormat::Rgba8, {.smooth = false});
  sprite.color = Color::Hex(0xF2C94C);
  sprite.size = {2, 2};
  sprite.pivot = {0.5f, 0};
  engine.Step(kFrame);
  EXPECT_EQ(renderer.Draw().drawCalls, 1);
  const Bitmap frame = device.ReadPixels();

  // Standing on its pivot, the picture rises from the object's position, square to the view.
  const Vec3 foot = camera.WorldToScreenPoint({0, 0, 0});
  // The sprite is two units high and square to the view, so its top edge is two units from the
  // foot along the camera's own up. Three quarters of the way there is the opaque row, one quarter
  // the clear one.
  const Vec3 head = camera.WorldToScreenPoint(camera.transform().rotation() * Vec3{0, 2, 0});
  EXPECT_NEAR(foot.x, head.x, 0.5f);
  const int x = static_cast<int>(foot.x);
  EXPECT_EQ(frame.At(x, static_cast<int>(Lerp(foot.y, head.y, 0.75f))), Color::Hex(0xF2C94C));
  EXPECT_EQ(frame.At(x, static_cast<int>(Lerp(foot.y, head.y, 0.25f))), kBlack);
  EXPECT_EQ(frame.At(x, static_cast<int>(foot.y) - 10), kBlack);
}

TEST_F(RendererTest, DrawsASkinnedMeshInItsNewPose) {
  Object& eye = engine.CreateObject("Rig");
  Camera& camera = AddLotCamera(eye, 6);
  camera.clearColor = kBlack;

  // A post four high, its upper half on a second bone at its middle.
  const auto mesh = BoxMesh({1, 4, 1});
  Object& post = engine.CreateObject("Post");
  Object& lower = post.AddChild("Lower");
  Object& upper = post.AddChild("Upper");
  upper.transform().SetLocalPosition({0, 2, 0});
  auto& skin = post.Add<SkinnedMeshRenderer>();
  skin.sharedMesh = mesh;
  // The box has vertices near its two ends alone, so the cut at 2.5 gives the top ring to bone 1
  // and the bottom ring to bone 0; the walls between them stretch as the upper bone turns.
  for (const Vertex& v : mesh->vertices) skin.boneWeights.push_back({{v.position.y > 2.5f ? 1 : 0}, {1}});
  skin.bones = {lower, upper};
  // The bones must be set and in their places before this, and the upper one must not be turned
  // until after: the pose held now is the one in which the mesh stands undeformed.
  skin.BindToCurrentPose();
  skin.material = material;

  const auto lit = [&](Vec3 world) {
    const Vec3 pixel = camera.WorldToScreenPoint(world);
    return Luma(device.ReadPixels().At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  };
  engine.Step(1.0 / 30);
  renderer.Draw();
  EXPECT_GT(lit({0, 3.5f, 0}), 0.2f);
  EXPECT_LT(lit({-1.5f, 2, 0}), 0.05f);

  // Bent over to the left, the upper half is drawn where it now is and gone from where it stood.
  upper.transform().SetLocalRotation(Euler(0, 0, 90));
  // A quarter turn about z at the bone's foot (0, 2, 0) takes the post's top from (0, 4, 0) to
  // (-2, 2, 0), so (-1.5, 2, 0) is now covered and (0, 3.5, 0) is bare.
  engine.Step(1.0 / 30);
  renderer.Draw();
  EXPECT_LT(lit({0, 3.5f, 0}), 0.05f);
  EXPECT_GT(lit({-1.5f, 2, 0}), 0.2f);
}

TEST_F(RendererTest, UiListsDrawOverTheWorld) {
  Object& rig = engine.CreateObject("Rig");
  AddLotCamera(rig, 6).clearColor = kBlack;
  DrawList list;
  list.Quad(UiMaterial::Color, nullptr, {0, 0, 20, 20}, Color::Hex(0x4CC15A));
  renderer.Submit(std::move(list));
  engine.Step(kFrame);
  const RenderStats stats = renderer.Draw();
  EXPECT_EQ(stats.uiDrawCalls, 1);
  const Bitmap frame = device.ReadPixels();
  EXPECT_EQ(frame.At(5, 5), Color::Hex(0x4CC15A));
  EXPECT_EQ(frame.At(100, 5), kBlack);
  // Lists are for one frame.
  EXPECT_EQ(renderer.Draw().uiDrawCalls, 0);
}

}  // namespace
}  // namespace tarnbury

namespace tarnbury {
namespace {

TEST_F(RendererTest, MovingMeshesOfPlainMaterialsShareADrawAndKeepTheirColours) {
  Object& rig = engine.CreateObject("Rig");
  Camera& camera = AddLotCamera(rig, 8);
  camera.clearColor = kBlack;
  const auto box = BoxMesh({2, 2, 2});
  Place("Red", {-3, 0, 0}, box, false).color = Color::Hex(0xEB5757);
  Object& blue = engine.CreateObject("Blue");
  blue.transform().SetPosition({3, 0, 0});
  // Blue comes from its material and red from the renderer's own colour; folded into one draw,
  // each box must still keep its own.
  blue.Add<MeshRenderer>(box, Material::Lit(Color::Hex(0x4A90E2)));
  // A renderer with its own properties cannot be folded into the others.
  Place("Own", {0, 0, -3}, box, false).overrides.SetColor(property::kEmission, kBlack);
  Place("Away", {300, 0, 300}, box, false);
  engine.Step(kFrame);

  const RenderStats stats = renderer.Draw();
  EXPECT_EQ(stats.drawCalls, 2);
  // What is out of view is left out of the shared mesh.
  EXPECT_EQ(stats.triangles, 3 * box->triangleCount());
  const Bitmap frame = device.ReadPixels();
  auto seen = [&](Vec3 at) {
    const Vec3 p = camera.WorldToScreenPoint(at);
    return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const Color red = seen({-3, 1, 0}), bluish = seen({3, 1, 0});
  EXPECT_GT(red.r, red.b + 0.2f);
  EXPECT_GT(bluish.b, bluish.r + 0.2f);
}

TEST_F(RendererTest, AFarStandInDrawsWhileAUnitCoversFewerPixelsThanItsLimit) {
  Object& rig = engine.CreateObject("Rig");
  // A 256-pixel view 16 units high: 16 pixels to a unit.
  AddLotCamera(rig, 8);
  MeshRenderer& r = Place("Figure", {0, 0, 0}, BoxMesh({2, 2, 2}), false);
  MeshBuilder plain;
  plain.Box({0, 1, 0}, {2, 2, 2});
  r.farMesh = std::make_shared<Mesh>(plain.Build());
  engine.Step(kFrame);

  // A unit covers 16 pixels, which is under 20, so the plain box of 12 triangles is drawn; with
  // the limit at 10 it is over, and the bevelled one of 44 comes back.
  r.farPixels = 20;
  EXPECT_EQ(renderer.Draw().triangles, r.farMesh->triangleCount());
  r.farPixels = 10;
  EXPECT_EQ(renderer.Draw().triangles, r.mesh->triangleCount());
}

TEST_F(RendererTest, AStaticPieceWiderThanAChunkIsCulledByPart) {
  Object& rig = engine.CreateObject("Rig");
  AddLotCamera(rig, 8);
  // A strip of tiles far wider than the view, in one mesh: a road.
  MeshBuilder road;
  constexpr int kTiles = 40;
  // Tiles stand every 10 units from x -200 to 190, two triangles each, 80 in all. The view is 16
  // units wide, so fewer than a quarter of them, 20, should be drawn once the road is split into
  // parts.
  for (int i = 0; i < kTiles; ++i) road.Plane({i * 10.f - 200, 0, 0}, {9, 4});
  Place("Road", {0, 0, 0}, std::make_shared<Mesh>(road.Build()), true);
  engine.Step(kFrame);

  const RenderStats stats = renderer.Draw();
  EXPECT_GT(renderer.staticBatchCount(), 1);
  EXPECT_GT(stats.triangles, 0);
  EXPECT_LT(stats.triangles, kTiles * 2 / 4);
}

// Only rasterisers on the processor give up multisampling; a graphics card's name never matches.
// How many pixels of two pictures differ by more than a shade.
int PixelsApart(const Bitmap& a, const Bitmap& b) {
  // The second picture is read at the first one's indices, so both must be of one size. A pixel
  // counts once, at the first of red, green and blue that is more than 24 apart; alpha is left
  // out.
  int apart = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 24) {
        ++apart;
        break;
      }
    }
  }
  return apart;
}

// Members with initialisers are built after the whole of RendererTest and before this
// constructor's body, so Place and the engine can be used for them. The scene ends up as static
// ground and a static house with one mover beside it, already stepped and not yet drawn.
class StillPictureTest : public RendererTest {
 protected:
  StillPictureTest() {
    camera.clearColor = Color::Hex(0x9FD8F0);
    // The ground box is one unit high and placed at -1, so its top is at y 0. It has a material of
    // its own so that a test can change it without touching the other boxes.
    Place("Ground", {0, -1, 0}, BoxMesh({40, 1, 40}, Color::Hex(0x8FD16A)), true).material = groundMaterial;
    Place("House", {-3, 0, 2}, BoxMesh({2, 3, 2}, Color::Hex(0xD9D4C7)), true);
    engine.Step(kFrame);
  }

  Object& rig = engine.CreateObject("Rig");
  Camera& camera = AddLotCamera(rig, 8);
  std::shared_ptr<Material> groundMaterial = Material::Lit();
  MeshRenderer& mover = Place("Mover", {2, 0, -1}, BoxMesh({2, 1, 2}, Color::Hex(0xEB5757)), false);
};

TEST_F(StillPictureTest, IsDrawnAgainOnlyWhenTheViewOrTheStaticSceneryChanges) {
  renderer.Draw();
  EXPECT_EQ(renderer.stillDraws(), 1);
  // What moves is drawn over it, frame after frame.
  for (int i = 0; i < 3; ++i) {
    mover.transform().SetPosition({1.5f - i * 0.5f, 0, -1});
    engine.Step(kFrame);
    EXPECT_GT(renderer.Draw().drawCalls, 0);
    EXPECT_TRUE(renderer.drew());
  }
  EXPECT_EQ(renderer.stillDraws(), 1);

  // Each change is made on top of the ones before it: the house is hidden after it has moved, and
  // the light changes while the window has its new size.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"the camera pans",
       [&] {
         rig.transform().SetPosition({1, 0, 0});
       }},
      {"the camera zooms", [&] { camera.projection.size = 7; }},
      {"a static object moves",
       [&] {
         engine.FindByPath("House")->transform().SetPosition({-4, 0, 2});
         renderer.RebuildStatics();
       }},
      {"a static object is hidden", [&] { engine.FindByPath("House")->SetActive(false); }},
      {"a static material changes",
       [&] { groundMaterial->properties.SetColor(property::kColor, Color::Hex(0xF2C94C)); }},
      {"the window is resized",
       [&] {
         device.Resize({200, 300});
       }},
      {"the light changes", [&] { renderer.lighting.shadowStrength = 0.5f; }},
  };
  int draws = renderer.stillDraws();
  for (const auto& [what, change] : changes) {
    change();
    engine.Step(kFrame);
    renderer.Draw();
    EXPECT_EQ(renderer.stillDraws(), ++draws) << what;
    renderer.Draw();
    EXPECT_EQ(renderer.stillDraws(), draws) << what << ", then nothing";
  }
}

TEST_F(StillPictureTest, DrawsThePictureThatDrawingEverythingWouldDraw) {
  device.Resize({270, 480});
  // A pole, whose shadow falls long across the ground beside it. (Moving things take no shadow from each
  // other over a still picture: the mover stands aside.)
  mover.object().SetActive(false);
  Place("Pole", {1, 0, -2}, BoxMesh({1, 4, 1}, Color::Hex(0x4A90E2)), false);
  engine.Step(kFrame);
  renderer.Draw();
  ASSERT_EQ(renderer.stillDraws(), 1);
  const Bitmap over = device.ReadPixels();
  renderer.keepStill = false;
  // A frame that would look the same is skipped, so Redraw makes sure the picture read next is one
  // drawn whole. stillDraws staying at 1 shows that no new still picture was made for it.
  renderer.Redraw();
  renderer.Draw();
  const Bitmap whole = device.ReadPixels();
  EXPECT_EQ(renderer.stillDraws(), 1);

  const auto luma = [&](const Bitmap& picture, Vec3 world) {
    const Vec3 pixel = camera.WorldToScreenPoint(world);
    return Luma(picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  };
  // Halfway along the pole's shadow, and as far off the other way, in the sun.
  const Vec3 shadowed{2.1f, 0, -1.1f}, lit{-0.1f, 0, -2.9f};
  // Both pictures must show the shadow first; two that lacked it alike would pass the comparison
  // that follows.
  for (const Bitmap* picture : {&over, &whole})
    EXPECT_LT(luma(*picture, shadowed), luma(*picture, lit) * 0.85f);
  EXPECT_NEAR(luma(over, shadowed), luma(whole, shadowed), 0.03f);
  // Only the edges of shadows may differ a little.
  EXPECT_LT(PixelsApart(over, whole), over.width * over.height / 100);
  EXPECT_EQ(over.At(0, 0).a, 1.f);
}

TEST_F(StillPictureTest, AMoverAtRestIsDrawnIntoAPictureOfItsOwnUntilItMovesAgain) {
  device.Resize({270, 480});
  // The same box as the fixture's, in slices: enough triangles to be worth keeping still.
  MeshBuilder slices;
  slices.SetColor(Color::Hex(0xEB5757));
  // Four slices of 44 triangles, centred at 0.125, 0.375, 0.625 and 0.875, stack up to the same
  // height of 1 with 176 triangles.
  for (int i = 0; i < 4; ++i) slices.Box({0, 0.125f + 0.25f * i, 0}, {2, 0.25f, 2}, 0.1f);
  mover.mesh = std::make_shared<Mesh>(slices.Build());
  ASSERT_GE(mover.mesh->triangleCount(), Renderer::kRestTriangles);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      engine.Step(kFrame);
      renderer.Draw();
    }
  };
  // After kRestFrames drawn frames the mover is still live; the one after that puts it into the
  // resting picture.
  frames(Renderer::kRestFrames);
  EXPECT_EQ(renderer.restingDraws(), 0) << "not yet at rest";
  frames(1);
  EXPECT_EQ(renderer.restingDraws(), 1);
  frames(5);
  EXPECT_EQ(renderer.restingDraws(), 1) << "kept while it rests";
  renderer.Redraw();
  renderer.Draw();
  const Bitmap resting = device.ReadPixels();
  renderer.keepStill = false;
  renderer.Redraw();
  renderer.Draw();
  const Bitmap whole = device.ReadPixels();
  // Back on, or the moves below would be drawn whole and no resting picture would be made.
  renderer.keepStill = true;
  // The mover's top and its shadow are where drawing everything puts them.
  const auto luma = [&](const Bitmap& picture, Vec3 world) {
    const Vec3 pixel = camera.WorldToScreenPoint(world);
    return Luma(picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  };
  // The sun comes from behind the camera's left, high: the shadow leans out past the mover's right side.
  const Vec3 top{2, 1, -1}, shadowed{3.3f, 0, -0.5f}, lit{-0.1f, 0, -2.9f};
  EXPECT_NEAR(luma(resting, top), luma(whole, top), 0.03f);
  for (const Bitmap* picture : {&resting, &whole})
    EXPECT_LT(luma(*picture, shadowed), luma(*picture, lit) * 0.85f);
  EXPECT_NEAR(luma(resting, shadowed), luma(whole, shadowed), 0.03f);
  EXPECT_LT(PixelsApart(resting, whole), resting.width * resting.height / 100);

  // Moved, it is drawn live again over the still picture, then rests where it stands.
  mover.transform().SetPosition({0, 0, -3});
  // Moving starts the count of still frames over, so kRestFrames frames pass with the mover drawn
  // live and restingDraws at 1, and the next frame makes the second resting picture.
  frames(Renderer::kRestFrames);
  EXPECT_EQ(renderer.restingDraws(), 1);
  const Bitmap moved = device.ReadPixels();
  EXPECT_NEAR(luma(moved, {0, 1, -3}), luma(whole, top), 0.03f);
  EXPECT_GT(luma(moved, top), luma(whole, top) + 0.05f) << "nothing left where it stood";
  frames(1);
  EXPECT_EQ(renderer.restingDraws(), 2);
  mover.color = Color::Hex(0x4A90E2);
  frames(Renderer::kRestFrames + 1);
  EXPECT_EQ(renderer.restingDraws(), 3) << "a change of colour counts as a move";
  EXPECT_EQ(renderer.stillDraws(), 1);

  // A small thing stays live however long it stands.
  mover.mesh = BoxMesh({2, 1, 2}, Color::Hex(0xEB5757));
  mover.color.reset();
  ASSERT_LT(mover.mesh->triangleCount(), Renderer::kRestTriangles);
  // The plain box has 44 triangles, under the limit, so three times the wait leaves restingDraws
  // where it was.
  frames(3 * Renderer::kRestFrames);
  EXPECT_EQ(renderer.restingDraws(), 3);
  renderer.Redraw();
  renderer.Draw();
  EXPECT_NEAR(luma(device.ReadPixels(), {0, 1, -3}), luma(whole, top), 0.03f);
}

TEST_F(StillPictureTest, AFrameThatWouldLookTheSameIsNotDrawnAgain) {
  renderer.Draw();
  EXPECT_TRUE(renderer.drew());
  // Runs one change, one step and one draw, and tells whether that draw made a new picture. Calls
  // build on each other: what an earlier one left behind is what the next is compared with.
  auto drawsAfter = [&](const std::function<void()>& change) {
    change();
    engine.Step(kFrame);
    renderer.Draw();
    return renderer.drew();
  };
  EXPECT_FALSE(drawsAfter([] {}));
  EXPECT_TRUE(drawsAfter([&] { mover.transform().SetPosition({0, 0, 0}); }));
  EXPECT_TRUE(drawsAfter([&] { mover.color = Color::Hex(0x4A90E2); }));
  EXPECT_FALSE(drawsAfter([] {}));
  auto quad = [](Color color) {
    DrawList list;
    list.Quad(UiMaterial::Color, nullptr, {0, 0, 20, 20}, color);
    return list;
  };
  EXPECT_TRUE(drawsAfter([&] { renderer.Submit(quad(kWhite)); }));
  // A new list with the same contents counts as no change, so lists are compared by what they
  // hold.
  EXPECT_FALSE(drawsAfter([&] { renderer.Submit(quad(kWhite)); }));
  EXPECT_TRUE(drawsAfter([&] { renderer.Submit(quad(kBlack)); }));
  // The list is gone again: that is a change too.
  EXPECT_TRUE(drawsAfter([] {}));
  auto texture = std::make_shared<Texture>(4, 4, TextureFormat::Rgba8);
  EXPECT_TRUE(drawsAfter([&] {
    // Nothing in the scene uses this texture, yet its update still brings a new frame.
    const std::vector<std::uint8_t> red(16 * 4, 200);
    texture->Update({0, 0}, {4, 4}, red);
  }));
  EXPECT_TRUE(drawsAfter([&] { renderer.Redraw(); }));
  EXPECT_FALSE(drawsAfter([] {}));
}

TEST(GraphicsDeviceTest, TellsRasterisersOnTheProcessorFromGraphicsCards) {
  // One of the graphics cards' names also contains LLVM, so that word by itself must not count as
  // a sign of drawing on the processor. An empty name gives false.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, processor] : cases) EXPECT_EQ(DrawsOnTheProcessor(name), processor) << name;
}

}  // namespace
}  // namespace tarnbury
