// A picture kept as runs of equal pixels: flat-coloured art packs to a small part of its size, for pictures
// drawn ahead of their use that should hold little memory until they are shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/bitmap.h"

namespace tarnbury {

class PackedBitmap {
 public:
  PackedBitmap() = default;
  explicit PackedBitmap(const Bitmap& picture);

  // The picture as it was packed, pixel for pixel.
  Bitmap Unpack() const;

  int width() const { return width_; }
  int height() const { return height_; }
  // What the runs take.
  std::size_t bytes() const { return runs_.size() * sizeof(Run); }

 private:
  struct Run {
    std::uint32_t length;
    std::uint8_t pixel[4];
  };

  int width_ = 0, height_ = 0;
  std::vector<Run> runs_;
};

}  // namespace tarnbury
