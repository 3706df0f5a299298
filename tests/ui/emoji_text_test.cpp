/*
 * Checks how tagged text turns into emoji and tappable links: first the table parser alone, then a
 * label laid out with real text metrics. Each label test sets content, reads back the rewritten
 * text or the link boxes, and may tap through the UI event service. Taps land in two lists, one
 * fed by the label's click callback and one by the URL-opening hook, so a test can tell a link
 * that was touched from one that was opened. The hook is shared beyond the fixture and is reset
 * after each test.
 */
#include "ui/widgets/emoji_text.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/text_system_layouter.h"
#include "engine/widgets/ui_events.h"
#include "ui_fixture.h"
#include "util/zor_upgrade.h"

namespace tarnbury {
namespace {

TEST(EmojiIndex, ReadsTheTableAndSkipsLinesItCannotRead) {
  const EmojiIndex index = EmojiIndex::Parse(
      "name\ttag\temoji\n"
      "car\t[car]\t\xF0\x9F\x9A\x97\n"
      "\n"
      "short\t[short]\n"
      "bad\t[no tag]\tx\n"
      "empty\t[empty]\t\n"
      "again\t[car]\tX\n"
      "key\t[key]\t\xF0\x9F\x94\x91\textra\r\n");
  // Only the first [car] line and the [key] line count. The latter also shows that a fourth column
  // and a carriage return do not leak into the glyph.
  EXPECT_EQ(index.size(), 2u);
  ASSERT_NE(index.Find("[car]"), nullptr);
  // A repeated tag keeps the first line's emoji.
  EXPECT_EQ(index.Find("[car]")->glyph, "\xF0\x9F\x9A\x97");
  ASSERT_NE(index.Find("[key]"), nullptr);
  EXPECT_EQ(index.Find("[key]")->glyph, "\xF0\x9F\x94\x91");
  for (const char* skipped : {"[short]", "[empty]", "name", "[tag]"}) EXPECT_EQ(index.Find(skipped), nullptr);
}

class EmojiTextTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // laid() asks this same layouter for its glyphs, so the positions it reports can be compared
    // with the label's link boxes.
    engine.Service<UiEvents>().SetTextLayouter(std::make_unique<TextSystemLayouter>());
    Object& o = AddUiChild(*safeArea, "Label");
    RectOf(o).Place({0.5f, 0.5f}, {0, 0}, {600, 400});
    label = &o.Add<EmojiText>();
    label->SetFontSize(40);
    label->SetAlignment(Alignment::UpperLeft);
    label->onHrefClick = [this](const std::string& name) { tapped.push_back(name); };
    // Returning true reports the page as opened without leaving the test.
    ZorUpgrade::openUrl = [this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    };
    Frame();
  }
  void TearDown() override {
    // The hook holds this fixture's pointer, so it has to go before the fixture does.
    ZorUpgrade::ResetHooks();
    UiTest::TearDown();
  }
  void TapAt(Vec2 local) {
    const Vec2 screen = RectOf(label->object()).LocalToScreen(local);
    UiEvents& events = engine.Service<UiEvents>();
    events.PointerDown(0, screen);
    events.PointerUp(0, screen);
  }
  // The rectangles of the glyphs drawn in the link colour, in the label's local space.
  std::vector<Rect> LinkGlyphs() {
    std::vector<Rect> found;
    const Rect rect = RectOf(label->object()).rect();
    for (const GlyphQuad& glyph : laid().glyphs) {
      // The link colour #f35959 has red 243/255 = 0.95 and green 89/255 = 0.35, so it passes both
      // limits, while white text fails on green.
      if (glyph.color.r < 0.9f || glyph.color.g > 0.4f) continue;
      // Layout positions count from the box's corner, so the rectangle's origin is added to reach
      // local space.
      found.push_back({glyph.rect.x + rect.x, glyph.rect.y + rect.y, glyph.rect.width, glyph.rect.height});
    }
    return found;
  }
  const TextLayout& laid() {
    label->links();
    TextRequest request;
    request.size = label->fontSize();
    request.box = RectOf(label->object()).rect().size();
    request.alignment = label->alignment();
    // The member keeps the layout alive, so the returned reference holds until the next call of
    // laid() replaces it.
    layout = engine.Service<UiEvents>().textLayouter().Layout(label->text(), request).layout;
    return *layout;
  }
  static bool Inside(const Rect& inner, const std::vector<Rect>& boxes) {
    // Testing the centre lets a glyph overhang its box slightly and still count as covered.
    const Vec2 centre{inner.x + inner.width / 2, inner.y + inner.height / 2};
    for (const Rect& box : boxes)
      if (box.Contains(centre)) return true;
    return false;
  }

  EmojiText* label = nullptr;
  std::shared_ptr<const TextLayout> layout;
  std::vector<std::string> tapped, opened;
};

TEST_F(EmojiTextTest, ALinkBecomesColouredTextWithItsVertexRange) {
  label->SetContent("abc <a href=https://example.org/>defg</a> hij");
  EXPECT_EQ(label->text(), "abc <color='#f35959'>defg</color> hij");
  ASSERT_EQ(label->links().size(), 1u);
  // Indices count four vertices per character of the rewritten string, markup included: "abc " is
  // 4 characters and the opening colour tag 17, so the link starts at 4 * 21 = 84. Its last vertex
  // is 4 * 25 - 1 = 99, an inclusive end.
  EXPECT_EQ(label->links()[0].startIndex, 4 * 21);
  EXPECT_EQ(label->links()[0].endIndex, 4 * 25 - 1);
  EXPECT_EQ(label->links()[0].name, "https://example.org/");
}

TEST_F(EmojiTextTest, KnownTagsBecomeEmojiAndOthersStayAsText) {
  label->SetContent("a [car] b [nothere] c");
  EXPECT_EQ(label->text(), "a \xF0\x9F\x9A\x97 b [nothere] c");
  // With rich text off, even a known tag stays as typed.
  label->SetRichText(false);
  label->SetContent("a [car] b");
  EXPECT_EQ(label->text(), "a [car] b");
}

// Emoji in front of a link, one tag of three letters and one of five, must not move its boxes off its text.
TEST_F(EmojiTextTest, LinkBoxesCoverTheLinkAfterEmojiOfAnyLength) {
  label->SetContent("[car][coin][party] go to <a href=https://example.org/>the dealer</a> now");
  const std::vector<HrefInfo>& links = label->links();
  ASSERT_EQ(links.size(), 1u);
  ASSERT_FALSE(links[0].boxes.empty());
  const std::vector<Rect> glyphs = LinkGlyphs();
  ASSERT_EQ(glyphs.size(), 9u);  // "the dealer" less its blank
  for (const Rect& glyph : glyphs) EXPECT_TRUE(Inside(glyph, links[0].boxes));
  // Nothing drawn before the link lies in its boxes.
  const TextLayout& drawn = laid();
  for (const GlyphQuad& glyph : drawn.glyphs) {
    // Stopping here relies on glyphs coming in rising character order. Indices 0 to 2 are the
    // emoji and 3 to 5 are " go".
    if (glyph.charIndex >= 6) break;  // three emoji and " go" come first
    const Rect rect = RectOf(label->object()).rect();
    EXPECT_FALSE(Inside({glyph.rect.x + rect.x, glyph.rect.y + rect.y, glyph.rect.width, glyph.rect.height},
                        links[0].boxes));
  }
}

TEST_F(EmojiTextTest, ATapOpensOnlyWebLinksAndAWrappedLinkAnswersOnBothLines) {
  // The narrower box forces the first link to wrap, which gives it at least two boxes.
  RectOf(label->object()).Place({0.5f, 0.5f}, {0, 0}, {300, 400});
  label->SetContent(
      "<a href=https://example.org/a>a link that wraps over lines</a> <a href=file:///etc/hosts>file</a> "
      "<a href=javascript:x()>script</a>");
  const std::vector<HrefInfo> links = label->links();
  ASSERT_EQ(links.size(), 3u);
  ASSERT_GE(links[0].boxes.size(), 2u);
  // One opening is expected for each box of the wrapped link, since every box is tapped once.
  std::vector<std::string> expected(links[0].boxes.size(), "https://example.org/a");
  for (const Rect& box : links[0].boxes) TapAt({box.x + box.width / 2, box.y + box.height / 2});
  for (std::size_t i = 1; i < 3; ++i) {
    const Rect& box = links[i].boxes.at(0);
    TapAt({box.x + box.width / 2, box.y + box.height / 2});
  }
  // Far below the text: no link.
  TapAt({0, -190});
  EXPECT_EQ(opened, expected);
  // The other two links still report their taps to the callback; they are missing only from the
  // opened list compared above.
  expected.insert(expected.end(), {"file:///etc/hosts", "javascript:x()"});
  EXPECT_EQ(tapped, expected);
}

}  // namespace
}  // namespace tarnbury
