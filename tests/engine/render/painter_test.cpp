/*
 * Draws small scenes and interface lists through a Painter into offscreen targets, then checks the
 * pixels read back and the counts the painter reports. A world test wraps meshes in DrawItems with
 * a material, a matrix and world bounds, hands them to DrawView with a camera and Lighting, and
 * may sample the picture at pixels worked out from the camera. The interface test fills a DrawList
 * and passes it to DrawUi over a cleared target. Two more tests cover picture files and the
 * device's own frame and window. The one that resizes the device puts it back at the end.
 */
#include "engine/render/painter.h"

#include <gtest/gtest.h>

#include "engine/render/frustum.h"
#include "engine/render/gl.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/projection.h"
#include "engine/render/shader.h"
#include "test_device.h"

namespace tarnbury {
namespace {

using testing::Luma;
using testing::TestDevice;

constexpr Color kSky = Color::Hex(0x9FD8F0);
constexpr int kSize = 256;

// The device is declared first, so TestDevice has run before the painter is built.
class PainterTest : public ::testing::Test {
 protected:
  GraphicsDevice& device = TestDevice();
  Painter painter;
};

// A box on a patch of grass, seen by the lot's camera: the picture of the world in miniature.
TEST_F(PainterTest, BoxOnGrassShowsSunShadeAndShadow) {
  MeshBuilder ground;
  ground.SetColor(Color::Hex(0x8FD16A)).Box({0, -0.25f, 0}, {9, 0.5f, 9}, 0.15f);
  MeshBuilder box;
  box.SetColor(Color::Hex(0xF2994A)).Box({0, 1, 0}, {2, 2, 2}, 0.12f);
  const Mesh groundMesh = ground.Build(), boxMesh = box.Build();
  const auto material = Material::Lit();
  // DrawItem holds plain pointers to the mesh and the material, so groundMesh, boxMesh and
  // material have to stay alive until DrawView returns. The bounds are in world space; they equal
  // the mesh's own here because the matrix is the identity.
  const DrawItem items[] = {{&groundMesh, material.get(), nullptr, Mat4(1), groundMesh.bounds(), true},
                            {&boxMesh, material.get(), nullptr, Mat4(1), boxMesh.bounds(), true}};

  const Projection projection{.orthographic = true, .size = 5.5f, .near = 1, .far = 100};
  ViewSetup view{.view = ViewMatrix(LotCameraPosition({0, 0, 0}, 40), LotCameraRotation()),
                 .projection = projection.Matrix(1),
                 .clearColor = kSky};
  RenderTarget target(kSize, kSize, 4);
  const RenderStats stats = painter.DrawView(target, view, items, Lighting{});
  target.Resolve();
  const Bitmap image = target.ReadPixels();
  ASSERT_TRUE(image.SavePng(::testing::TempDir() + "box_on_grass.png"));

  EXPECT_EQ(stats.drawCalls, 2);
  // A bevelled box is 44 triangles: 12 on its six faces, 24 along its twelve edges and 8 at its
  // corners. Two of them make 88.
  EXPECT_EQ(stats.triangles, 88);
  EXPECT_EQ(stats.shadowDrawCalls, 2);

  const Rect viewport{0, 0, kSize, kSize};
  auto at = [&](Vec3 world) {
    const Vec3 pixel = WorldToScreen(view.view, view.projection, viewport, world);
    return image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  };
  // The sun falls along (0.45, -0.8, 0.35). The face turned to -z meets it, since its normal
  // against that direction gives 0.35, while the face turned to +x gives -0.45 and is in shade.
  const Color lit = at({0, 1, -1}), shaded = at({1, 1, 0});
  // Stepping back towards the sun 1.5 lengths from (1.6, 0, 0.9) gives (0.925, 1.2, 0.375), inside
  // the box, so that point is in its shadow. From (-2.5, 0, -2.5) the same walk leads away from
  // the box.
  const Color shadow = at({1.6f, 0, 0.9f}), open = at({-2.5f, 0, -2.5f});
  EXPECT_GT(Luma(lit), Luma(shaded) + 0.08f);
  EXPECT_LT(Luma(shadow), Luma(open) - 0.1f);
  // The sky fill is cool: shade leans blue against the sunlit side.
  EXPECT_GT(shaded.b / shaded.r, lit.b / lit.r);
  for (Vec2i corner : {Vec2i{0, 0}, Vec2i{kSize - 1, 0}, Vec2i{0, kSize - 1}, Vec2i{kSize - 1, kSize - 1}}) {
    const Color c = image.At(corner.x, corner.y);
    EXPECT_NEAR(c.r, kSky.r, 1 / 255.f);
    EXPECT_NEAR(c.b, kSky.b, 1 / 255.f);
  }
  // Multisampling leaves blended pixels along the box's outline, not just the two colours.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 40u);
}

// The rarer programs are linked when first drawn with, and then kept.
TEST(PainterPrograms, AreMadeWhenFirstDrawnWith) {
  TestDevice();
  const std::uint64_t before = ShaderProgram::linked();
  Painter painter;
  // linked() counts on from whatever was linked earlier in the process, so the test works with
  // differences: ahead is what the constructor links up front, and the first unlit draw must add
  // exactly one to that.
  const std::uint64_t ahead = ShaderProgram::linked() - before;
  MeshBuilder quad;
  quad.SetColor(Color::Hex(0xF2994A)).Box({0, 0, 0}, {4, 4, 0.1f}, 0);
  const Mesh mesh = quad.Build();
  const auto unlit = Material::Unlit();
  const DrawItem items[] = {{&mesh, unlit.get(), nullptr, Mat4(1), mesh.bounds(), false}};
  const Projection projection{.orthographic = true, .size = 3, .near = 0.1f, .far = 20};
  const ViewSetup view{.view = ViewMatrix({0, 0, -5}, Quat(1, 0, 0, 0)),
                       .projection = projection.Matrix(1),
                       .clearColor = kSky,
                       .shadows = false};
  RenderTarget target(32, 32);
  painter.DrawView(target, view, items, Lighting{});
  EXPECT_EQ(ShaderProgram::linked() - before, ahead + 1);
  const Color middle = target.ReadPixels().At(16, 16);
  EXPECT_NEAR(middle.r, Color::Hex(0xF2994A).r, 2 / 255.f);
  EXPECT_NEAR(middle.g, Color::Hex(0xF2994A).g, 2 / 255.f);
  painter.DrawView(target, view, items, Lighting{});
  EXPECT_EQ(ShaderProgram::linked() - before, ahead + 1);
}

// The shadow map covers only what the view shows; a caster outside the view still shades the ground in it.
TEST_F(PainterTest, ACasterOutOfViewStillShadowsTheGroundInView) {
  MeshBuilder ground;
  ground.SetColor(Color::Hex(0x8FD16A)).Box({0, -0.25f, 0}, {60, 0.5f, 60}, 0);
  MeshBuilder post;
  // The sun falls along (0.45, -0.8, 0.35): half way up the post its shadow crosses the middle of the view.
  const Vec3 base{-6.75f, 0, -5.25f};
  // The post runs from y 0 to 24. From 12 up, 15 lengths of the sun's direction add (6.75, -12,
  // 5.25) to (-6.75, 12, -5.25) and land on the origin, the middle of the view.
  post.SetColor(Color::Hex(0xF2994A)).Box(base + Vec3{0, 12, 0}, {1, 24, 1}, 0);
  const Mesh groundMesh = ground.Build(), postMesh = post.Build();
  const auto material = Material::Lit();
  const DrawItem items[] = {{&groundMesh, material.get(), nullptr, Mat4(1), groundMesh.bounds(), true},
                            {&postMesh, material.get(), nullptr, Mat4(1), postMesh.bounds(), true}};
  const Projection projection{.orthographic = true, .size = 3, .near = 1, .far = 100};
  ViewSetup view{.view = ViewMatrix(LotCameraPosition({0, 0, 0}, 40), LotCameraRotation()),
                 .projection = projection.Matrix(1),
                 .clearColor = kSky};
  ASSERT_FALSE(Frustum(view.projection * view.view).Intersects(postMesh.bounds()));
  RenderTarget target(kSize, kSize, 1);
  const RenderStats stats = painter.DrawView(target, view, items, Lighting{});
  target.Resolve();
  const Bitmap image = target.ReadPixels();
  // The view draws the ground alone, yet both items go into the shadow map: the post is not
  // dropped there for being outside the camera's frustum.
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(stats.shadowDrawCalls, 2);
  const Rect viewport{0, 0, kSize, kSize};
  auto at = [&](Vec3 world) {
    const Vec3 pixel = WorldToScreen(view.view, view.projection, viewport, world);
    return image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  };
  // The shadow's line runs from the post's foot through the middle, towards +x and +z.
  const Vec3 onShadow{0, 0, 0}, offShadow{-0.92f, 0, 1.18f};
  // offShadow lies about 1.5 units square to the shadow's line. A post one unit on a side throws a
  // shadow about 0.7 wide to each side of that line, so the point is in the sun.
  EXPECT_LT(Luma(at(onShadow)), Luma(at(offShadow)) - 0.1f);
}

TEST_F(PainterTest, CulledItemsCostNothing) {
  MeshBuilder box;
  box.Box({0, 0, 0}, {1, 1, 1});
  const Mesh mesh = box.Build();
  const auto material = Material::Unlit(kWhite);
  const Mat4 far = Compose({500, 0, 0}, kNoRotation, Vec3(1));
  const DrawItem items[] = {{&mesh, material.get(), nullptr, Mat4(1), mesh.bounds(), false},
                            {&mesh, material.get(), nullptr, far, {{500, 0, 0}, {1, 1, 1}}, false}};
  ViewSetup view{.view = ViewMatrix({0, 0, -10}, kNoRotation),
                 .projection = Projection{.size = 3}.Matrix(1),
                 .shadows = false};
  RenderTarget target(32, 32);
  const RenderStats stats = painter.DrawView(target, view, items, Lighting{});
  EXPECT_EQ(stats.drawCalls, 1);
  EXPECT_EQ(stats.triangles, 12);
  EXPECT_EQ(stats.shadowDrawCalls, 0);
}

TEST_F(PainterTest, OverridesAndBlendingChangeOneDraw) {
  MeshBuilder quad;
  quad.Quad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, -kForward);
  const Mesh mesh = quad.Build();
  const auto red = Material::Unlit(Color::Hex(0xFF0000));
  MaterialProperties blue;
  blue.SetColor(property::kColor, Color::Hex(0x0000FF));
  auto glass = Material::Unlit(Color::Hex(0xFFFFFF, 0.5f));
  glass->blend = Blend::Alpha;
  const Mat4 left = Compose({-1, 0, 0}, kNoRotation, Vec3(1)),
             right = Compose({1, 0, 0}, kNoRotation, Vec3(1));
  const DrawItem items[] = {{&mesh, red.get(), nullptr, left, TransformBounds(mesh.bounds(), left), false},
                            {&mesh, red.get(), &blue, right, TransformBounds(mesh.bounds(), right), false},
                            {&mesh,
                             glass.get(),
                             nullptr,
                             Compose({1, 0, -1}, kNoRotation, Vec3(0.5f)),
                             {{1, 0, -1}, {1, 1, 0}},
                             false}};
  ViewSetup view{.view = ViewMatrix({0, 0, -10}, kNoRotation),
                 .projection = Projection{.size = 2}.Matrix(2),
                 .clearColor = kBlack,
                 .shadows = false};
  RenderTarget target(64, 32);
  painter.DrawView(target, view, items, Lighting{});
  const Bitmap image = target.ReadPixels();
  // A view four units high on 32 pixels gives 8 pixels to a unit, with x 0 at column 32. The red
  // quad covers columns 16 to 32, the blue 32 to 48 and the glass 36 to 44, rows 12 to 20; (46,
  // 10) is therefore blue that the glass does not reach.
  EXPECT_EQ(image.At(20, 16), Color::Hex(0xFF0000));
  EXPECT_EQ(image.At(46, 10), Color::Hex(0x0000FF));
  EXPECT_EQ(image.At(4, 16), kBlack);
  // Half-clear white over blue, in front of it.
  const Color mixed = image.At(40, 16);
  EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.b, 1.f, 0.01f);
}

TEST_F(PainterTest, DrawListClipsMasksAndReadsCoverage) {
  RenderTarget target(64, 64);
  ViewSetup clear{.clearColor = kBlack, .shadows = false};
  painter.DrawView(target, clear, {}, Lighting{});

  const std::uint8_t half[] = {128};
  const auto coverage = Texture::FromPixels(1, 1, half, TextureFormat::R8);
  DrawList list;
  list.scale = 2;  // list units are two pixels
  list.Quad(UiMaterial::Color, nullptr, {0, 0, 32, 32}, Color::Hex(0x404040), Rect{0, 0, 16, 32});
  const UiVertex maskCorners[] = {
      {{20, 20}, {}, kWhite}, {{28, 20}, {}, kWhite}, {{28, 28}, {}, kWhite}, {{20, 28}, {}, kWhite}};
  const std::uint32_t maskOrder[] = {0, 1, 2, 0, 2, 3};
  list.PushMask(UiMaterial::Color, nullptr, maskCorners, maskOrder);
  // The red square covers units 16 to 32 and the mask 20 to 28, so pixel (36, 36), unit 18, is on
  // the square but not in the mask, and (48, 48), unit 24, is in both.
  list.Quad(UiMaterial::Color, nullptr, {16, 16, 16, 16}, Color::Hex(0xFF0000));
  list.PopMask();
  // This strip lies outside the mask, at units 0 to 8 across and 28 to 32 down, so it would be cut
  // away if the mask were still in force after PopMask.
  list.Quad(UiMaterial::TextAlpha, coverage, {0, 28, 8, 4}, kWhite);
  const RenderStats stats = painter.DrawUi(target, list);
  const Bitmap image = target.ReadPixels();

  EXPECT_EQ(stats.uiDrawCalls, 5);
  EXPECT_EQ(image.At(10, 10), Color::Hex(0x404040));  // inside the clip
  EXPECT_EQ(image.At(40, 10), kBlack);                // clipped away
  EXPECT_EQ(image.At(48, 48), Color::Hex(0xFF0000));  // inside the mask
  EXPECT_EQ(image.At(36, 36), kBlack);                // drawn, but outside the mask
  // White at the atlas's half coverage over the grey, after the pop.
  EXPECT_NEAR(image.At(4, 60).r, Lerp(0x40 / 255.f, 1.f, 128 / 255.f), 0.01f);
}

TEST(Bitmap, SvgIsDrawnAtTheSizeAskedForAndPngRoundTrips) {
  TestDevice();
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#4CC15A"/></svg>)";
  for (int size : {16, 200}) {
    const std::optional<Bitmap> image = Bitmap::FromSvg(svg, size, size);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, size);
    EXPECT_EQ(image->At(size / 2, size / 2), Color::Hex(0x4CC15A));
    EXPECT_EQ(image->At(0, 0).a, 0);
  }
  EXPECT_FALSE(Bitmap::FromSvg("not a picture", 16, 16));

  // A square picture asked to fill a wide box keeps its shape.
  const auto texture = Texture::FromSvg(svg, 48, 32);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->size(), (Vec2i{32, 32}));

  Bitmap picture(3, 2);
  // The 24 bytes run from 0 to 230 and fall on alpha too, as 30, 70 and so on, so the file must
  // keep the colours of partly clear pixels exactly as they were.
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<std::uint8_t>(i * 10);
  const std::string file = ::testing::TempDir() + "round_trip.png";
  ASSERT_TRUE(picture.SavePng(file));
  const std::optional<Bitmap> loaded = Bitmap::Load(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rgba, picture.rgba);
  EXPECT_FALSE(picture.SavePng("/nonexistent-folder/x.png"));
}

TEST(GraphicsDevice, FrameReadsBackAsAPngAndShowsInTheGameArea) {
  GraphicsDevice& device = TestDevice();
  device.Resize({96, 64});
  device.BeginFrame();
  glClearColor(0.2f, 0.4f, 0.6f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  device.EndFrame();
  const Bitmap frame = device.ReadPixels();
  EXPECT_EQ(frame.width, 96);
  EXPECT_EQ(frame.height, 64);
  EXPECT_NEAR(frame.At(95, 63).g, 0.4f, 0.01f);

  const std::string file = ::testing::TempDir() + "frame.png";
  ASSERT_TRUE(device.SavePng(file));
  const std::optional<Bitmap> loaded = Bitmap::Load(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rgba, frame.rgba);

  // Shown in a window wider than the game: the picture in its column, bars beside it.
  device.ShowIn({256, 256}, {64, 0, 128, 256});
  EXPECT_EQ(device.size(), (Vec2i{128, 256}));
  device.BeginFrame();
  // The clear colour set above still stands in the context, so the game area fills with blue 0.6,
  // which is 153 of 255.
  glClear(GL_COLOR_BUFFER_BIT);
  device.EndFrame();
  std::uint8_t inside[4], bar[4];
  // Framebuffer 0 is the window's own. The game's column runs from x 64 to 192, so x 128 is in the
  // picture and x 10 in the left bar.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(128, 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
  glReadPixels(10, 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
  EXPECT_NEAR(inside[2], 153, 1);
  EXPECT_EQ(bar[2], 0);
  device.Hide();

  // Other tests count on the device being 256 by 256, so this one puts the size back.
  device.Resize({256, 256});
}

}  // namespace
}  // namespace tarnbury
