/*
 * Draws a set of labels, then part of the distance atlas, into one picture and saves it as a PNG
 * to be looked at. Each label goes through the shared TextSystem's Layout, and TextImage::Draw
 * then paints the result with the same system. The assertions cover little, that each label has
 * glyphs and that the files are written; how the text looks is left to the eye. The pictures go to
 * the working directory, under fixed names.
 */
#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "text_image.h"
#include "text_test_support.h"

namespace tarnbury {
namespace {

// Draws the kinds of label the game shows, over the grass and on a card, to text_sample.png beside the tests.
TEST(TextSample, DrawsReadableLabels) {
  TextSystem& text = SharedText();
  TextImage image(1080, 1400, Color::Hex(0x8FD16A));
  const Color ink = Color::Hex(0x2D3142);
  const Color cream = Color::Hex(0xFFF8EC);

  // `at` is the lower-left corner of the label's box, measured from the bottom left of the image;
  // `card` asks for a cream panel behind it.
  struct Label {
    std::string text;
    TextSettings settings;
    Vec2 at;
    float outline;
    bool card;
  };
  // Places are set by hand so that boxes and cards don't overlap. The lower-left corner is kept
  // for the atlas, which ends at x 740 and y 380: the lowest label above it starts at 400 and the
  // card beside it at 750. A new label has to keep clear of that too.
  const Label labels[] = {
      {"Tarnbury Motors", {.size = 96, .box = {1000, 120}}, {40, 1260}, 5, false},
      {"Coins 1.25K  <color=#F2C94C>+320/s</color>  \U0001F697\U0001F4B0",
       {.size = 56, .box = {1000, 80}},
       {40, 1160},
       3,
       false},
      {"A long line of text wraps at word boundaries inside its card and never spills past the edge.",
       {.size = 40,
        .box = {600, 200},
        .horizontal = HorizontalAlign::Left,
        .vertical = VerticalAlign::Top,
        .color = ink},
       {40, 920},
       0,
       true},
      {"\u0627\u0634\u062a\u0631 \u0633\u064a\u0627\u0631\u0629 \u062c\u062f\u064a\u062f\u0629 "
       "\u0627\u0644\u064a\u0648\u0645 \u0645\u0646 \u0645\u0639\u0631\u0636\u0646\u0627 "
       "\u0627\u0644\u0643\u0628\u064a\u0631",
       {.size = 40, .box = {300, 150}, .horizontal = HorizontalAlign::Right, .color = ink},
       {760, 60},
       0,
       true},
      {"Shrinks to fit its box",
       {.size = 80, .box = {300, 70}, .wrap = false, .color = ink},
       {700, 1050},
       0,
       true},
      {"Cut off when it cannot fit at all, however small it gets",
       {.size = 40, .box = {300, 60}, .wrap = false, .overflow = TextOverflow::Truncate, .color = ink},
       {700, 950},
       0,
       true},
      {"<b>Bold</b> and <size=60>big</size> and <color='#EB5757'>red</color>",
       {.size = 44, .box = {1000, 80}},
       {40, 800},
       3,
       false},
      {"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 123  \u0645\u0631\u062d\u0628\u0627 "
       "\u0628\u0643\u0645",
       {.size = 56, .box = {1000, 90}},
       {40, 680},
       3,
       false},
      {"\u6b22\u8fce\u6765\u5230\u5854\u6069\u4f2f\u91cc\u6c7d\u8f66\u3002 \u3053\u3093\u306b\u3061\u306f",
       {.size = 56, .box = {1000, 90}},
       {40, 560},
       3,
       false},
      {"Smallest text: 28 px, outline 2 px. fi fl ffi AVAWAY",
       {.size = 28, .box = {1000, 50}},
       {40, 480},
       2,
       false},
      {"Caf\u00e9 \u00c5ngstr\u00f6m na\u00efve \u00df \u2014 \u20ac9.99 "
       "\u041f\u0440\u0438\u0432\u0435\u0442 \u0393\u03b5\u03b9\u03ac",
       {.size = 44, .box = {1000, 70}},
       {40, 400},
       3,
       false},
  };
  for (const Label& label : labels) {
    // The card goes down before the text, or it would cover it. It reaches 10 pixels past the box
    // on each side, hence 20 more in width and height.
    if (label.card)
      image.FillRect({label.at.x - 10, label.at.y - 10, label.settings.box.x + 20, label.settings.box.y + 20},
                     cream);
    const TextLayout layout = text.Layout(label.text, label.settings);
    EXPECT_FALSE(layout.glyphs.empty()) << label.text;
    image.Draw(layout, text, label.at, label.outline, Color::Hex(0x2D3142));
  }
  // The atlases themselves, shrunk, so that the packing can be seen too.
  const GlyphAtlas& distance = text.atlas(GlyphAtlasKind::Distance);
  for (int y = 0; y < 360; ++y) {
    for (int x = 0; x < 720; ++x) {
      // Both axes divide by 1440, twice the width shown and four times the height, so this is the
      // left half of the atlas and its first quarter of rows. In an atlas 2048 wide, x = 719 reads
      // column 1022.
      const int ax = x * distance.width() / 1440, ay = y * distance.height() / 1440;
      // Above the highest shelf the atlas holds no pixels: clear.
      const float v = ay < distance.rowsHeld()
                          ? distance.pixels()[static_cast<std::size_t>(ay) * distance.width() + ax] / 255.f
                          : 0.f;
      // FillRect counts y from the bottom, so the atlas's row 0 appears lowest.
      image.FillRect({static_cast<float>(x) + 20, static_cast<float>(y) + 20, 1, 1}, Color{v, v, v, 1});
    }
  }
  ASSERT_TRUE(image.SavePng("text_sample.png"));

  // The smallest size the game uses, white with its outline over the grass, enlarged four times.
  TextImage small(300, 60, Color::Hex(0x8FD16A));
  // The accented letters and the euro sign are typed directly, so this source must be read as
  // UTF-8.
  small.Draw(text.Layout("Sell 28px €5 Ágé", {.size = 28, .box = {300, 60}}), text, {0, 0}, 2,
             Color::Hex(0x2D3142));
  ASSERT_TRUE(small.Enlarged(4).SavePng("text_sample_small.png"));
}

}  // namespace
}  // namespace tarnbury
