#include "engine/text/glyph_preparer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/text/text_layout.h"

namespace tarnbury {
namespace {

constexpr std::chrono::seconds kAll{10};

// The atlas samples under a glyph's quad.
std::vector<std::uint8_t> Samples(TextSystem& text, const GlyphQuad& quad) {
  const GlyphAtlas& atlas = text.atlas(quad.atlas);
  const int x0 = static_cast<int>(quad.uv.x * atlas.width() + 0.5f);
  const int y0 = static_cast<int>(quad.uv.y * atlas.height() + 0.5f);
  const int w = static_cast<int>(quad.uv.width * atlas.width() + 0.5f);
  const int h = static_cast<int>(quad.uv.height * atlas.height() + 0.5f);
  std::vector<std::uint8_t> out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x)
      out.push_back(atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x) * atlas.channels()]);
  }
  return out;
}

void PrepareAll(TextSystem& text, std::vector<std::string> texts) {
  text.Prepare(std::move(texts));
  while (text.PrepareSome(kAll)) {
  }
  text.preparer()->Finish();
}

// Plain and bold outlines, ligatures and a second paragraph: each glyph drawn on the preparing thread must
// land in the atlas exactly as the cache draws it in place, or the first showing of a prepared text would
// look different from every later one.
TEST(GlyphPreparer, PreparedGlyphsMatchThoseDrawnInPlace) {
  const std::string sample = "<b>Profit</b> of 1,250% fifty\nQuick waffles";
  const TextSettings settings{.size = 60, .box = {900, 400}};
  TextSystem inPlace;
  const TextLayout expected = inPlace.Layout(sample, settings);

  TextSystem prepared;
  PrepareAll(prepared, {sample});
  ASSERT_GT(prepared.preparer()->pending(), 0u);
  const TextLayout laid = prepared.Layout(sample, settings);
  // Every glyph came from the preparing thread.
  EXPECT_EQ(prepared.preparer()->pending(), 0u);

  ASSERT_EQ(laid.glyphs.size(), expected.glyphs.size());
  for (std::size_t i = 0; i < laid.glyphs.size(); ++i) {
    const GlyphQuad& a = laid.glyphs[i];
    const GlyphQuad& b = expected.glyphs[i];
    EXPECT_EQ(a.rect, b.rect) << i;
    EXPECT_EQ(a.uv, b.uv) << i;
    EXPECT_EQ(Samples(prepared, a), Samples(inPlace, b)) << i;
  }
}

TEST(GlyphPreparer, AsksOnlyForGlyphsTheCacheLacks) {
  TextSystem text;
  text.Layout("Showroom", {});
  PrepareAll(text, {"Showroom", "Show"});
  EXPECT_EQ(text.preparer()->pending(), 0u);
  PrepareAll(text, {"Salesroom"});
  // Only a, l, e and s are new.
  EXPECT_EQ(text.preparer()->pending(), 4u);
}

// Closing the game while glyphs still wait must neither hang nor leave the thread running.
TEST(GlyphPreparer, StopsWithWorkStillWaiting) {
  std::string many;
  for (char32_t c = U'A'; c <= U'z'; ++c) many += static_cast<char>(c);
  const auto start = std::chrono::steady_clock::now();
  {
    TextSystem text;
    text.Prepare({many, "0123456789"});
    while (text.PrepareSome(kAll)) {
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace tarnbury
