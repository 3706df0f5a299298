// Turns a line of characters into positioned glyphs with raqm: a font for each run of characters by
// coverage, right-to-left runs reordered, kerning and ligatures applied. Results are cached.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnbury {

class FontLibrary;

enum class TextDirection : std::uint8_t { LeftToRight, RightToLeft };

// Stands for a picture that a widget places in the text: it takes a square of one em and draws nothing.
inline constexpr char32_t kInlineBoxCharacter = 0xFFFC;

struct ShapedGlyph {
  // A font of the library, or kNoFont for an inline box.
  std::int16_t font = 0;
  std::uint32_t glyph = 0;
  // The character of the shaped text that begins this glyph's cluster.
  std::uint32_t cluster = 0;
  // In ems of the text's size.
  float advance = 0, xOffset = 0, yOffset = 0;
};
inline constexpr std::int16_t kNoFont = -1;

struct ShapedLine {
  // In visual order, left to right.
  std::vector<ShapedGlyph> glyphs;
  float width = 0;  // ems
  // Characters that no font of the chain could draw: they show as empty boxes.
  int missing = 0;
};

// The direction of a paragraph: that of its first letter of a strong direction, else left to right.
TextDirection ParagraphDirection(std::u32string_view text);

class Shaper {
 public:
  explicit Shaper(FontLibrary& fonts) : fonts_(fonts) {}

  // `text` holds no line break. Each character takes the font `first` when that one has it, else the
  // chain's. The reference stays valid until the next call.
  const ShapedLine& Shape(std::u32string_view text, TextDirection direction, int first = 0);

 private:
  ShapedLine Run(std::u32string_view text, TextDirection direction, int first);

  FontLibrary& fonts_;
  std::unordered_map<std::u32string, ShapedLine> cache_;
};

}  // namespace tarnbury
