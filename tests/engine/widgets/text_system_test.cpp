/*
 * Lays out real label text and checks overflow, shrinking and the glyph quads that reach the
 * canvas's draw list. The fixture installs a TextSystemLayouter in the UI events service before
 * any label is made, and each label is a box of fixed size centred on the canvas root.
 */
#include <gtest/gtest.h>

#include "engine/widgets/text.h"
#include "engine/widgets/text_system_layouter.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using testing::UiTest;

class LabelsWithFonts : public UiTest {
 protected:
  LabelsWithFonts() { events.SetTextLayouter(std::make_unique<TextSystemLayouter>()); }

  Text& Label(std::string content, Vec2 size) {
    Text& text = Box(root(), "Label", {0, 0}, size).Add<Text>();
    text.SetFontSize(40);
    text.SetText(std::move(content));
    return text;
  }
};

TEST_F(LabelsWithFonts, ReportOverflowAndShrinkWithinTheirLimits) {
  Text& fits = Label("Coins", {400, 80});
  EXPECT_FALSE(fits.overflow());
  Text& spills = Label("A sentence far too long for this narrow little box", {200, 60});
  EXPECT_TRUE(spills.overflow());
  // Shrinking stops at the given 28, which is still too large for this sentence, so the overflow
  // stays reported.
  spills.SetBestFit(true, 28);
  EXPECT_TRUE(spills.overflow());
  Text& shrinks = Label("Showroom upgrades", {300, 60});
  shrinks.SetWrap(false);
  shrinks.SetBestFit(true, 20);
  EXPECT_FALSE(shrinks.overflow());
  EXPECT_LT(shrinks.shownFontSize(), 40);
  auto shown = events.ShownTexts();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[1].overflow);
}

TEST_F(LabelsWithFonts, DrawTheirGlyphsInsideTheirRectangle) {
  Label("Buy", {300, 100});
  const DrawList& list = canvas->drawList();
  ASSERT_FALSE(list.commands().empty());
  EXPECT_EQ(list.commands()[0].material, UiMaterial::TextDistance);
  EXPECT_EQ(list.vertices().size(), 3u * 4);
  // The box sits at the middle of the 1080 by 1920 screen, so half its size on either side of
  // (540, 960) bounds every glyph corner.
  for (const UiVertex& vertex : list.vertices()) {
    EXPECT_GE(vertex.position.x, 540 - 150);
    EXPECT_LE(vertex.position.x, 540 + 150);
    EXPECT_GE(vertex.position.y, 960 - 50);
    EXPECT_LE(vertex.position.y, 960 + 50);
  }
}

}  // namespace
}  // namespace tarnbury
