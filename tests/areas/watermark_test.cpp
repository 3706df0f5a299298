// The photo's watermarks: where each lands and how it blends.
#include <gtest/gtest.h>

#include "areas/screenshot_panel.h"
#include "engine/render/bitmap.h"

namespace tarnbury {
namespace {

Bitmap Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Bitmap picture(width, height);
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    picture.rgba[i] = r;
    picture.rgba[i + 1] = g;
    picture.rgba[i + 2] = b;
    picture.rgba[i + 3] = a;
  }
  return picture;
}

// The columns and rows (from the bottom) where the picture is no longer the background's grey.
struct Covered {
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
};
Covered Changed(const Bitmap& picture) {
  Covered c;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y).r < 0.9f) continue;
      c.left = std::min(c.left, x);
      c.right = std::max(c.right, x);
      c.bottom = std::min(c.bottom, y);
      c.top = std::max(c.top, y);
    }
  }
  return c;
}

TEST(Watermark, LeftAndRightAlignmentsPlaceTheMarkFortyPixelsFromTheirEdgesAndTheBottom) {
  const Bitmap logo = Filled(100, 100, 255, 255, 255, 255);
  struct Case {
    int alignment;
    int left, right;
  };
  for (const Case& c : {Case{0, 40, 139}, Case{1, 460, 559}}) {
    SCOPED_TRACE(c.alignment);
    Bitmap photo = Filled(600, 900, 40, 40, 40, 255);
    AddWatermark(photo, logo, 40, 40, c.alignment);
    const Covered covered = Changed(photo);
    EXPECT_EQ(covered.left, c.left);
    EXPECT_EQ(covered.right, c.right);
    EXPECT_EQ(covered.bottom, 40);
    EXPECT_EQ(covered.top, 139);
  }
}

TEST(Watermark, AnyOtherAlignmentDrawsNothingAndWhatFallsOutsideIsLeftOut) {
  const Bitmap logo = Filled(100, 100, 255, 255, 255, 255);
  Bitmap photo = Filled(150, 120, 40, 40, 40, 255);
  const Bitmap before = photo;
  AddWatermark(photo, logo, 40, 40, 2);
  EXPECT_EQ(photo.rgba, before.rgba);
  // Narrower than two marks and their margins: the right one starts left of the left one, and is clipped.
  AddWatermark(photo, logo, 40, 40, 1);
  const Covered covered = Changed(photo);
  EXPECT_EQ(covered.left, 10);
  EXPECT_EQ(covered.right, 109);
  EXPECT_EQ(covered.top, 119);
}

TEST(Watermark, AHalfClearMarkMovesEachChannelHalfwayToIt) {
  const Bitmap mark = Filled(10, 10, 255, 255, 255, 128);
  Bitmap photo = Filled(100, 100, 0, 0, 0, 255);
  AddWatermark(photo, mark, 0, 0, 0);
  const Color mixed = photo.At(5, 5);
  EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.a, 1 + (0.5f - 1) * 0.5f, 0.01f);
}

}  // namespace
}  // namespace tarnbury
