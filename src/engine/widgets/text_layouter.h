// How the interface asks for a text to be laid out: a small interface over the text system, with a plain
// measure that needs no fonts (for headless runs and as a stand-in until the text system is attached).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/text/font_face.h"
#include "engine/widgets/alignment.h"

namespace tarnbury {

struct TextLayout;

struct TextRequest {
  float size = 40;
  // Width and height of the rectangle; 0 leaves that side unbounded.
  Vec2 box{0};
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = true;
  // Shrinks, down to minSize, until it fits.
  bool bestFit = false;
  float minSize = 28;
  float lineSpacing = 1;
  Color color = kWhite;
  bool richText = true;
  // First in the chain of fonts; empty for the usual chain. A measure without fonts ignores it.
  FontFace font;
};

struct PlacedGlyph {
  // In the rectangle's space: origin at its lower-left corner, y up.
  Rect rect;
  // As the draw list takes it: the first texture row at the top.
  Rect uv;
  Color color;
  UiMaterial material = UiMaterial::TextAlpha;
  std::shared_ptr<const Texture> texture;
};

struct TextResult {
  std::vector<PlacedGlyph> glyphs;
  // What the lines take.
  Vec2 size{0};
  float fontSize = 0;
  bool overflow = false;
  // Characters that no font could draw.
  int missingGlyphs = 0;
  // The full layout, characters' places included, when the layouter has real fonts; none for a measure.
  std::shared_ptr<const TextLayout> layout;
};

class TextLayouter {
 public:
  virtual ~TextLayouter() = default;
  virtual TextResult Layout(std::string_view text, const TextRequest& request) = 0;
  // Changes whenever earlier results went stale (their glyph atlas was emptied), so texts lay out again.
  virtual std::uint64_t generation() const { return 0; }
  // Texts that are about to be shown: a layouter that draws glyphs may get theirs ready in the background.
  virtual void Prepare(std::vector<std::string> /*texts*/) {}
};

// Every character as wide as kAdvance ems and every line kLineHeight ems tall; breaks at spaces; drops
// markup tags. It places no glyphs.
class PlainTextMeasure : public TextLayouter {
 public:
  static constexpr float kAdvance = 0.5f;
  static constexpr float kLineHeight = 1.2f;
  TextResult Layout(std::string_view text, const TextRequest& request) override;
};

}  // namespace tarnbury
