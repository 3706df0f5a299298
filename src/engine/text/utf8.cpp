/*
 * Converts between UTF-8 bytes and code points, and counts or cuts bytes by characters. DecodeOne
 * sets how malformed input is split, and decoding, counting and offsets go through it, so their
 * character indexes agree. Encoding is separate and goes through AppendUtf8.
 */
#include "engine/text/utf8.h"

namespace tarnbury {
namespace {

struct Decoded {
  char32_t c;
  std::size_t length;
};

// One character from the front of `text`, which is not empty.
Decoded DecodeOne(std::string_view text) {
  // Bytes are read as unsigned, since a plain char may be negative from 0x80 up and would spoil
  // the comparisons and shifts.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  // The smallest value that needs this length. The bytes C0 80 give 0, below 0x80, so the first is
  // rejected as overlong.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {kReplacementCharacter, 1};
  }
  if (text.size() < length) return {kReplacementCharacter, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {kReplacementCharacter, 1};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    c = c << 6 | (byte(i) & 0x3F);
  }
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  if (c < least || c > 0x10FFFF || surrogate) return {kReplacementCharacter, 1};
  return {c, length};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // A character takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded d = DecodeOne(text);
    out.push_back(d.c);
    text.remove_prefix(d.length);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) text.remove_prefix(DecodeOne(text).length);
  return count;
}

std::size_t ByteOffsetOfChar(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  // Needs a walk from the start, so the cost grows with the index.
  for (; index > 0 && offset < text.size(); --index) offset += DecodeOne(text.substr(offset)).length;
  return offset;
}

// The offsets are clamped, so substr cannot throw. In "héllo", first 1 and count 2 give begin 1
// and a length of 3 bytes, "él".
std::string_view CharSubstring(std::string_view text, std::size_t first, std::size_t count) {
  const std::size_t begin = ByteOffsetOfChar(text, first);
  const std::string_view rest = text.substr(begin);
  return rest.substr(0, count == std::string_view::npos ? rest.size() : ByteOffsetOfChar(rest, count));
}

}  // namespace tarnbury
