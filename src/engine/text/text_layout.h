// Lays a text out in a rectangle: lines broken at word boundaries, sizes shrunk to fit, glyph quads with
// their atlas coordinates and colours, and where each character ended up.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/text/font_face.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/rich_text.h"
#include "engine/text/shaper.h"

namespace tarnbury {

class FontLibrary;
class GlyphPreparer;

// Nothing smaller reads on a phone held at arm's length, at the canvas's reference size of 1080 x 1920.
inline constexpr float kSmallestTextSize = 28;

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };
// What a text does that does not fit its rectangle at its size.
enum class TextOverflow : std::uint8_t {
  Wrap,      // it wraps (when wrapping is on) and runs past the rectangle, and says so
  Shrink,    // it takes the largest size down to `minSize` that fits, and is cut there if even that fails
  Truncate,  // it keeps its size and ends in an ellipsis at the last line that fits
};

struct TextSettings {
  // Pixels to the em, in layout units.
  float size = 40;
  // Width and height of the rectangle; 0 leaves that side unbounded.
  Vec2 box{0, 0};
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Shrink;
  float minSize = kSmallestTextSize;
  // A multiple of the font's own line distance.
  float lineSpacing = 1;
  Color color = kWhite;
  // Whether colour, bold and size tags are read or shown as they are.
  bool markup = true;
  // Put first in the chain of fonts, and the source of the line metrics; empty for the game's own chain.
  FontFace font;
};

// Positions are in the rectangle's space: origin at its lower-left corner, y up.
struct GlyphQuad {
  Rect rect;
  // The quad's lower-left corner maps to the uv rectangle's lower-left corner.
  Rect uv;
  Color color;
  GlyphAtlasKind atlas = GlyphAtlasKind::Distance;
  // The character of the plain text that begins the glyph's cluster; for an ellipsis, the first one it hides.
  int charIndex = 0;
  // For the distance atlas: how far in layout units the field reaches either side of the outline, which
  // is what an outline's width and the edge's softness are measured against.
  float distanceRange = 0;
};

struct TextLine {
  // The characters of the plain text shown on the line, trailing blanks left out.
  int first = 0, end = 0;
  float baseline = 0, left = 0, width = 0;
  float ascent = 0, descent = 0;
  TextDirection direction = TextDirection::LeftToRight;
  bool ellipsis = false;
};

struct CharPlace {
  // The character's advance box, from descent to ascent. Blanks that end a line have no width.
  Rect rect;
  // -1 for characters that were cut off, and for line breaks.
  int line = -1;
  // The first quad of the character's cluster, or -1 when it draws nothing.
  int glyph = -1;
};

struct TextLayout {
  // The text without its markup, and for each of its characters the one of the source it came from.
  std::u32string text;
  std::vector<int> sourceIndex;

  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  std::vector<CharPlace> chars;
  // The size that the lines take.
  Vec2 size{0, 0};
  // The label's size after shrinking; sized tags scale with it.
  float fontSize = 0;
  // The text does not fit its rectangle: it was cut, or it runs past.
  bool overflow = false;
  bool truncated = false;
  // Characters shown that no font has a glyph for.
  int missingGlyphs = 0;
  // The atlas generations that the uv coordinates belong to.
  std::uint32_t distanceGeneration = 0, colorGeneration = 0;

  // The rectangles that cover characters [first, end) of the plain text, one for each line they are on.
  std::vector<Rect> RangeBoxes(int first, int end) const;
};

// Fonts, shaping, glyph atlases and their caches. Not safe to share between threads.
class TextSystem {
 public:
  explicit TextSystem(HanStyle han = HanStyle::Simplified);
  ~TextSystem();
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  TextLayout Layout(std::string_view text, const TextSettings& settings);

  // Has the glyphs that these texts will show drawn ahead, on a thread of its own, so that the first layout
  // that shows them only copies them into the atlas. PrepareSome shapes the texts a few at a time.
  void Prepare(std::vector<std::string> texts);
  // Shapes waiting texts for about `budget` and hands the glyphs they lack to the drawing thread; false once
  // none wait.
  bool PrepareSome(std::chrono::microseconds budget);
  // The drawing thread; nullptr before the first Prepare.
  GlyphPreparer* preparer() { return preparer_.get(); }

  GlyphAtlas& atlas(GlyphAtlasKind kind) { return glyphs_->atlas(kind); }
  FontLibrary& fonts() { return *fonts_; }

 private:
  struct Paragraph;
  struct Fit;
  struct LineRange;

  Fit Break(const std::vector<Paragraph>& paragraphs, const TextLayout& out, float scale,
            const TextSettings& settings) const;
  void Cut(Fit& fit, const std::vector<Paragraph>& paragraphs, float scale, const TextSettings& settings);
  bool Emit(const std::vector<Paragraph>& paragraphs, const Fit& fit, float scale,
            const TextSettings& settings, TextLayout& out);

  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<Shaper> shaper_;
  // Before the cache, which takes from it.
  std::unique_ptr<GlyphPreparer> preparer_;
  std::unique_ptr<GlyphCache> glyphs_;
  std::deque<std::string> toPrepare_;
  // Styles of the text being laid out, for the helpers above.
  const RichText* rich_ = nullptr;
  // The font that the text being laid out asked for, or the primary one.
  int face_ = FontLibrary::kPrimary;
  std::u32string ellipsis_;
  // The width of a hyphen, in ems, that a line ending at a soft hyphen shows.
  float hyphenEm_ = 0;
};

}  // namespace tarnbury
