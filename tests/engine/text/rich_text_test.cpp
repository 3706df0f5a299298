/*
 * Parses short marked-up strings and checks the plain text, the style of each character and its
 * position in the source.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

TEST(RichText, ReadsColourBoldAndSizeTags) {
  const RichText rich =
      ParseRichText("a<color=#FF0000>b<b>c</b></color><color='#00ff0080'>d</color><size=60>e</size>");
  ASSERT_EQ(rich.text, U"abcde");
  // Characters hold an index into the list of styles, so looking one up takes two steps.
  const auto style = [&](int i) { return rich.styles[rich.styleOf[static_cast<std::size_t>(i)]]; };
  EXPECT_EQ(style(0), TextStyle{});
  EXPECT_EQ(style(1).color, Color::Hex(0xFF0000));
  EXPECT_EQ(style(2), (TextStyle{.color = Color::Hex(0xFF0000), .bold = true}));
  EXPECT_EQ(style(3).color, Color::Hex(0x00FF00, 128 / 255.f));
  EXPECT_EQ(style(4), TextStyle{.size = 60.f});
  // Offsets count the tags too: a is at 0, the 15 characters of the colour tag follow, and b is at
  // 16.
  EXPECT_EQ(rich.sourceIndex, (std::vector<int>{0, 16, 20, 52, 70}));
}

TEST(RichText, InnerColourEndsBackAtTheOuterOne) {
  const RichText rich = ParseRichText("<color=#111111>a<color=\"#222222\">b</color>c</color>d");
  ASSERT_EQ(rich.text, U"abcd");
  const auto color = [&](int i) { return rich.styles[rich.styleOf[static_cast<std::size_t>(i)]].color; };
  EXPECT_EQ(color(0), Color::Hex(0x111111));
  EXPECT_EQ(color(1), Color::Hex(0x222222));
  // Closing the inner tag has to restore the enclosing colour, not clear it.
  EXPECT_EQ(color(2), Color::Hex(0x111111));
  EXPECT_EQ(color(3), std::nullopt);
}

TEST(RichText, WhatIsNotOurMarkupStaysText) {
  const std::string kept[] = {"1 < 2 > 0", "<color=red>x",    "<color=#12345>x", "<size=big>x",
                              "<i>x</i>",  "<a href=x>y</a>", "<color=#FF0000",  "[coin] x"};
  // These strings are ASCII, so bytes and characters agree in number, and equal sizes mean that
  // nothing was taken out as a tag.
  for (const std::string& text : kept) EXPECT_EQ(ParseRichText(text).text.size(), text.size()) << text;
  EXPECT_EQ(ParseRichText("<b>x</b>", false).text, U"<b>x</b>");
}

}  // namespace
}  // namespace tarnbury
