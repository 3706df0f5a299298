// Rasterises glyphs once into the two atlases: outlines as a distance field, colour emoji as scaled pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/text/glyph_atlas.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace tarnbury {

class FontLibrary;
class GlyphPreparer;

enum class GlyphAtlasKind : std::uint8_t { Distance, Color };

// The distance field reaches this many atlas pixels either side of an outline drawn at kFontDesignSize. A
// sample of 0.5 lies on the outline, 1 this far inside, 0 this far outside.
inline constexpr int kDistanceSpread = 8;
// Colour emoji are stored at this many pixels to the em.
inline constexpr int kEmojiPixelsPerEm = 72;
// How far <b> widens an outline on each side, in ems.
inline constexpr float kBoldWidening = 0.025f;

struct GlyphPicture {
  // Relative to the pen on the baseline, in ems, y up.
  Rect box;
  Rect uv;
  GlyphAtlasKind atlas = GlyphAtlasKind::Distance;
  bool visible = false;
};

// One glyph of one font, plain or bold.
inline std::uint64_t GlyphKey(int font, std::uint32_t glyph, bool bold) {
  return static_cast<std::uint64_t>(font) << 33 | static_cast<std::uint64_t>(bold) << 32 | glyph;
}

// A glyph's distance field as FreeType draws it: the same samples on whichever thread draws it.
struct GlyphField {
  // FreeType could not draw the outline.
  bool failed = false;
  int width = 0, height = 0;
  // The field's left column and top row from the pen on the baseline, in pixels, y up.
  int left = 0, top = 0;
  // `height` rows of `width` samples, bottom row first, as the atlas takes them.
  std::vector<std::uint8_t> rows;

  bool empty() const { return width <= 0 || height <= 0; }
};

// Sets a FreeType library to draw the fields that the cache stores.
void SetUpDistanceFields(FT_LibraryRec_* library);
// The field of `glyph` of a scalable face set to `pixelsPerEm`, widened as <b> widens it; empty for a glyph
// without an outline.
GlyphField DrawGlyphField(FT_FaceRec_* face, std::uint32_t glyph, bool bold, float pixelsPerEm);

class GlyphCache {
 public:
  static constexpr int kDistanceAtlasSize = 2048;
  static constexpr int kColorAtlasSize = 1024;

  explicit GlyphCache(FontLibrary& fonts);

  // Nothing when its atlas is full: Clear that one and ask again.
  std::optional<GlyphPicture> Get(int font, std::uint32_t glyph, bool bold);
  bool Has(int font, std::uint32_t glyph, bool bold) const;
  void Clear(GlyphAtlasKind atlas);
  // Outlines that `preparer` drew ahead are taken from it rather than drawn again; nullptr draws them all.
  void UsePrepared(GlyphPreparer* preparer) { preparer_ = preparer; }

  GlyphAtlas& atlas(GlyphAtlasKind kind) { return kind == GlyphAtlasKind::Color ? color_ : distance_; }
  const GlyphAtlas& atlas(GlyphAtlasKind kind) const {
    return kind == GlyphAtlasKind::Color ? color_ : distance_;
  }

 private:
  std::optional<GlyphPicture> RenderOutline(int font, std::uint32_t glyph, bool bold);
  std::optional<GlyphPicture> RenderPicture(int font, std::uint32_t glyph);

  FontLibrary& fonts_;
  GlyphPreparer* preparer_ = nullptr;
  GlyphAtlas distance_{kDistanceAtlasSize, kDistanceAtlasSize, 1};
  GlyphAtlas color_{kColorAtlasSize, kColorAtlasSize, 4};
  std::unordered_map<std::uint64_t, GlyphPicture> pictures_;
};

}  // namespace tarnbury
