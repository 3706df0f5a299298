#include "engine/render/packed_bitmap.h"

#include <algorithm>

namespace tarnbury {

PackedBitmap::PackedBitmap(const Bitmap& picture) : width_(picture.width), height_(picture.height) {
  const std::uint8_t* pixels = picture.rgba.data();
  const std::size_t count = picture.rgba.size() / 4;
  for (std::size_t i = 0; i < count;) {
    const std::uint8_t* pixel = pixels + i * 4;
    std::size_t end = i + 1;
    while (end < count && std::equal(pixel, pixel + 4, pixels + end * 4)) ++end;
    Run run{.length = static_cast<std::uint32_t>(end - i), .pixel = {}};
    std::copy(pixel, pixel + 4, run.pixel);
    runs_.push_back(run);
    i = end;
  }
  runs_.shrink_to_fit();
}

Bitmap PackedBitmap::Unpack() const {
  Bitmap picture(width_, height_);
  std::uint8_t* out = picture.rgba.data();
  for (const Run& run : runs_) {
    for (std::uint32_t k = 0; k < run.length; ++k, out += 4) std::copy(run.pixel, run.pixel + 4, out);
  }
  return picture;
}

}  // namespace tarnbury
