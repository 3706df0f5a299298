/*
 * Packs a bitmap into runs in storage order, running on across row ends, and unpacks by writing
 * them back in that order. Unpack has no bounds check, so the run lengths must add up to width
 * times height.
 */
#include "engine/render/packed_bitmap.h"

#include <algorithm>

namespace tarnbury {

PackedBitmap::PackedBitmap(const Bitmap& picture) : width_(picture.width), height_(picture.height) {
  const std::uint8_t* pixels = picture.rgba.data();
  const std::size_t count = picture.rgba.size() / 4;
  // Pixels A A A B give runs of 3 and 1; an empty picture gives none.
  for (std::size_t i = 0; i < count;) {
    const std::uint8_t* pixel = pixels + i * 4;
    std::size_t end = i + 1;
    while (end < count && std::equal(pixel, pixel + 4, pixels + end * 4)) ++end;
    Run run{.length = static_cast<std::uint32_t>(end - i), .pixel = {}};
    std::copy(pixel, pixel + 4, run.pixel);
    runs_.push_back(run);
    i = end;
  }
  // Drops spare capacity left by push_back, which bytes() does not count.
  runs_.shrink_to_fit();
}

Bitmap PackedBitmap::Unpack() const {
  Bitmap picture(width_, height_);
  std::uint8_t* out = picture.rgba.data();
  for (const Run& run : runs_) {
    // Byte by byte: a call to copy four bytes would cost more than the bytes.
    for (const std::uint8_t* end = out + std::size_t{run.length} * 4; out != end; out += 4) {
      out[0] = run.pixel[0];
      out[1] = run.pixel[1];
      out[2] = run.pixel[2];
      out[3] = run.pixel[3];
    }
  }
  return picture;
}

}  // namespace tarnbury
