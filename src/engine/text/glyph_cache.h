// Rasterises glyphs once into the two atlases: outlines as a distance field, colour emoji as scaled pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/base/math.h"
#include "engine/text/glyph_atlas.h"

namespace tarnbury {

class FontLibrary;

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

class GlyphCache {
 public:
  static constexpr int kDistanceAtlasSize = 2048;
  static constexpr int kColorAtlasSize = 1024;

  explicit GlyphCache(FontLibrary& fonts);

  // Nothing when its atlas is full: Clear that one and ask again.
  std::optional<GlyphPicture> Get(int font, std::uint32_t glyph, bool bold);
  void Clear(GlyphAtlasKind atlas);

  GlyphAtlas& atlas(GlyphAtlasKind kind) { return kind == GlyphAtlasKind::Color ? color_ : distance_; }
  const GlyphAtlas& atlas(GlyphAtlasKind kind) const {
    return kind == GlyphAtlasKind::Color ? color_ : distance_;
  }

 private:
  std::optional<GlyphPicture> RenderOutline(int font, std::uint32_t glyph, bool bold);
  std::optional<GlyphPicture> RenderPicture(int font, std::uint32_t glyph);

  FontLibrary& fonts_;
  GlyphAtlas distance_{kDistanceAtlasSize, kDistanceAtlasSize, 1};
  GlyphAtlas color_{kColorAtlasSize, kColorAtlasSize, 4};
  std::unordered_map<std::uint64_t, GlyphPicture> pictures_;
};

}  // namespace tarnbury
