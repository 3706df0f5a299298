/*
 * Measures text without fonts, and lays out and draws labels through whichever layouter the
 * interface uses. Setters that affect layout call Changed, which only marks the cached result
 * stale; Laid rebuilds it when a draw or a query next needs it. Emit turns the cached glyphs into
 * quads. PreferredSize bypasses the cache, because it asks about other boxes than the current one.
 */
#include "engine/widgets/text.h"

#include "engine/scene/engine.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {

namespace {

// Tolerance in units, so that rounding in the sums doesn't wrap or reject a text that fills its
// box exactly.
constexpr float kFitSlack = 0.01f;

// A '<' with no '>' after it is kept as plain text, so "a < b" survives whole.
std::string WithoutTags(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      if (const std::size_t end = text.find('>', i); end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

int CountCharacters(std::string_view text) {
  int count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such as
  // é counts once.
  for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
  return count;
}

struct Measured {
  Vec2 size{0};
  bool wordTooLong = false;
};

// Adds up line widths and counts lines, taking each newline as the end of a paragraph. The loop
// runs up to and including text.size(), so an empty text still takes one line and a trailing
// newline adds another.
Measured Measure(const std::string& text, float size, const TextRequest& request) {
  const float advance = size * PlainTextMeasure::kAdvance;
  const float space = advance;
  const bool wraps = request.wrap && request.box.x > 0;
  int lines = 0;
  Measured out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view paragraph(text.data() + start, end - start);
    ++lines;
    if (!wraps) {
      out.size.x = std::max(out.size.x, CountCharacters(paragraph) * advance);
    } else {
      float line = 0;
      std::size_t at = 0;
      while (at <= paragraph.size()) {
        std::size_t gap = paragraph.find(' ', at);
        if (gap == std::string_view::npos) gap = paragraph.size();
        const float word = CountCharacters(paragraph.substr(at, gap - at)) * advance;
        // At size 10 a character is 5 wide, so in a box 30 wide "abc defg" needs 15 + 5 + 20 = 40
        // and breaks into two lines, the widest 20. A word that starts a line stays there however
        // long it is.
        if (line > 0 && line + space + word > request.box.x + kFitSlack) {
          out.size.x = std::max(out.size.x, line);
          ++lines;
          line = word;
        } else {
          line += (line > 0 ? space : 0) + word;
        }
        // Words are never split, so one wider than the box is recorded here, and Fits then refuses
        // the result whatever its height.
        if (word > request.box.x + kFitSlack) out.wordTooLong = true;
        at = gap + 1;
      }
      out.size.x = std::max(out.size.x, line);
    }
    start = end + 1;
  }
  out.size.y = lines * size * PlainTextMeasure::kLineHeight * request.lineSpacing;
  return out;
}

// A box side of 0 or less sets no limit in that direction.
bool Fits(const Measured& measured, const TextRequest& request) {
  if (measured.wordTooLong) return false;
  if (request.box.x > 0 && measured.size.x > request.box.x + kFitSlack) return false;
  return request.box.y <= 0 || measured.size.y <= request.box.y + kFitSlack;
}

}  // namespace

TextResult PlainTextMeasure::Layout(std::string_view text, const TextRequest& request) {
  std::string plain = request.richText ? WithoutTags(text) : std::string(text);
  // Soft hyphens take no room here: this measure never breaks a word.
  for (std::size_t at; (at = plain.find("\xC2\xAD")) != std::string::npos;) plain.erase(at, 2);
  float size = request.size;
  Measured measured = Measure(plain, size, request);
  if (request.bestFit) {
    while (!Fits(measured, request) && size > request.minSize) {
      // Goes down a unit at a time and lands on minSize itself: from 30.5 with a minimum of 28 it
      // tries 29.5, 28.5 and 28. If nothing fits, the smallest size is returned with overflow set.
      size = std::max(request.minSize, size - 1);
      measured = Measure(plain, size, request);
    }
  }
  return {{}, measured.size, size, !Fits(measured, request)};
}

void Text::Changed() {
  stale_ = true;
  SetVerticesDirty();
  // A new text can change the preferred size, which matters only to an object that a layout
  // arranges.
  if (TakesPartInLayout(object())) SetLayoutDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}
void Text::SetFontSize(float size) {
  request_.size = size;
  Changed();
}
void Text::SetAlignment(Alignment alignment) {
  request_.alignment = alignment;
  Changed();
}
void Text::SetWrap(bool wrap) {
  request_.wrap = wrap;
  Changed();
}
void Text::SetBestFit(bool fit, float minSize) {
  request_.bestFit = fit;
  request_.minSize = minSize;
  Changed();
}
void Text::SetRichText(bool rich) {
  request_.richText = rich;
  Changed();
}
void Text::SetLineSpacing(float spacing) {
  request_.lineSpacing = spacing;
  Changed();
}
void Text::SetFont(FontFace font) {
  if (font == request_.font) return;
  request_.font = std::move(font);
  Changed();
}
void Text::SetOutline(Color color, float width) {
  outlineColor_ = color;
  outlineWidth_ = width;
  // The outline is added while drawing, so the cached glyph places stay valid.
  SetVerticesDirty();
}

const TextResult& Text::Laid() const {
  RectTransform* own = rectTransform();
  const Vec2 box = own ? own->rect().size() : Vec2{0};
  TextLayouter& layouter = engine().Service<UiEvents>().textLayouter();
  // Colour is part of the key because the glyphs carry their own colours; a fade therefore lays
  // the text out again. A moved generation means that the cached glyphs can no longer be drawn as
  // they are.
  if (stale_ || box != laidBox_ || !(laidColor_ == drawColor()) || laidGeneration_ != layouter.generation()) {
    TextRequest request = request_;
    request.box = box;
    request.color = drawColor();
    laid_ = layouter.Layout(text_, request);
    // Read after Layout, so a generation change caused by that very call doesn't make the new
    // result look stale.
    laidGeneration_ = layouter.generation();
    laidBox_ = box;
    laidColor_ = drawColor();
    stale_ = false;
  }
  return laid_;
}

void Text::Emit(GraphicSink& sink) const {
  RectTransform* own = rectTransform();
  if (!own || text_.empty()) return;
  const Vec2 origin = own->rect().min();
  const TextResult& laid = Laid();
  const auto put = [&](Vec2 shift, std::optional<Color> color) {
    for (const PlacedGlyph& glyph : laid.glyphs) {
      Rect rect = glyph.rect;
      rect.x += origin.x + shift.x;
      rect.y += origin.y + shift.y;
      // An outline pass replaces the glyph's colour but keeps its alpha as a factor; the main pass
      // passes no colour and leaves the glyph's own, markup colours included.
      Color shade = color ? color->WithAlpha(color->a * glyph.color.a) : glyph.color;
      sink.Quad(glyph.material, glyph.texture, rect, shade, glyph.uv);
    }
  };
  if (outlineWidth_ > 0) {
    const float w = outlineWidth_;
    const Color outline = outlineColor_.WithAlpha(outlineColor_.a * drawColor().a);
    // Eight shifted copies, four along the axes and four diagonal, go to the sink before the text
    // itself so that they lie under it.
    for (Vec2 shift : {Vec2{-w, 0}, Vec2{w, 0}, Vec2{0, -w}, Vec2{0, w}, Vec2{-w, -w}, Vec2{w, w},
                       Vec2{-w, w}, Vec2{w, -w}})
      put(shift, outline);
  }
  put(Vec2{0}, std::nullopt);
}

std::optional<Vec2> Text::PreferredSize() const {
  TextLayouter& layouter = engine().Service<UiEvents>().textLayouter();
  TextRequest request = request_;
  // Asks for the full font size: a shrunken answer would depend on the very rectangle being sized.
  request.bestFit = false;
  request.box = Vec2{0};
  const float width = layouter.Layout(text_, request).size.x;
  RectTransform* own = rectTransform();
  // The width comes from an unbounded box, the height from wrapping at the present width, so the
  // height can change once a layout has set a new width.
  request.box = {own ? own->rect().width : 0, 0};
  const float height = layouter.Layout(text_, request).size.y;
  return Vec2{width, height};
}

}  // namespace tarnbury
