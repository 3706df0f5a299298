/*
 * Walks the decoded characters once and splits them into plain text and a table of distinct styles
 * that the text refers to by index. ParseTag recognises a tag by its body, and ParseHexColor and
 * ParseSize check the values; a body they refuse stays in the text. ParseRichText lists the open
 * tags with the style that held before each, so that a closing tag can restore its own property.
 */
#include "engine/text/rich_text.h"

#include <charconv>

#include "engine/text/utf8.h"

namespace tarnbury {
namespace {

// Tags that grow past this are not markup; the limit keeps a stray "<" from scanning a whole text.
constexpr std::size_t kLongestTag = 32;
// Sizes outside this are typing errors, not design.
constexpr float kSmallestTagSize = 1;
constexpr float kLargestTagSize = 1000;

enum class TagKind { Color, Bold, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  TextStyle change;  // what an opening tag sets
};

std::optional<int> HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<Color> ParseHexColor(std::u32string_view value) {
  // At least two characters are needed, so that a lone quote is not taken for both the opening and
  // the closing one.
  if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (value.empty() || value.front() != '#') return std::nullopt;
  value.remove_prefix(1);
  if (value.size() != 6 && value.size() != 8) return std::nullopt;
  std::uint32_t bits = 0;
  for (char32_t c : value) {
    const auto digit = HexDigit(c);
    if (!digit) return std::nullopt;
    bits = bits << 4 | static_cast<std::uint32_t>(*digit);
  }
  if (value.size() == 6) return Color::Hex(bits);
  // With eight digits the last two are alpha: #FF000080 gives the colour 0xFF0000 and an alpha of
  // 128 / 255, about 0.5.
  return Color::Hex(bits >> 8, (bits & 0xFF) / 255.f);
}

std::optional<float> ParseSize(std::u32string_view value) {
  std::string ascii;
  for (char32_t c : value) {
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  float size = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), size);
  // The number must use up the whole value: "12" passes, while "12px" stops at the "p" and is
  // refused.
  if (error != std::errc{} || end != ascii.data() + ascii.size()) return std::nullopt;
  // Written as a negated range so that NaN, which from_chars can read and which fails both
  // comparisons, is refused too.
  if (!(size >= kSmallestTagSize && size <= kLargestTagSize)) return std::nullopt;
  return size;
}

// The tag inside the angle brackets, or nothing when it is not one of ours.
std::optional<Tag> ParseTag(std::u32string_view body) {
  if (body == U"b") return Tag{TagKind::Bold, false, {.bold = true}};
  if (body == U"/b") return Tag{TagKind::Bold, true};
  if (body == U"/color") return Tag{TagKind::Color, true};
  if (body == U"/size") return Tag{TagKind::Size, true};
  if (body.starts_with(U"color=")) {
    if (const auto color = ParseHexColor(body.substr(6))) return Tag{TagKind::Color, false, {.color = color}};
  }
  if (body.starts_with(U"size=")) {
    if (const auto size = ParseSize(body.substr(5))) return Tag{TagKind::Size, false, {.size = size}};
  }
  return std::nullopt;
}

}  // namespace

RichText ParseRichText(std::string_view source, bool markup) {
  const std::u32string chars = DecodeUtf8(source);
  RichText out;
  out.text.reserve(chars.size());
  out.styles.push_back({});
  std::vector<std::pair<TagKind, TextStyle>> open;  // each entry: the tag and the style before it
  std::uint16_t current = 0;

  // Makes `style` the current one, reusing the index of an equal style, so that plain text after a
  // closed tag returns to index 0.
  const auto enter = [&](const TextStyle& style) {
    for (std::size_t i = 0; i < out.styles.size(); ++i) {
      if (out.styles[i] == style) return current = static_cast<std::uint16_t>(i);
    }
    out.styles.push_back(style);
    return current = static_cast<std::uint16_t>(out.styles.size() - 1);
  };

  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (markup && chars[i] == '<') {
      const std::size_t close = chars.find('>', i + 1);
      // The distance counts the "<", so a body may have up to 31 characters.
      if (close != std::u32string::npos && close - i <= kLongestTag) {
        if (const auto tag = ParseTag(std::u32string_view(chars).substr(i + 1, close - i - 1))) {
          if (!tag->closing) {
            // A copy, because enter may grow the table and move its elements.
            TextStyle style = out.styles[current];
            open.emplace_back(tag->kind, style);
            if (tag->change.color) style.color = tag->change.color;
            if (tag->change.bold) style.bold = true;
            if (tag->change.size) style.size = tag->change.size;
            enter(style);
          } else {
            const auto it = std::find_if(open.rbegin(), open.rend(),
                                         [&](const auto& entry) { return entry.first == tag->kind; });
            if (it != open.rend()) {
              // Undo only this tag's own change, so that closing an outer tag early keeps inner ones.
              TextStyle style = out.styles[current];
              const TextStyle& before = it->second;
              if (tag->kind == TagKind::Color) style.color = before.color;
              if (tag->kind == TagKind::Bold) style.bold = before.bold;
              if (tag->kind == TagKind::Size) style.size = before.size;
              // A reverse iterator's base is one element further on, so stepping first makes this
              // erase the found entry itself. `before` points into that entry and must be read by
              // now.
              open.erase(std::next(it).base());
              enter(style);
            }
          }
          // Skips the tag, also when a closing tag had nothing to close: it changes no style, yet
          // does not show.
          i = close;
          continue;
        }
      }
    }
    // A "<" that begins no tag is kept alone and the scan resumes right after it, so "<<b>x" gives
    // "<" and a bold "x".
    out.text.push_back(chars[i]);
    out.styleOf.push_back(current);
    // Counts decoded characters, not bytes: "a<b>c" gives the text "ac" with source indices 0 and
    // 4.
    out.sourceIndex.push_back(static_cast<int>(i));
  }
  return out;
}

}  // namespace tarnbury
