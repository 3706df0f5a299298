/*
 * Lets the widgets' TextLayouter interface run on a TextSystem: Layout translates the request into
 * TextSettings, has the system lay the text out, then turns its glyph quads into placed glyphs
 * with a material and an atlas texture.
 */
#include "engine/widgets/text_system_layouter.h"

namespace tarnbury {

// owned_ is declared before system_, so it is already built when system_ takes its address; keep
// that order.
TextSystemLayouter::TextSystemLayouter(TextSystem* system, AtlasTextures textures)
    : owned_(system ? nullptr : std::make_unique<TextSystem>()),
      system_(system ? system : owned_.get()),
      textures_(std::move(textures)) {}

TextSystemLayouter::~TextSystemLayouter() = default;

std::uint64_t TextSystemLayouter::generation() const {
  // Both atlas counters share one number, the distance atlas's in the high half, so a change in
  // either shows.
  return (std::uint64_t{system_->atlas(GlyphAtlasKind::Distance).generation()} << 32) |
         system_->atlas(GlyphAtlasKind::Color).generation();
}

TextResult TextSystemLayouter::Layout(std::string_view text, const TextRequest& request) {
  TextSettings settings;
  settings.size = request.size;
  settings.box = request.box;
  // Alignments count row by row, three to a row: 5 gives column 2, row 1.
  const int column = static_cast<int>(request.alignment) % 3;
  const int row = static_cast<int>(request.alignment) / 3;
  settings.horizontal = static_cast<HorizontalAlign>(column);
  settings.vertical = static_cast<VerticalAlign>(row);
  settings.wrap = request.wrap;
  settings.overflow = request.bestFit ? TextOverflow::Shrink : TextOverflow::Wrap;
  settings.minSize = request.bestFit ? request.minSize : request.size;
  settings.lineSpacing = request.lineSpacing;
  settings.color = request.color;
  settings.markup = request.richText;
  settings.font = request.font;
  auto shared = std::make_shared<TextLayout>(system_->Layout(text, settings));
  const TextLayout& laid = *shared;

  TextResult result;
  result.size = laid.size;
  result.fontSize = laid.fontSize;
  result.overflow = laid.overflow;
  result.missingGlyphs = laid.missingGlyphs;
  std::shared_ptr<const Texture> atlases[2];
  // Without a texture source the glyphs carry null textures.
  if (textures_) {
    atlases[0] = textures_(GlyphAtlasKind::Distance);
    atlases[1] = textures_(GlyphAtlasKind::Color);
  }
  result.glyphs.reserve(laid.glyphs.size());
  for (const GlyphQuad& glyph : laid.glyphs) {
    const bool picture = glyph.atlas == GlyphAtlasKind::Color;
    // Atlas rows run up from v = 0, while a draw-list quad takes its uv's first row at the top.
    const Rect uv{glyph.uv.x, glyph.uv.y + glyph.uv.height, glyph.uv.width, -glyph.uv.height};
    // A glyph at v 0.25 with height 0.5 leaves with v 0.75 and height -0.5.
    result.glyphs.push_back({glyph.rect, uv, glyph.color,
                             picture ? UiMaterial::Texture : UiMaterial::TextDistance,
                             atlases[picture ? 1 : 0]});
  }
  result.layout = std::move(shared);
  return result;
}

}  // namespace tarnbury
