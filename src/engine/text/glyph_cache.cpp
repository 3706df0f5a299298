/*
 * Draws each glyph on first request and remembers where its picture lies in one of two atlases.
 * Get looks up the key of font, glyph and weight; on a miss, outline fonts go through
 * RenderOutline as distance fields and colour fonts through RenderPicture as RGBA. An empty
 * optional means that the atlas is full and is not remembered, so the same request can succeed
 * after Clear. A picture that is not visible means there is nothing to draw, and that answer is
 * remembered.
 */
#include "engine/text/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_preparer.h"

namespace tarnbury {
namespace {

// Covers the picture without its clear border: x 256 and width 32 in an atlas 1024 wide become
// 0.25 and 0.03125.
Rect UvOf(const PixelRect& r, const GlyphAtlas& atlas) {
  const float w = static_cast<float>(atlas.width());
  const float h = static_cast<float>(atlas.height());
  return {r.x / w, r.y / h, r.width / w, r.height / h};
}

}  // namespace

// The spread is a property of the modules inside one FreeType library, so each library that draws
// these fields needs this call. Both modules are set: "sdf" works from outlines, "bsdf" from
// bitmaps.
void SetUpDistanceFields(FT_LibraryRec_* library) {
  const FT_Int spread = kDistanceSpread;
  FT_Property_Set(library, "sdf", "spread", &spread);
  FT_Property_Set(library, "bsdf", "spread", &spread);
}

// Returns a copy of the pixels, because the face's glyph slot is overwritten by its next load. A
// glyph without an outline, such as a space, gives an empty field that does not count as failed;
// only a rendering error sets that flag.
GlyphField DrawGlyphField(FT_FaceRec_* face, std::uint32_t glyph, bool bold, float pixelsPerEm) {
  GlyphField field;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) {
    return field;
  }
  if (bold) {
    // Outline coordinates are 64ths of a pixel: a widening of 0.01 em at 48 pixels to the em would
    // give 2 * 0.01 * 48 * 64, rounded to 61. Emboldening grows the outline up and to the right,
    // so moving it down by half the strength centres the growth vertically.
    const auto strength = static_cast<FT_Pos>(std::lround(2 * kBoldWidening * pixelsPerEm * 64));
    FT_Outline_EmboldenXY(&face->glyph->outline, strength, strength);
    FT_Outline_Translate(&face->glyph->outline, 0, -strength / 2);
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) {
    field.failed = true;
    return field;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);
  if (w == 0 || h == 0) return field;
  field.width = w;
  field.height = h;
  field.left = face->glyph->bitmap_left;
  field.top = face->glyph->bitmap_top;
  field.rows.resize(static_cast<std::size_t>(w) * h);
  for (int row = 0; row < h; ++row) {
    // FreeType's top row comes first and the atlas wants the bottom one, so with three rows, row 0
    // takes source row 2. Rows are stepped by pitch, which may exceed the width.
    const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(h - 1 - row) * bitmap.pitch;
    std::copy(source, source + w, &field.rows[static_cast<std::size_t>(row) * w]);
  }
  return field;
}

GlyphCache::GlyphCache(FontLibrary& fonts) : fonts_(fonts) { SetUpDistanceFields(fonts_.freetype()); }

// Pixels and entries go together: an entry left behind would point at space that another glyph may
// take. Copies of pictures held elsewhere go stale too, which the atlas generation shows.
void GlyphCache::Clear(GlyphAtlasKind kind) {
  atlas(kind).Reset();
  std::erase_if(pictures_, [&](const auto& entry) { return entry.second.atlas == kind; });
}

bool GlyphCache::Has(int font, std::uint32_t glyph, bool bold) const {
  // Has to mirror Get, which files a colour glyph under the plain key whatever weight was asked
  // for.
  if (fonts_.font(font).color) bold = false;
  return pictures_.contains(GlyphKey(font, glyph, bold));
}

std::optional<GlyphPicture> GlyphCache::Get(int font, std::uint32_t glyph, bool bold) {
  const Font& f = fonts_.font(font);
  if (f.color) bold = false;
  const std::uint64_t key = GlyphKey(font, glyph, bold);
  if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  auto picture = f.color ? RenderPicture(font, glyph) : RenderOutline(font, glyph, bold);
  if (picture) pictures_.emplace(key, *picture);
  return picture;
}

std::optional<GlyphPicture> GlyphCache::RenderOutline(int font, std::uint32_t glyph, bool bold) {
  const Font& f = fonts_.font(font);
  // A field already prepared by preparer_ replaces the drawing; otherwise the glyph is drawn here
  // and now.
  std::optional<GlyphField> prepared = preparer_ ? preparer_->Take(font, glyph, bold) : std::nullopt;
  const GlyphField field =
      prepared ? std::move(*prepared) : DrawGlyphField(f.face, glyph, bold, f.pixelsPerEm);
  if (field.failed) LogWarning("Glyph {} of {} could not be drawn", glyph, f.family);
  if (field.empty()) return GlyphPicture{};
  const auto rect = distance_.Allocate(field.width, field.height);
  if (!rect) return std::nullopt;
  distance_.Write(*rect, field.rows);
  const float w = static_cast<float>(field.width);
  const float h = static_cast<float>(field.height);
  const float left = static_cast<float>(field.left);
  const float top = static_cast<float>(field.top);
  // The box is in ems from the baseline, with y at its lower edge: at 48 pixels to the em, a top
  // of 36 and a height of 48 give y -0.25 and height 1.
  return GlyphPicture{
      .box = {left / f.pixelsPerEm, (top - h) / f.pixelsPerEm, w / f.pixelsPerEm, h / f.pixelsPerEm},
      .uv = UvOf(*rect, distance_),
      .atlas = GlyphAtlasKind::Distance,
      .visible = true};
}

std::optional<GlyphPicture> GlyphCache::RenderPicture(int font, std::uint32_t glyph) {
  FT_Face face = fonts_.font(font).face;
  const float pixelsPerEm = fonts_.font(font).pixelsPerEm;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0 ||
      face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
    return GlyphPicture{};
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int sw = static_cast<int>(bitmap.width);
  const int sh = static_cast<int>(bitmap.rows);
  if (sw == 0 || sh == 0) return GlyphPicture{};
  // Pictures are only ever shrunk. At a scale of 0.5, one of 136 by 128 pixels is stored as 68 by
  // 64; sizes round up and stay at least 1.
  const float scale = std::min(1.f, kEmojiPixelsPerEm / pixelsPerEm);
  const int w = std::max(1, static_cast<int>(std::ceil(sw * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(sh * scale)));
  const auto rect = color_.Allocate(w, h);
  if (!rect) return std::nullopt;

  // Each target pixel averages the source pixels under it, in premultiplied form as FreeType gives them, and
  // is stored with straight alpha.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const int sy0 = static_cast<int>(y / scale);
    // At least one source row is read, and none past the last. Ranges may overlap: at a scale of
    // 0.75, target row 0 averages source rows 0 and 1, and target row 1 averages rows 1 and 2.
    const int sy1 = std::clamp(static_cast<int>(std::ceil((y + 1) / scale)), sy0 + 1, sh);
    for (int x = 0; x < w; ++x) {
      const int sx0 = static_cast<int>(x / scale);
      const int sx1 = std::clamp(static_cast<int>(std::ceil((x + 1) / scale)), sx0 + 1, sw);
      float sum[4] = {0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy) {
        const std::uint8_t* p = bitmap.buffer + static_cast<std::ptrdiff_t>(sy) * bitmap.pitch + sx0 * 4;
        for (int sx = sx0; sx < sx1; ++sx, p += 4) {
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      }
      const float n = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
      const float alpha = sum[3] / n;
      // Target rows are written bottom first, as the atlas expects.
      std::uint8_t* out = &rows[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
      // Divides the averaged colour by the averaged alpha: a sum of 200 over 4 pixels is 50, and
      // with alpha 100 that gives 127.5, stored as 128. Zero alpha gives 0 instead of a division
      // by zero.
      const auto straight = [&](float premultiplied) {
        return static_cast<std::uint8_t>(
            alpha > 0 ? std::clamp(std::lround(premultiplied / n * 255 / alpha), 0L, 255L) : 0);
      };
      // FreeType's order is blue, green, red, alpha, so red and blue change places.
      out[0] = straight(sum[2]);
      out[1] = straight(sum[1]);
      out[2] = straight(sum[0]);
      out[3] = static_cast<std::uint8_t>(std::lround(alpha));
    }
  }
  color_.Write(*rect, rows);
  const float left = static_cast<float>(face->glyph->bitmap_left);
  const float top = static_cast<float>(face->glyph->bitmap_top);
  // The box uses the source size, not the shrunken one, so shrinking costs detail but leaves the
  // drawn size alone.
  return GlyphPicture{
      .box = {left / pixelsPerEm, (top - sh) / pixelsPerEm, sw / pixelsPerEm, sh / pixelsPerEm},
      .uv = UvOf(*rect, color_),
      .atlas = GlyphAtlasKind::Color,
      .visible = true};
}

}  // namespace tarnbury
