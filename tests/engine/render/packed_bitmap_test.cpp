#include "engine/render/packed_bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tarnbury {
namespace {

Bitmap Filled(int width, int height, std::uint8_t value) {
  Bitmap picture(width, height);
  std::fill(picture.rgba.begin(), picture.rgba.end(), value);
  return picture;
}

// Runs that end at the last pixel, pixels that differ in one channel only, and a picture with no pixels:
// whatever is packed comes back pixel for pixel, or a picture drawn ahead would show damaged.
TEST(PackedBitmap, GivesBackEveryPixel) {
  Bitmap stripes = Filled(5, 3, 0);
  for (std::size_t i = 0; i < stripes.rgba.size(); ++i)
    stripes.rgba[i] = static_cast<std::uint8_t>(i % 7 == 0);
  Bitmap lastDiffers = Filled(4, 4, 200);
  lastDiffers.rgba.back() = 201;
  const std::optional<Bitmap> art = Bitmap::FromSvg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><circle cx='32' cy='32' r='20' "
      "fill='#F7C843' stroke='#2D3142' stroke-width='5'/></svg>",
      64, 64);
  ASSERT_TRUE(art);
  for (const Bitmap& picture : {Filled(8, 2, 9), stripes, lastDiffers, Bitmap(0, 0), *art}) {
    const Bitmap back = PackedBitmap(picture).Unpack();
    EXPECT_EQ(back.width, picture.width);
    EXPECT_EQ(back.height, picture.height);
    EXPECT_EQ(back.rgba, picture.rgba);
  }
}

TEST(PackedBitmap, FlatArtTakesAFractionOfItsPixels) {
  const std::optional<Bitmap> art = Bitmap::FromSvg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256'><rect x='8' y='8' width='240' "
      "height='240' rx='28' fill='#6E4FB3'/></svg>",
      256, 256);
  ASSERT_TRUE(art);
  EXPECT_LT(PackedBitmap(*art).bytes(), art->rgba.size() / 8);
}

}  // namespace
}  // namespace tarnbury
