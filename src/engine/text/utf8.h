// UTF-8 text counted and cut in characters (code points), which is how the game counts text everywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnbury {

// Stands in for a byte sequence that is not UTF-8, one per offending byte.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of `text`. A malformed or overlong sequence, a surrogate or a value past U+10FFFF
// decodes as one U+FFFD for its first byte, and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view text);
// The UTF-8 form of `text`; a value that is no character (a surrogate, past U+10FFFF) is written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

// The number of characters in `text`, counted as DecodeUtf8 counts them.
std::size_t CharCount(std::string_view text);
// The byte offset of character `index`; the size of `text` when the index is at or past the end.
std::size_t ByteOffsetOfChar(std::string_view text, std::size_t index);
// Up to `count` characters from character `first`, clamped to the text like std::string::substr is, but
// never throwing. Malformed bytes are kept as they are.
std::string_view CharSubstring(std::string_view text, std::size_t first,
                               std::size_t count = std::string_view::npos);

}  // namespace tarnbury
