// The markup that the game's texts may carry: colour, bold and size tags, read into plain characters with a
// style for each.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace tarnbury {

// How a run of characters differs from the label's own settings.
struct TextStyle {
  std::optional<Color> color;
  bool bold = false;
  // In layout units; none is the label's size. A label that shrinks scales this with it.
  std::optional<float> size;
  bool operator==(const TextStyle&) const = default;
};

struct RichText {
  std::u32string text;
  // For each character of `text`: the index of its style, and the index of the character in the marked-up
  // source that it came from.
  std::vector<std::uint16_t> styleOf;
  std::vector<int> sourceIndex;
  std::vector<TextStyle> styles;
};

// Reads <color=#RRGGBB>, <color=#RRGGBBAA>, the same with the value in single or double quotes, </color>,
// <b>, </b>, <size=N> and </size>. Tags nest; a closing tag ends the innermost open tag of its kind.
// Anything else that looks like a tag, a malformed value included, stays as text, and so does all
// markup when `markup` is false.
RichText ParseRichText(std::string_view source, bool markup = true);

}  // namespace tarnbury
