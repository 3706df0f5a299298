/*
 * Turns text requests into glyph quads and keeps the glyph textures in step with the atlases that
 * the text system fills. Layout shapes a text, which may place new glyphs in an atlas; Upload
 * later copies the changed rectangle of that atlas to its texture. Quads share ownership of the
 * textures, so a result can exist before its glyphs are on the device, but an Upload has to come
 * between the layout and the draw. Whether coverage_ is set tells the two modes apart: without it
 * nothing is prepared, uploaded or textured, and only the measurements count.
 */
#include "app/font_text_layouter.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/text_layout.h"

namespace tarnbury {
namespace {

// What each upload spends on shaping texts to prepare: a sliver of a frame.
constexpr std::chrono::microseconds kPrepareSlice{1000};

// The alignment's number is row times three plus column, so the remainder picks the column: 5 is
// row 1, column 2, which is middle right.
HorizontalAlign HorizontalOf(Alignment alignment) {
  switch (static_cast<int>(alignment) % 3) {
    case 0:
      return HorizontalAlign::Left;
    case 1:
      return HorizontalAlign::Center;
    default:
      return HorizontalAlign::Right;
  }
}

VerticalAlign VerticalOf(Alignment alignment) {
  switch (static_cast<int>(alignment) / 3) {
    case 0:
      return VerticalAlign::Top;
    case 1:
      return VerticalAlign::Middle;
    default:
      return VerticalAlign::Bottom;
  }
}

// The atlas's rows as the texture takes them, for the part that changed. A distance field becomes coverage
// here, since the interface draws glyphs as plain coverage.
std::vector<std::uint8_t> Region(const GlyphAtlas& atlas, const PixelRect& rect, bool distance) {
  const int channels = atlas.channels();
  std::vector<std::uint8_t> out(static_cast<std::size_t>(rect.width * rect.height * channels));
  const auto pixels = atlas.pixels();
  for (int row = 0; row < rect.height; ++row) {
    // The source steps by the full atlas width, while the copy is packed. In a one-channel atlas
    // 512 wide, the second row of a region at x 10, y 4 starts at (4 + 1) * 512 + 10 = 2570, and
    // in the copy at rect.width.
    const std::size_t from = static_cast<std::size_t>(((rect.y + row) * atlas.width() + rect.x) * channels);
    const std::size_t to = static_cast<std::size_t>(row * rect.width * channels);
    for (int i = 0; i < rect.width * channels; ++i) {
      std::uint8_t value = pixels[from + static_cast<std::size_t>(i)];
      if (distance) {
        const float d = value / 255.f;
        // A field value of one half stays one half, and the sharpness steepens the ramp around it.
        // With 7, a byte of 140 is 0.549, becomes 0.843 and is stored as 215; values below about
        // 0.43 end at 0 and those above about 0.57 at 255.
        const float coverage = std::clamp((d - 0.5f) * FontTextLayouter::kEdgeSharpness + 0.5f, 0.f, 1.f);
        value = static_cast<std::uint8_t>(coverage * 255 + 0.5f);
      }
      out[to + static_cast<std::size_t>(i)] = value;
    }
  }
  return out;
}

void Sync(GlyphAtlas& atlas, Texture& texture, bool distance) {
  const auto dirty = atlas.dirty();
  if (!dirty || dirty->width <= 0 || dirty->height <= 0) return;
  texture.Update({dirty->x, dirty->y}, {dirty->width, dirty->height}, Region(atlas, *dirty, distance));
  // Cleared only once the rectangle has been read and sent. Left set, the same region would be
  // converted and copied again at the next upload.
  atlas.ClearDirty();
}

}  // namespace

FontTextLayouter::FontTextLayouter(bool textures, HanStyle han) : system_(std::make_unique<TextSystem>(han)) {
  // Both textures stay null here, which later turns Prepare and Upload into no-ops, so a measuring
  // layouter needs no GL context.
  if (!textures) return;
  const GlyphAtlas& distance = system_->atlas(GlyphAtlasKind::Distance);
  // The texture has the atlas's own size, so a dirty rectangle serves as the texture position
  // unchanged.
  coverage_ = std::make_shared<Texture>(distance.width(), distance.height(), TextureFormat::R8);
}

const std::shared_ptr<Texture>& FontTextLayouter::ColorTexture() {
  // Made on the first colour glyph: most languages' texts never draw one.
  if (!color_ && coverage_) {
    const GlyphAtlas& color = system_->atlas(GlyphAtlasKind::Color);
    color_ = std::make_shared<Texture>(color.width(), color.height(), TextureFormat::Rgba8);
  }
  return color_;
}

FontTextLayouter::~FontTextLayouter() = default;

TextResult FontTextLayouter::Layout(std::string_view text, const TextRequest& request) {
  // Best fit may shrink the text from size down to minSize. Otherwise minSize equals size, which
  // leaves no range to shrink in.
  const TextSettings settings{.size = request.size,
                              .box = request.box,
                              .horizontal = HorizontalOf(request.alignment),
                              .vertical = VerticalOf(request.alignment),
                              .wrap = request.wrap,
                              .overflow = request.bestFit ? TextOverflow::Shrink : TextOverflow::Wrap,
                              .minSize = request.bestFit ? request.minSize : request.size,
                              .lineSpacing = request.lineSpacing,
                              .color = request.color,
                              .markup = request.richText,
                              .font = request.font};
  // The layout lives on the heap so that the result can go on sharing it after this call. Moving
  // the pointer at the end does not move the layout itself.
  auto shared = std::make_shared<TextLayout>(system_->Layout(text, settings));
  const TextLayout& laid = *shared;
  TextResult result{.size = laid.size,
                    .fontSize = laid.fontSize,
                    .overflow = laid.overflow,
                    .missingGlyphs = laid.missingGlyphs};
  result.glyphs.reserve(laid.glyphs.size());
  for (const GlyphQuad& quad : laid.glyphs) {
    const bool isColor = quad.atlas == GlyphAtlasKind::Color;
    // The atlas's rows run upwards from v = 0; the draw list reads its uv with the first row at the top.
    const Rect uv{quad.uv.x, quad.uv.y + quad.uv.height, quad.uv.width, -quad.uv.height};
    // Material and texture are chosen together, per glyph, so one text can mix both kinds. The
    // first colour glyph creates its texture here, before Upload has filled it.
    result.glyphs.push_back({.rect = quad.rect,
                             .uv = uv,
                             .color = quad.color,
                             .material = isColor ? UiMaterial::Texture : UiMaterial::TextAlpha,
                             .texture = isColor ? ColorTexture() : coverage_});
  }
  result.layout = std::move(shared);
  return result;
}

void FontTextLayouter::Prepare(std::vector<std::string> texts) {
  if (coverage_) system_->Prepare(std::move(texts));
}

void FontTextLayouter::Upload() {
  if (!coverage_) return;
  // Shaping comes first, so that glyphs it places fall into the dirty rectangles synced below and
  // reach the device in this same upload.
  system_->PrepareSome(kPrepareSlice);
  Sync(system_->atlas(GlyphAtlasKind::Distance), *coverage_, true);
  GlyphAtlas& color = system_->atlas(GlyphAtlasKind::Color);
  // Asking for the colour texture would create it, so that happens only when the colour atlas has
  // something to copy.
  if (color.dirty()) Sync(color, *ColorTexture(), false);
}

}  // namespace tarnbury
