// What a player of each language gets from the fonts: Chinese characters in the reader's own form, and a
// count of the characters that no font can draw, so that a missing font shows up in a check.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/font_library.h"
#include "text_test_support.h"

namespace tarnbury {
namespace {

TEST(ScriptFonts, ChineseCharactersComeInTheReadersForm) {
  const struct {
    HanStyle style;
    std::string family;
  } cases[] = {{HanStyle::Simplified, "Noto Sans CJK SC"},
               {HanStyle::Traditional, "Noto Sans CJK TC"},
               {HanStyle::Japanese, "Noto Sans CJK JP"},
               {HanStyle::Korean, "Noto Sans CJK KR"}};
  for (const auto& [style, family] : cases) {
    FontLibrary fonts(style);
    EXPECT_EQ(fonts.font(fonts.FontFor(U'直')).family, family);
  }
}

TEST(ScriptFonts, EveryScriptOfTheGameIsDrawnAndAnUndrawableCharacterIsCounted) {
  const TextSettings settings{.size = 30, .box = {2000, 100}};
  for (const char* text : {"Tarnbury Motors", "Доброе утро", "欢迎光临", "ようこそ", "환영합니다", "ยินดีต้อนรับ",
                           "स्वागत है", "أهلا وسهلا", "Ça coûte 5 € ğüşİ"}) {
    EXPECT_EQ(SharedText().Layout(text, settings).missingGlyphs, 0) << text;
  }
  // Private use: no font draws it.
  EXPECT_EQ(SharedText().Layout("A\U0010FFFDB\U0010FFFD", settings).missingGlyphs, 2);
}

}  // namespace
}  // namespace tarnbury
