/*
 * Checks that counting, cutting and converting UTF-8 work in whole characters, and that malformed
 * input is replaced and not dropped.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

TEST(Utf8, CountsAndCutsInCharacters) {
  const std::string text = "Caf\u00e9 \u4e16\u754c \U0001F697!";  // 2-, 3- and 4-byte characters
  // 3 + 2 + 1 + 6 + 1 + 4 + 1 bytes; the car, character 8, therefore starts at byte 13.
  EXPECT_EQ(text.size(), 18u);
  EXPECT_EQ(CharCount(text), 10u);
  EXPECT_EQ(CharSubstring(text, 3, 1), "\u00e9");
  EXPECT_EQ(CharSubstring(text, 5, 2), "\u4e16\u754c");
  EXPECT_EQ(CharSubstring(text, 8), "\U0001F697!");
  // A count past the end is cut short, and a start past the end gives an empty string.
  EXPECT_EQ(CharSubstring(text, 9, 100), "!");
  EXPECT_EQ(CharSubstring(text, 50, 2), "");
  EXPECT_EQ(ByteOffsetOfChar(text, 8), 13u);
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"a\xffz", U"a\uFFFDz"},                            // no lead byte
      {"a\xe4\xb8", U"a\uFFFD\uFFFD"},                    // cut short at the end
      {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xe4z", U"\uFFFDz"},                              // a continuation missing mid-text
  };
  for (const auto& [bytes, decoded] : cases) {
    EXPECT_EQ(DecodeUtf8(bytes), decoded) << bytes;
    // CharCount must agree with decoding on bad bytes too, or character indices would drift.
    EXPECT_EQ(CharCount(bytes), decoded.size()) << bytes;
  }
  // A lone surrogate has no UTF-8 form.
  EXPECT_EQ(EncodeUtf8(U"\xD800"), "\uFFFD");
}

}  // namespace
}  // namespace tarnbury
