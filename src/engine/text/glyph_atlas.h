// Glyph pictures packed into one texture's pixels on the CPU, with the part that changed since the renderer
// last uploaded it.
#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarnbury {

// Row 0 of the pixels is texture coordinate v = 0, as GL uploads it; rows run upwards in the picture.
class GlyphAtlas {
 public:
  // `channels` is 1 (a distance field) or 4 (RGBA with straight alpha).
  GlyphAtlas(int width, int height, int channels);

  // Room for a picture of that size, with a clear border, or nothing when the atlas is full.
  std::optional<PixelRect> Allocate(int width, int height);
  // Copies a picture into `rect`; `rows` holds rect.height rows of rect.width pixels, bottom row first.
  // The pixels reach only as high as the shelves opened so far; rows newly reached are marked changed
  // whole, so that every texel a glyph's quad can filter from is defined in the texture.
  void Write(const PixelRect& rect, std::span<const std::uint8_t> rows);
  // Empties the atlas and lets go of its pixels. Everything that pointed into it is stale: the generation
  // tells.
  void Reset();

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }
  // The rows from the bottom up to the top of the highest shelf written to, width() pixels each: an atlas
  // that is never drawn from holds no memory, and one that a language fills a little holds a little.
  std::span<const std::uint8_t> pixels() const { return pixels_; }
  int rowsHeld() const {
    return static_cast<int>(pixels_.size() / (static_cast<std::size_t>(width_) * channels_));
  }
  // Grows by one on every Reset, so that a holder of texture coordinates knows to lay out again.
  std::uint32_t generation() const { return generation_; }

  // The union of what changed since the last ClearDirty, or nothing.
  std::optional<PixelRect> dirty() const { return dirty_; }
  void ClearDirty() { dirty_.reset(); }

 private:
  void MarkDirty(const PixelRect& rect);
  // Makes the pixels reach at least `rows` rows up.
  void Hold(int rows);

  // Pictures go on shelves: rows as high as the tallest picture that opened them, filled left to right.
  struct Shelf {
    int y, height, used;
  };

  int width_, height_, channels_;
  std::vector<std::uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  std::optional<PixelRect> dirty_;
  std::uint32_t generation_ = 0;
};

}  // namespace tarnbury
