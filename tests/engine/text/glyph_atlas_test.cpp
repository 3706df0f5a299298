#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "text_test_support.h"

namespace tarnbury {
namespace {

TEST(GlyphAtlas, PacksWithoutOverlapUntilFull) {
  GlyphAtlas atlas(64, 64, 1);
  std::vector<PixelRect> placed;
  while (const auto rect = atlas.Allocate(10, 12)) placed.push_back(*rect);
  EXPECT_EQ(placed.size(), 20u);  // 5 x 4 with a clear border around each
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PixelRect& a = placed[i];
    EXPECT_TRUE(a.x >= 1 && a.y >= 1 && a.x + a.width <= 63 && a.y + a.height <= 63);
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const PixelRect& b = placed[j];
      EXPECT_FALSE(a.x < b.x + b.width + 1 && b.x < a.x + a.width + 1 && a.y < b.y + b.height + 1 &&
                   b.y < a.y + a.height + 1);
    }
  }
  EXPECT_FALSE(atlas.Allocate(100, 1));
}

TEST(GlyphAtlas, TracksWhatChangedAndStartsAgain) {
  GlyphAtlas atlas(32, 32, 4);
  // Nothing is held or owed to the renderer until the first picture.
  EXPECT_EQ(atlas.dirty(), std::nullopt);
  EXPECT_TRUE(atlas.pixels().empty());
  const auto a = atlas.Allocate(2, 2);
  const auto b = atlas.Allocate(3, 1);
  ASSERT_TRUE(a && b);
  const std::vector<std::uint8_t> red(16, 0), blue(12, 7);
  // The first picture holds the rows of its shelf, border and all, and they are new to the renderer whole.
  atlas.Write(*a, red);
  EXPECT_EQ(atlas.dirty(), (PixelRect{0, 0, 32, 4}));
  EXPECT_EQ(atlas.pixels().size(), 32u * 4 * 4);
  atlas.ClearDirty();
  atlas.Write(*a, red);
  atlas.Write(*b, blue);
  EXPECT_EQ(atlas.dirty(), (PixelRect{a->x, a->y, b->x + 3 - a->x, 2}));
  EXPECT_EQ(atlas.pixels()[(static_cast<std::size_t>(b->y) * 32 + b->x) * 4], 7);
  atlas.Reset();
  EXPECT_EQ(atlas.generation(), 1u);
  EXPECT_TRUE(atlas.pixels().empty());
  EXPECT_EQ(atlas.dirty(), std::nullopt);
  EXPECT_EQ(atlas.Allocate(2, 2), a);
}

// The pixels grow shelf by shelf: a picture on a new shelf sends that shelf's rows, cleared, with it.
TEST(GlyphAtlas, HoldsOnlyTheRowsOfItsShelves) {
  GlyphAtlas atlas(16, 64, 1);
  const auto low = atlas.Allocate(14, 6);
  const auto high = atlas.Allocate(14, 10);
  ASSERT_TRUE(low && high);
  atlas.Write(*low, std::vector<std::uint8_t>(14 * 6, 9));
  EXPECT_EQ(atlas.rowsHeld(), 8);
  atlas.ClearDirty();
  atlas.Write(*high, std::vector<std::uint8_t>(14 * 10, 5));
  EXPECT_EQ(atlas.rowsHeld(), 20);
  EXPECT_EQ(atlas.dirty(), (PixelRect{0, 8, 16, 12}));
  EXPECT_EQ(atlas.pixels()[static_cast<std::size_t>(high->y) * 16 + high->x], 5);
  EXPECT_EQ(atlas.pixels()[static_cast<std::size_t>(high->y - 1) * 16 + high->x], 0);
  EXPECT_EQ(atlas.pixels()[static_cast<std::size_t>(low->y) * 16 + low->x], 9);
}

TEST(GlyphAtlas, NewGlyphsMarkTheTextAtlasDirty) {
  TextSystem& text = SharedText();
  GlyphAtlas& atlas = text.atlas(GlyphAtlasKind::Distance);
  text.Layout("Q", {.size = 40});
  atlas.ClearDirty();
  text.Layout("Q", {.size = 90});  // another size draws from the same glyph
  EXPECT_EQ(atlas.dirty(), std::nullopt);
  const TextLayout layout = text.Layout("\u20ac", {.size = 40});
  ASSERT_TRUE(atlas.dirty());
  const Rect uv = layout.glyphs.at(0).uv;
  const PixelRect dirty = *atlas.dirty();
  EXPECT_GE(uv.x * atlas.width(), dirty.x - 0.01);
  EXPECT_LE((uv.x + uv.width) * atlas.width(), dirty.x + dirty.width + 0.01);
  // The distance field is high inside the glyph and low at its quad's edge.
  const auto sample = [&](float u, float v) {
    return atlas.pixels()[static_cast<std::size_t>(v * atlas.height()) * atlas.width() +
                          static_cast<std::size_t>(u * atlas.width())];
  };
  EXPECT_LT(sample(uv.x, uv.y), 40);
}

}  // namespace
}  // namespace tarnbury
