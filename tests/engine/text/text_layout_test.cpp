/*
 * Lays out short texts through the one shared TextSystem and checks the geometry that comes back:
 * lines, glyph quads and the place of each character. A line names a half-open range [first, end)
 * of layout.text, the decoded text without its tags, and y grows upward, so a later line has a
 * lower baseline. The script, ligature and kerning tests also ask a Shaper directly, over the same
 * fonts. The system lives through the whole run, so a test can't assume that it starts empty; the
 * timing test does its own warm-up.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/text/font_library.h"
#include "engine/text/utf8.h"
#include "text_test_support.h"

namespace tarnbury {
namespace {

// Allowance for float rounding where a line's edges or a layout's height are held against the box.
constexpr float kSlack = 0.05f;

// Every line lies inside the rectangle, and so does every glyph's ink, but for the little that a letter
// such as T or j may reach past its advance.
void ExpectInside(const TextLayout& layout, Vec2 box) {
  // Quads are checked sideways only; the height is checked on the lines below. box.x must be a
  // real width, for with 0 any text would fail.
  for (const GlyphQuad& quad : layout.glyphs) {
    // A distance-field quad is taken to reach past its ink by distanceRange on either side, so
    // that margin comes off before the comparison. Without this, text that just fits would seem to
    // stick out. Colour pictures get no such margin.
    const float reach = quad.atlas == GlyphAtlasKind::Distance ? quad.distanceRange : 0;
    // The overhang grows with the size the layout settled on, not the one asked for: 2 units at
    // size 40.
    const float overhang = 0.05f * layout.fontSize;
    EXPECT_GE(quad.rect.x + reach, -overhang) << quad.charIndex;
    EXPECT_LE(quad.rect.x + quad.rect.width - reach, box.x + overhang) << quad.charIndex;
  }
  for (const TextLine& line : layout.lines) {
    EXPECT_GE(line.left, -kSlack);
    EXPECT_LE(line.left + line.width, box.x + kSlack);
    // Callers pass a height of 0 for a box that is open downward, so there is no bottom or top to
    // check against.
    if (box.y > 0) {
      EXPECT_GE(line.baseline - line.descent, -kSlack);
      EXPECT_LE(line.baseline + line.ascent, box.y + kSlack);
    }
  }
}

// Gives an empty string for an empty line, so callers that read front() or back() need a line with
// characters in it.
std::u32string LineText(const TextLayout& layout, const TextLine& line) {
  return layout.text.substr(static_cast<std::size_t>(line.first),
                            static_cast<std::size_t>(line.end - line.first));
}

TEST(TextLayout, LongLineWrapsAtWordsInsideItsWidth) {
  const Vec2 box{420, 0};
  const TextLayout layout =
      SharedText().Layout("The quick brown fox jumps over the lazy dog by the showroom door",
                          {.size = 40, .box = box, .horizontal = HorizontalAlign::Left});
  // The baseline checks below read lines[2], so fewer than three lines must end the test here.
  ASSERT_GE(layout.lines.size(), 3u);
  EXPECT_FALSE(layout.overflow);
  for (const TextLine& line : layout.lines) {
    // The blank at a break belongs to neither line: line.end points at it and the next line starts
    // after it. That is why neither end of a line may be a blank.
    const std::u32string words = LineText(layout, line);
    EXPECT_NE(words.front(), U' ');
    EXPECT_NE(words.back(), U' ');
    // A line ends where a word does.
    EXPECT_TRUE(line.end == static_cast<int>(layout.text.size()) ||
                layout.text[static_cast<std::size_t>(line.end)] == U' ');
  }
  ExpectInside(layout, box);
  EXPECT_LE(layout.size.x, box.x);
  // Lines go down the rectangle, one line distance apart.
  EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline,
              layout.lines[1].baseline - layout.lines[2].baseline, 0.01);
  EXPECT_GT(layout.lines[0].baseline, layout.lines[1].baseline);
}

TEST(TextLayout, WordLongerThanTheWidthBreaksInside) {
  const Vec2 box{200, 0};
  const TextLayout layout =
      SharedText().Layout("Supercalifragilisticexpialidocious", {.size = 40, .box = box});
  ASSERT_GE(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines.front().first, 0);
  // Here no blank is swallowed at the break, so each line must start exactly where the one before
  // ended, and no letter is lost or doubled.
  for (std::size_t i = 1; i < layout.lines.size(); ++i)
    EXPECT_EQ(layout.lines[i].first, layout.lines[i - 1].end);
  // The word has 34 letters, and end is one past the last.
  EXPECT_EQ(layout.lines.back().end, 34);
  ExpectInside(layout, box);
}

// A long compound word may carry soft hyphens where it may be split: unseen while the word is whole, a
// hyphen at the end of the line where it is split; and a shrinking text first shrinks to keep words whole.
TEST(TextLayout, SoftHyphensSplitLongWordsAndShowOnlyAtTheSplit) {
  const std::string word = "Sonntags\u00ADfahrer";
  // Wrap keeps the size at 40, which makes the widths measured below comparable.
  const TextSettings wide{.size = 40, .box = {800, 0}, .overflow = TextOverflow::Wrap};
  const TextLayout whole = SharedText().Layout(word, wide);
  ASSERT_EQ(whole.lines.size(), 1u);
  // 15 characters but 14 quads, 8 letters and 6: the unseen soft hyphen keeps its place in the
  // text and gets no quad.
  EXPECT_EQ(whole.glyphs.size(), 14u);
  EXPECT_NEAR(whole.size.x, SharedText().Layout("Sonntagsfahrer", wide).size.x, 0.5f);

  // Seven tenths of the word's width is too little for the whole word but enough for "Sonntags"
  // with its hyphen.
  const Vec2 narrow{whole.size.x * 0.7f, 0};
  const TextLayout split =
      SharedText().Layout(word, {.size = 40, .box = narrow, .overflow = TextOverflow::Wrap});
  ASSERT_EQ(split.lines.size(), 2u);
  // The soft hyphen stays in the first line's range, so the second begins right after it.
  EXPECT_EQ(LineText(split, split.lines[0]), U"Sonntags\u00AD");
  EXPECT_EQ(LineText(split, split.lines[1]), U"fahrer");
  EXPECT_EQ(split.glyphs.size(), 15u);  // the hyphen shows
  EXPECT_FALSE(split.overflow);
  ExpectInside(split, narrow);

  // Without a soft hyphen the word is split where the line is full, unless shrinking keeps it whole.
  const TextLayout broken =
      SharedText().Layout("Sonntagsfahrer", {.size = 40, .box = narrow, .overflow = TextOverflow::Wrap});
  EXPECT_EQ(broken.lines.size(), 2u);
  const TextLayout shrunk = SharedText().Layout(
      "Sonntagsfahrer", {.size = 40, .box = narrow, .overflow = TextOverflow::Shrink, .minSize = 20});
  EXPECT_EQ(shrunk.lines.size(), 1u);
  // The width is 0.7 of what size 40 needs, so the word fits at about 28. The bounds of 30 and 24
  // leave room for rounding, and 28 is above the minSize of 20.
  EXPECT_LT(shrunk.fontSize, 40 * 0.75f);
  EXPECT_GT(shrunk.fontSize, 40 * 0.6f);
  // Where even the smallest size must split the word, the text keeps its size.
  const TextLayout kept = SharedText().Layout(
      "Sonntagsfahrer",
      {.size = 40, .box = {narrow.x * 0.3f, 0}, .overflow = TextOverflow::Shrink, .minSize = 30});
  // This box is 0.3 * 0.7 = 0.21 of the word's width, so keeping it whole would take a size near
  // 8.4, far below the minSize of 30. Shrinking would gain nothing.
  EXPECT_EQ(kept.fontSize, 40);
}

TEST(TextLayout, UnspacedAndRightToLeftTextWrapsToo) {
  // Chinese breaks between any two characters, but never before closing punctuation.
  const TextLayout chinese = SharedText().Layout(
      "\u6b22\u8fce\u6765\u5230\u5854\u6069\u4f2f\u91cc\u6c7d\u8f66\u3002\u4eca\u5929\u5927\u51cf\u4ef7"
      "\uff01",
      {.size = 40, .box = {200, 0}});
  ASSERT_GE(chinese.lines.size(), 3u);
  // At about one em a character, five fill a line of 200. Plain filling would break after 5 and 10
  // characters and put the full stop, at index 10, first on the third line; the character before
  // it has to move down with it.
  for (const TextLine& line : chinese.lines) {
    EXPECT_NE(chinese.text[static_cast<std::size_t>(line.first)], U'\u3002');
    EXPECT_NE(chinese.text[static_cast<std::size_t>(line.first)], U'\uff01');
  }
  ExpectInside(chinese, {200, 0});

  // Hebrew words fill each line from the right, the first word first.
  const TextLayout hebrew = SharedText().Layout(
      "\u05e9\u05dc\u05d5\u05dd \u05dc\u05db\u05dc \u05d4\u05e7\u05d5\u05e0\u05d9\u05dd "
      "\u05d1\u05de\u05d2\u05e8\u05e9",
      {.size = 40, .box = {220, 0}});
  ASSERT_GE(hebrew.lines.size(), 2u);
  for (const TextLine& line : hebrew.lines) {
    EXPECT_EQ(line.direction, TextDirection::RightToLeft);
    // The chars are indexed in reading order while their rects say where they are drawn. On a
    // right-to-left line the first index must therefore have the largest x.
    const Rect& first = hebrew.chars[static_cast<std::size_t>(line.first)].rect;
    for (int i = line.first + 1; i < line.end; ++i)
      EXPECT_LT(hebrew.chars[static_cast<std::size_t>(i)].rect.x, first.x);
  }
  // The first word read is on the top line, so lines are filled in reading order and only then
  // arranged from the right.
  EXPECT_EQ(hebrew.chars[0].line, 0);
  ExpectInside(hebrew, {220, 0});
}

TEST(TextLayout, LineBreaksInTheTextStartNewLines) {
  const TextLayout layout = SharedText().Layout("One\n\nThree", {.size = 40});
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_EQ(LineText(layout, layout.lines[0]), U"One");
  // The blank line between the two breaks is kept as a line of its own with an empty range, so
  // that it still takes up height.
  EXPECT_EQ(layout.lines[1].first, layout.lines[1].end);
  EXPECT_EQ(LineText(layout, layout.lines[2]), U"Three");
  // Index 3 is the first line break itself. It lies on no line, which is marked by -1.
  EXPECT_EQ(layout.chars[3].line, -1);
}

TEST(TextLayout, OverflowModesWhenTheTextIsTooBig) {
  const std::string title = "Grand Opening Sale";
  const std::string essay =
      "Every car on the lot must go today, so come and haggle with our friendly sellers";
  // minSize and maxSize bound the size the layout ends up with; they are not the settings' own
  // minSize, which these cases leave at its default.
  struct Case {
    std::string name, text;
    TextSettings settings;
    bool overflow, truncated;
    float minSize, maxSize;
  };
  // Cases that name no overflow mode shrink, and the smallest size they may reach is 28. An upper
  // bound just under the asked size, such as 79 for 80, proves that shrinking took place; equal
  // bounds pin the size exactly.
  const Case cases[] = {
      {"fits as it is", title, {.size = 40, .box = {600, 80}, .wrap = false}, false, false, 40, 40},
      {"shrinks one line", title, {.size = 80, .box = {400, 80}, .wrap = false}, false, false, 28, 79},
      {"shrinks wrapped lines", essay, {.size = 60, .box = {500, 200}}, false, false, 28, 59},
      {"too big even at the smallest size",
       essay,
       {.size = 60, .box = {300, 50}, .wrap = false},
       true,
       true,
       28,
       28},
      {"truncates",
       essay,
       {.size = 40, .box = {500, 110}, .overflow = TextOverflow::Truncate},
       true,
       true,
       40,
       40},
      {"wraps and runs past",
       essay,
       {.size = 40, .box = {500, 110}, .overflow = TextOverflow::Wrap},
       true,
       false,
       40,
       40},
      {"too wide without wrapping",
       title,
       {.size = 40, .box = {200, 80}, .wrap = false, .overflow = TextOverflow::Wrap},
       true,
       false,
       40,
       40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout layout = SharedText().Layout(c.text, c.settings);
    EXPECT_EQ(layout.overflow, c.overflow);
    EXPECT_EQ(layout.truncated, c.truncated);
    EXPECT_GE(layout.fontSize, c.minSize);
    EXPECT_LE(layout.fontSize, c.maxSize);
    // Wrap is the one mode here that may leave text outside its box, so the geometry is held to
    // the box only for the others.
    if (c.settings.overflow != TextOverflow::Wrap) {
      ExpectInside(layout, c.settings.box);
      EXPECT_LE(layout.size.y, c.settings.box.y + kSlack);
    }
    if (c.truncated) {
      // The last line carries the ellipsis and its range ends early; the characters after the cut
      // stay in layout.text and chars, but on no line.
      EXPECT_TRUE(layout.lines.back().ellipsis);
      EXPECT_LT(layout.lines.back().end, static_cast<int>(layout.text.size()));
      EXPECT_EQ(layout.chars.back().line, -1);  // cut off
    }
  }
}

TEST(TextLayout, TruncationCutsWholeClusters) {
  // Each family is one picture of several characters; the cut falls between pictures, never inside one.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  // Each family is five characters, three people and two joiners, so the text has 25 characters
  // for five pictures.
  const TextLayout layout =
      SharedText().Layout(family + family + family + family + family,
                          {.size = 40, .box = {150, 60}, .wrap = false, .overflow = TextOverflow::Truncate});
  ASSERT_TRUE(layout.truncated);
  const TextLine& line = layout.lines.at(0);
  // A cut inside a family would leave a remainder here. An end of 10, for example, means two whole
  // families, and so three quads with the ellipsis.
  EXPECT_EQ(line.end % 5, 0);
  EXPECT_GT(line.end, 0);
  EXPECT_LE(line.width, 150 + kSlack);
  EXPECT_EQ(static_cast<int>(layout.glyphs.size()), line.end / 5 + 1);  // the pictures and the ellipsis
}

TEST(TextLayout, ShrinkTakesTheLargestSizeThatFits) {
  const TextSettings settings{.size = 80, .box = {400, 80}, .wrap = false};
  const TextLayout shrunk = SharedText().Layout("Grand Opening Sale", settings);
  TextSettings bigger = settings;
  // One unit above the chosen size must no longer fit, which shows that the search did not stop
  // more than a unit too early.
  bigger.size = shrunk.fontSize + 1;
  // Wrap mode reports the overflow instead of shrinking it away. The copied wrap = false still
  // matters, as otherwise the label could escape onto a second line.
  bigger.overflow = TextOverflow::Wrap;
  EXPECT_TRUE(SharedText().Layout("Grand Opening Sale", bigger).overflow);
  // The height of 80 is not what limits this label: at the chosen size it fills more than 380 of
  // the 400 units of width.
  EXPECT_GT(shrunk.size.x, 400 * 0.95f);
}

TEST(TextLayout, SizeTagsShrinkWithTheLabel) {
  const TextLayout layout =
      SharedText().Layout("Win <size=80>big</size> today", {.size = 40, .box = {200, 0}, .wrap = false});
  ASSERT_LT(layout.fontSize, 40);
  const float scale = layout.fontSize / 40;
  const GlyphQuad& w = layout.glyphs.front();
  // Blanks have no quads, so a quad's position in glyphs is not its character's index. Without the
  // tags the text is "Win big today", where index 4 is the b.
  const auto b = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                              [](const GlyphQuad& q) { return q.charIndex == 4; });
  ASSERT_NE(b, layout.glyphs.end());
  // distanceRange grows in step with a glyph's size, so it serves to measure that size: 80 to 40
  // is 2, and shrinking must leave the ratio alone.
  EXPECT_NEAR(b->distanceRange / w.distanceRange, 2, 0.01);
  // The spread is given at the font's design size and scaled to the drawn size, which is 40 *
  // scale for untagged text.
  EXPECT_NEAR(w.distanceRange, kDistanceSpread / float(kFontDesignSize) * 40 * scale, 0.01);
}

TEST(TextLayout, AlignmentPlacesLinesInTheRectangle) {
  const Vec2 box{600, 300};
  const struct {
    HorizontalAlign h;
    VerticalAlign v;
    float left;    // as a share of the free width
    float bottom;  // as a share of the free height
  } cases[] = {{HorizontalAlign::Left, VerticalAlign::Top, 0, 1},
               {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
               {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 0}};
  for (const auto& c : cases) {
    const TextLayout layout =
        SharedText().Layout("Showroom", {.size = 40, .box = box, .horizontal = c.h, .vertical = c.v});
    ASSERT_EQ(layout.lines.size(), 1u);
    const TextLine& line = layout.lines[0];
    EXPECT_NEAR(line.left, (box.x - line.width) * c.left, 0.01);
    EXPECT_NEAR(line.baseline - line.descent, (box.y - layout.size.y) * c.bottom, 0.01);
  }
}

TEST(TextLayout, RightToLeftScriptsRunRightToLeft) {
  for (const std::string text : {"\u05e9\u05dc\u05d5\u05dd", "\u0645\u0631\u062d\u0628\u0627"}) {
    const TextLayout layout = SharedText().Layout(text, {.size = 40});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].direction, TextDirection::RightToLeft);
    // The first character is drawn rightmost, the last leftmost.
    EXPECT_GT(layout.chars.front().rect.x, layout.chars.back().rect.x) << text;
    // Comparing each neighbour, not just the two ends, also catches a pair swapped in the middle.
    for (std::size_t i = 1; i < layout.chars.size(); ++i)
      EXPECT_LT(layout.chars[i].rect.x, layout.chars[i - 1].rect.x);
  }
  // Digits inside right-to-left text keep their own order.
  const TextLayout mixed = SharedText().Layout("\u05de\u05d7\u05d9\u05e8 120", {.size = 40});
  // Four letters and a blank come first, so indices 5 and 6 are the digits 1 and 2. The blank lies
  // left of the first letter, so the line as a whole still runs from the right.
  EXPECT_LT(mixed.chars[5].rect.x, mixed.chars[6].rect.x);
  EXPECT_LT(mixed.chars[4].rect.x, mixed.chars[0].rect.x);
}

TEST(TextLayout, OtherScriptsAndEmojiUseFallbackFonts) {
  FontLibrary& fonts = SharedText().fonts();
  Shaper shaper(fonts);
  const struct {
    std::u32string text;
    std::string family;
  } cases[] = {{U"\u6c7d\u8f66\u5e97", "CJK"},
               {U"\u0645\u0631\u062d\u0628\u0627", "Arabic"},
               {U"\u05e9\u05dc\u05d5\u05dd", "Hebrew"},
               {U"\U0001F697", "Emoji"},
               {U"\u041f\u0440\u0438", "Noto Sans"}};
  for (const auto& c : cases) {
    const ShapedLine& shaped = shaper.Shape(c.text, ParagraphDirection(c.text));
    ASSERT_FALSE(shaped.glyphs.empty());
    for (const ShapedGlyph& glyph : shaped.glyphs) {
      // Glyph 0 is what a font gives for a character it lacks.
      EXPECT_NE(glyph.glyph, 0u) << fonts.font(glyph.font).family;  // no empty box
      // Only part of the family name is compared, because a font's full name may carry more than
      // the script.
      EXPECT_NE(fonts.font(glyph.font).family.find(c.family), std::string::npos)
          << fonts.font(glyph.font).family;
    }
  }
  // Joined emoji, skin tones, flags and a heart asked to be a picture each come out as one picture.
  for (const std::u32string sequence : {U"\U0001F468\u200D\U0001F469\u200D\U0001F467",
                                        U"\U0001F44D\U0001F3FD", U"\U0001F1EC\U0001F1E7", U"\u2764\uFE0F"}) {
    const ShapedLine& shaped = shaper.Shape(sequence, TextDirection::LeftToRight);
    ASSERT_EQ(shaped.glyphs.size(), 1u) << EncodeUtf8(sequence);
    EXPECT_EQ(shaped.glyphs[0].font, fonts.emojiFont()) << EncodeUtf8(sequence);
  }
  // Latin stays in the primary font even beside another script.
  EXPECT_EQ(shaper.Shape(U"A\u6c7d", TextDirection::LeftToRight).glyphs.front().font, FontLibrary::kPrimary);

  const TextLayout layout = SharedText().Layout("\u6c7d\u8f66 \U0001F697", {.size = 40});
  // Four characters give three quads, as the blank has none, so the car is quad 2 and not 3.
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[0].atlas, GlyphAtlasKind::Distance);
  EXPECT_EQ(layout.glyphs[2].atlas, GlyphAtlasKind::Color);
  EXPECT_GT(layout.glyphs[2].rect.width, 30);  // scaled to the text's size
  EXPECT_LT(layout.glyphs[2].rect.width, 60);
}

TEST(TextLayout, ColourTagsColourTheirGlyphs) {
  const Color ink = Color::Hex(0x2D3142);
  const TextLayout layout = SharedText().Layout(
      "Buy <color=#F2994A>now</color> for <color='#4A90E2'>5</color>!", {.size = 40, .color = ink});
  ASSERT_EQ(layout.text, U"Buy now for 5!");
  std::vector<Color> expected(layout.text.size(), ink);
  // The tags are gone from layout.text, so "now" is at 4 to 6 and the 5 at 12. One tag quotes its
  // colour and the other does not; both forms must work.
  for (int i : {4, 5, 6}) expected[static_cast<std::size_t>(i)] = Color::Hex(0xF2994A);
  expected[12] = Color::Hex(0x4A90E2);
  ASSERT_EQ(layout.glyphs.size(), 11u);  // blanks draw nothing
  for (const GlyphQuad& quad : layout.glyphs)
    EXPECT_EQ(quad.color, expected[static_cast<std::size_t>(quad.charIndex)]) << quad.charIndex;
  // sourceIndex leads back to the tagged text: 4 characters of "Buy " and 15 of the opening tag
  // put the n at 19.
  EXPECT_EQ(layout.sourceIndex[4], 19);
}

TEST(TextLayout, CharacterPlacesFindLinksAndPictures) {
  // A picture's stand-in takes a square of one em and draws nothing.
  const TextLayout pictured = SharedText().Layout("Get \uFFFC 5", {.size = 40});
  ASSERT_EQ(pictured.chars.size(), 7u);
  EXPECT_NEAR(pictured.chars[4].rect.width, 40, 0.01);
  EXPECT_EQ(pictured.chars[4].glyph, -1);
  EXPECT_EQ(pictured.glyphs.size(), 4u);

  // A range over a line break gives one box on each line.
  const TextLayout wrapped =
      SharedText().Layout("Visit our wonderful showroom today", {.size = 40, .box = {300, 0}});
  ASSERT_GE(wrapped.lines.size(), 2u);
  const int first = 6, end = 28;  // "our wonderful showroom"
  const std::vector<Rect> boxes = wrapped.RangeBoxes(first, end);
  ASSERT_EQ(boxes.size(),
            static_cast<std::size_t>(wrapped.chars[end - 1].line - wrapped.chars[first].line + 1));
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_GT(boxes[0].y, boxes[1].y);
  EXPECT_TRUE(boxes[0].Contains(wrapped.chars[first].rect.center()));
  EXPECT_TRUE(boxes.back().Contains(wrapped.chars[end - 1].rect.center()));
  // Each drawn character points at its quad, and the quad back at it.
  for (std::size_t i = 0; i < wrapped.chars.size(); ++i) {
    // Blanks hold -1 and are passed over. The label must stay free of ligatures, since characters
    // that share a quad can't each be its charIndex.
    if (wrapped.chars[i].glyph >= 0) {
      EXPECT_EQ(wrapped.glyphs[static_cast<std::size_t>(wrapped.chars[i].glyph)].charIndex,
                static_cast<int>(i));
    }
  }
}

TEST(TextLayout, LigatureIsOneGlyphForItsCharacters) {
  Shaper shaper(SharedText().fonts());
  const ShapedLine& plain = shaper.Shape(U"fi", TextDirection::LeftToRight);
  // Whether f and i join is up to the font, so a font without the ligature skips the test and does
  // not fail it.
  if (plain.glyphs.size() != 1) GTEST_SKIP() << "the primary font has no fi ligature";
  const TextLayout layout = SharedText().Layout("fi", {.size = 40});
  ASSERT_EQ(layout.glyphs.size(), 1u);
  // The i has no quad of its own, yet it keeps its line and points at the shared quad, so it can
  // still be found by its index.
  EXPECT_EQ(layout.chars[1].line, 0);
  EXPECT_EQ(layout.chars[1].glyph, 0);
}

TEST(TextLayout, KerningMovesPairsTogether) {
  Shaper shaper(SharedText().fonts());
  const float pair = shaper.Shape(U"AV", TextDirection::LeftToRight).width;
  const float apart = shaper.Shape(U"A", TextDirection::LeftToRight).width +
                      shaper.Shape(U"V", TextDirection::LeftToRight).width;
  // Shaped apart, the letters have no neighbour to be kerned against, so their sum is the unkerned
  // width.
  EXPECT_LT(pair, apart);
}

TEST(TextLayout, RepeatedLabelIsQuick) {
  TextSystem& text = SharedText();
  const TextSettings settings{.size = 40, .box = {400, 80}};
  const std::string label = "Income 12.5K coins/s";
  // Pins the length, so that the time limit keeps its meaning if the label is edited.
  ASSERT_EQ(CharCount(label), 20u);
  // The first layout may have to shape and draw glyphs, so it is done before the clock starts.
  text.Layout(label, settings);
  constexpr int kRuns = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) text.Layout(label, settings);
  // The average over all runs, so a single stall of 2 ms adds only 1 microsecond to it.
  const auto each =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start) / kRuns;
  // Tens of microseconds even unoptimised and under sanitizers; the point is that nothing is shaped or drawn
  // again.
  EXPECT_LT(each.count(), 200) << each.count() << " us";
  RecordProperty("microseconds", std::to_string(each.count()));
}

}  // namespace
}  // namespace tarnbury
