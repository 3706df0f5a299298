/*
 * Checks that an interface drawn through the painter's kept picture looks like one drawn directly,
 * and that unchanged parts are not redrawn. Scene turns a few flags and rectangles into draw
 * lists, and Frame sends those lists both ways over the same background and compares the pixels.
 * The painter carries its picture from one call to the next, so the order of frames within a test
 * matters.
 */
#include "engine/render/ui_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "test_device.h"

namespace tarnbury {
namespace {

using testing::TestDevice;

constexpr int kWidth = 200, kHeight = 160;

// The largest difference of any colour channel between two pictures, in steps of 1/255.
int ChannelsApart(const Bitmap& a, const Bitmap& b) {
  int most = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;  // the frame's alpha holds no picture
    most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  }
  return most;
}

// An interface over a coloured world, drawn straight into one frame and through the kept picture into
// another, frame after frame as it changes.
class UiPictureTest : public ::testing::Test {
 protected:
  UiPictureTest() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        pixels.insert(pixels.end(),
                      {std::uint8_t(x * 32), std::uint8_t(y * 32), 200, std::uint8_t(60 + x * 24)});
    // Alpha climbs from 60 at the left to 60 + 7 * 24 = 228 at the right, so the picture blends
    // with what lies under it.
    picture = Texture::FromPixels(8, 8, pixels);
    std::vector<std::uint8_t> glyph(16 * 16);
    // 37 shares no factor with 256, so the 256 texels take each byte value once: 0, 37, 74 and, at
    // i = 7, 259 % 256 = 3.
    for (std::size_t i = 0; i < glyph.size(); ++i) glyph[i] = std::uint8_t((i * 37) % 256);
    atlas = Texture::FromPixels(16, 16, glyph, TextureFormat::R8);
  }

  // A world of four colours, with a band of each across the others.
  void DrawWorld(const RenderTarget& target) {
    DrawList world;
    world.Quad(UiMaterial::Color, nullptr, {0, 0, kWidth, kHeight}, Color::Hex(0x3C8D2F));
    world.Quad(UiMaterial::Color, nullptr, {0, 0, kWidth / 2.f, kHeight}, Color::Hex(0x2F5D8D));
    world.Quad(UiMaterial::Color, nullptr, {0, 40, kWidth, 30}, Color::Hex(0xD9A441));
    painter.DrawUi(target, world);
  }

  // Draws the frame's lists both ways and compares them; returns the kept picture's stats.
  RenderStats Frame(const std::vector<DrawList>& lists, const std::string& what) {
    // The background is painted anew before each way of drawing, so nothing from the last frame
    // shows through and the blending starts from equal pixels.
    DrawWorld(direct);
    for (const DrawList& list : lists) painter.DrawUi(direct, list);
    DrawWorld(kept);
    const RenderStats stats = painter.DrawInterface(kept, lists);
    const Bitmap a = direct.ReadPixels(), b = kept.ReadPixels();
    // Blending through an intermediate picture can round differently, so a channel may be off by
    // up to 3 steps.
    EXPECT_LE(ChannelsApart(a, b), 3) << what;
    if (ChannelsApart(a, b) > 3) {
      a.SavePng(::testing::TempDir() + "ui_direct.png");
      b.SavePng(::testing::TempDir() + "ui_kept.png");
    }
    return stats;
  }

  GraphicsDevice& device = TestDevice();
  Painter painter;
  RenderTarget direct{kWidth, kHeight}, kept{kWidth, kHeight};
  std::shared_ptr<Texture> picture, atlas;
};

// The interface of one frame, from the changes made so far.
struct Scene {
  Rect moving{20, 20, 30, 24};
  bool added = false, removed = false, swapped = false;
  Rect clip{0, 0, 120, 160};
  Rect mask{100, 90, 60, 40};
  bool cover = false, second = true;

  std::vector<DrawList> Lists(const std::shared_ptr<Texture>& picture,
                              const std::shared_ptr<Texture>& atlas) const {
    DrawList main;
    // Only this list is scaled and shifted; the other keeps its defaults, so the two are drawn
    // with different transforms.
    main.scale = 2;
    main.offset = {1, 0};
    const Color red{0.9f, 0.1f, 0.1f, 0.7f}, white{1, 1, 1, 0.5f};
    main.Quad(UiMaterial::Texture, picture, moving, kWhite);
    if (!removed) main.Quad(UiMaterial::Color, nullptr, {60, 10, 20, 20}, Color{0.2f, 0.2f, 0.9f, 0.8f});
    // Two overlapping quads whose order shows.
    main.Quad(UiMaterial::Color, nullptr, swapped ? Rect{30, 50, 30, 20} : Rect{40, 55, 30, 20}, red);
    main.Quad(UiMaterial::Color, nullptr, swapped ? Rect{40, 55, 30, 20} : Rect{30, 50, 30, 20}, white);
    if (added) main.Quad(UiMaterial::TextAlpha, atlas, {5, 60, 16, 16}, Color{1, 0.9f, 0.2f, 1});
    // The bar itself does not change when the clip narrows from 120 to 30, so the clip must take
    // part in spotting changes.
    main.Quad(UiMaterial::Color, nullptr, {0, 0, 100, 8}, Color{0, 0, 0, 0.4f}, clip);
    const UiVertex corners[] = {{{mask.x, mask.y}, {}, kWhite},
                                {{mask.x + mask.width, mask.y}, {}, kWhite},
                                {{mask.x + mask.width, mask.y + mask.height}, {}, kWhite},
                                {{mask.x, mask.y + mask.height}, {}, kWhite}};
    const std::uint32_t order[] = {0, 1, 2, 0, 2, 3};
    DrawList over;
    // The mask spans x 100 to 160 and the quad 90 to 150, so 100 to 150 shows; moved 25 to the
    // left, the mask leaves 90 to 135.
    over.PushMask(UiMaterial::Color, nullptr, corners, order);
    over.Quad(UiMaterial::TextDistance, atlas, {90, 80, 60, 60}, Color{0.1f, 1, 0.6f, 0.9f});
    over.PopMask();
    over.Quad(UiMaterial::Color, nullptr, {150, 20, 30, 30}, Color{1, 0.5f, 0, 0.6f});
    if (cover)
      over.Quad(UiMaterial::Color, nullptr, {0, 0, kWidth, kHeight}, Color{0.05f, 0.07f, 0.12f, 0.6f});
    // The cover belongs to the second list, and being translucent it lets changes beneath it show;
    // dropping that list drops the cover too.
    std::vector<DrawList> lists{main};
    if (second) lists.push_back(over);
    return lists;
  }
};

TEST_F(UiPictureTest, DrawsWhatDrawingEveryListStraightDrawsThroughEveryChange) {
  Scene scene;
  // Changes add up: each entry alters the scene left by the ones before it, so reordering them
  // alters what is tested.
  const std::vector<std::pair<std::string, std::function<void()>>> changes{
      {"the first frame", [] {}},
      {"nothing changed", [] {}},
      {"a quad moved", [&] { scene.moving.x += 7; }},
      {"a quad added", [&] { scene.added = true; }},
      {"a quad removed", [&] { scene.removed = true; }},
      {"two quads reordered", [&] { scene.swapped = true; }},
      {"a texture updated in place",
       [&] {
         // The lists come out as they were in the last frame and the texture object is the same,
         // so its contents are the one thing that differs.
         const std::vector<std::uint8_t> red(4 * 4 * 4, 255);
         picture->Update({2, 2}, {4, 4}, red);
       }},
      {"a clip narrowed", [&] { scene.clip.width = 30; }},
      {"a mask moved", [&] { scene.mask.x -= 25; }},
      {"a list grown to cover the screen", [&] { scene.cover = true; }},
      {"a quad moved under the cover", [&] { scene.moving.y += 11; }},
      {"a list emptied", [&] { scene.second = false; }},
      {"the list back", [&] { scene.second = true; }},
  };
  for (const auto& [what, change] : changes) {
    change();
    Frame(scene.Lists(picture, atlas), what);
  }
}

TEST_F(UiPictureTest, AFrameThatChangedInOneSmallPlaceRedrawsLittle) {
  Scene scene;
  scene.cover = true;
  EXPECT_EQ(Frame(scene.Lists(picture, atlas), "the first frame").uiPixelsRedrawn, kWidth * kHeight);
  EXPECT_EQ(Frame(scene.Lists(picture, atlas), "the same frame").uiPixelsRedrawn, 0);
  // A 16x16 pixel glyph appears, under the full-screen cover.
  scene.added = true;
  const long redrawn = Frame(scene.Lists(picture, atlas), "a glyph added").uiPixelsRedrawn;
  EXPECT_GT(redrawn, 0);
  // The bound of 4096 pixels is far below the 200 * 160 = 32000 of a full redraw.
  EXPECT_LE(redrawn, 64 * 64);
  // A size change draws it whole again.
  RenderTarget wider(kWidth + 8, kHeight);
  EXPECT_EQ(painter.DrawInterface(wider, scene.Lists(picture, atlas)).uiPixelsRedrawn,
            (kWidth + 8) * kHeight);
  // Nothing changed since the last call, yet passing true forces a full redraw.
  EXPECT_EQ(painter.DrawInterface(wider, scene.Lists(picture, atlas), true).uiPixelsRedrawn,
            (kWidth + 8) * kHeight);
}

// A camera's picture shown in the interface changes under the same texture whenever it is drawn into.
TEST_F(UiPictureTest, ATargetDrawnIntoAgainIsDrawnAgain) {
  RenderTarget eye(16, 16);
  DrawList list;
  list.Quad(UiMaterial::Texture, eye.texture(), {10, 10, 16, 16}, kWhite);
  const std::vector<DrawList> lists{list};
  painter.DrawInterface(kept, lists);
  EXPECT_EQ(painter.DrawInterface(kept, lists).uiPixelsRedrawn, 0);
  // The list still names the same texture, so the redraw below has to come from the drawing into
  // the target.
  painter.DrawView(eye, {.clearColor = Color::Hex(0xFF00FF), .shadows = false}, {}, Lighting{});
  EXPECT_GT(painter.DrawInterface(kept, lists).uiPixelsRedrawn, 0);
}

}  // namespace
}  // namespace tarnbury
