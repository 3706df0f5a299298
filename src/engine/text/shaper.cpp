#include "engine/text/shaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <raqm.h>

#include "engine/base/log.h"
#include "engine/text/font_library.h"

namespace tarnbury {
namespace {

// Enough for every label of a few screens; past it the cache starts again rather than grow without end.
constexpr std::size_t kCachedLines = 4096;

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kEmojiPresentation = 0xFE0F;

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsRightToLeftLetter(char32_t c) {
  return InRange(c, 0x0590, 0x08FF) || InRange(c, 0xFB1D, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF) ||
         InRange(c, 0x10800, 0x10FFF) || InRange(c, 0x1E800, 0x1EFFF);
}

// Letters of a left-to-right script: enough to find a paragraph's direction, not a full property table.
bool IsLeftToRightLetter(char32_t c) {
  if (InRange(c, 'A', 'Z') || InRange(c, 'a', 'z')) return true;
  if (c < 0xC0 || InRange(c, 0x2000, 0x2BFF) || InRange(c, 0x3000, 0x303F) || InRange(c, 0xFE00, 0xFE6F) ||
      InRange(c, 0xFF00, 0xFF20) || InRange(c, 0x1F000, 0x1FFFF)) {
    return false;  // digits, punctuation, symbols and emoji are neutral or weak
  }
  return !IsRightToLeftLetter(c) && c != 0xD7 && c != 0xF7;
}

// Marks, joiners and selectors that belong to the character before them and must be drawn with its font.
bool JoinsPrevious(char32_t c) {
  return InRange(c, 0x0300, 0x036F) || InRange(c, 0x0483, 0x0489) || InRange(c, 0x0591, 0x05C7) ||
         InRange(c, 0x0610, 0x061A) || InRange(c, 0x064B, 0x065F) || c == 0x0670 ||
         InRange(c, 0x06D6, 0x06ED) || InRange(c, 0x1AB0, 0x1AFF) || InRange(c, 0x1DC0, 0x1DFF) ||
         InRange(c, 0x200C, 0x200D) || InRange(c, 0x20D0, 0x20FF) || InRange(c, 0x3099, 0x309A) ||
         InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0xFE20, 0xFE2F) || InRange(c, 0x1F3FB, 0x1F3FF) ||
         InRange(c, 0xE0020, 0xE007F) || InRange(c, 0xE0100, 0xE01EF);
}

struct RaqmDeleter {
  void operator()(raqm_t* rq) const { raqm_destroy(rq); }
};

}  // namespace

TextDirection ParagraphDirection(std::u32string_view text) {
  for (char32_t c : text) {
    if (IsRightToLeftLetter(c)) return TextDirection::RightToLeft;
    if (IsLeftToRightLetter(c)) return TextDirection::LeftToRight;
  }
  return TextDirection::LeftToRight;
}

const ShapedLine& Shaper::Shape(std::u32string_view text, TextDirection direction, int first) {
  std::u32string key(text);
  key.push_back(static_cast<char32_t>(direction));
  key.push_back(static_cast<char32_t>(first));
  if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (cache_.size() >= kCachedLines) cache_.clear();
  return cache_.emplace(std::move(key), Run(text, direction, first)).first->second;
}

ShapedLine Shaper::Run(std::u32string_view text, TextDirection direction, int first) {
  ShapedLine line;
  if (text.empty()) return line;

  // A font for each character: the previous one's for marks and joiners, so that a cluster stays whole, and
  // the emoji font where an emoji sequence asks for pictures.
  std::vector<int> fontOf(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const bool asksForPicture = i + 1 < text.size() && text[i + 1] == kEmojiPresentation;
    const bool afterJoiner = i > 0 && text[i - 1] == kZeroWidthJoiner;
    if (i > 0 && (JoinsPrevious(c) || afterJoiner) && fonts_.Has(fontOf[i - 1], c)) {
      fontOf[i] = fontOf[i - 1];
    } else if (i > 0 && (JoinsPrevious(c) || afterJoiner) && fontOf[i - 1] == fonts_.emojiFont()) {
      fontOf[i] = fontOf[i - 1];
    } else if (asksForPicture && fonts_.emojiFont() >= 0 && fonts_.Has(fonts_.emojiFont(), c)) {
      fontOf[i] = fonts_.emojiFont();
    } else {
      fontOf[i] = fonts_.FontFor(c, first);
    }
  }

  const std::unique_ptr<raqm_t, RaqmDeleter> rq(raqm_create());
  const std::vector<std::uint32_t> codes(text.begin(), text.end());
  bool ok = rq && raqm_set_text(rq.get(), codes.data(), codes.size()) &&
            raqm_set_par_direction(
                rq.get(), direction == TextDirection::RightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
  for (std::size_t start = 0; ok && start < text.size();) {
    std::size_t end = start + 1;
    while (end < text.size() && fontOf[end] == fontOf[start]) ++end;
    ok = raqm_set_freetype_face_range(rq.get(), fonts_.font(fontOf[start]).face, start, end - start);
    start = end;
  }
  // Outlines are scaled from one size, so positions must not be snapped to that size's pixels.
  ok = ok && raqm_set_freetype_load_flags(rq.get(), FT_LOAD_NO_HINTING) && raqm_layout(rq.get());
  std::size_t count = 0;
  const raqm_glyph_t* glyphs = ok ? raqm_get_glyphs(rq.get(), &count) : nullptr;
  if (!glyphs) {
    LogError("A line of {} characters could not be shaped", text.size());
    return line;
  }

  line.glyphs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const raqm_glyph_t& g = glyphs[i];
    int font = FontLibrary::kPrimary;
    for (int f = 0; f < fonts_.fontCount(); ++f) {
      if (fonts_.font(f).face == g.ftface) font = f;
    }
    // Positions are in 26.6 pixels of the size the face is set to.
    const float toEm = 1 / (64 * fonts_.font(font).pixelsPerEm);
    ShapedGlyph shaped{.font = static_cast<std::int16_t>(font),
                       .glyph = g.index,
                       .cluster = g.cluster,
                       .advance = g.x_advance * toEm,
                       .xOffset = g.x_offset * toEm,
                       .yOffset = g.y_offset * toEm};
    if (g.cluster < text.size() && text[g.cluster] == kInlineBoxCharacter) {
      shaped = {.font = kNoFont, .cluster = g.cluster, .advance = 1};
    } else if (g.index == 0 && g.cluster < text.size() && text[g.cluster] > U' ') {
      ++line.missing;
    }
    line.width += shaped.advance;
    line.glyphs.push_back(shaped);
  }
  return line;
}

}  // namespace tarnbury
