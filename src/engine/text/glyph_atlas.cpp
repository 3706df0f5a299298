#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace tarnbury {
namespace {

// Pixels kept clear around each picture, so that filtering never reads a neighbour.
constexpr int kBorder = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int channels)
    : width_(width), height_(height), channels_(channels) {}

std::optional<PixelRect> GlyphAtlas::Allocate(int width, int height) {
  const int w = width + 2 * kBorder;
  const int h = height + 2 * kBorder;
  if (w > width_ || h > height_) return std::nullopt;
  // The lowest shelf that fits it without wasting more than a third of its height.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (shelf.height >= h && shelf.height * 2 <= h * 3 && shelf.used + w <= width_ &&
        (!best || shelf.height < best->height)) {
      best = &shelf;
    }
  }
  if (!best) {
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + h > height_) return std::nullopt;
    shelves_.push_back({top, h, 0});
    best = &shelves_.back();
  }
  const PixelRect rect{best->used + kBorder, best->y + kBorder, width, height};
  best->used += w;
  return rect;
}

void GlyphAtlas::Write(const PixelRect& rect, std::span<const std::uint8_t> rows) {
  // Up to the top of the picture's shelf, which holds its clear border.
  int top = rect.y + rect.height + kBorder;
  for (const Shelf& shelf : shelves_) {
    if (rect.y >= shelf.y && rect.y < shelf.y + shelf.height) top = std::max(top, shelf.y + shelf.height);
  }
  Hold(std::min(top, height_));
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * channels_;
  for (int row = 0; row < rect.height; ++row) {
    std::memcpy(&pixels_[(static_cast<std::size_t>(rect.y + row) * width_ + rect.x) * channels_],
                &rows[row * rowBytes], rowBytes);
  }
  MarkDirty(rect);
}

void GlyphAtlas::Reset() {
  shelves_.clear();
  ++generation_;
  // The texture keeps the old pictures, but nothing draws from them: rows are sent again, cleared, as the
  // new pictures reach them.
  std::vector<std::uint8_t>().swap(pixels_);
  dirty_.reset();
}

void GlyphAtlas::Hold(int rows) {
  const int held = rowsHeld();
  if (rows <= held) return;
  pixels_.resize(static_cast<std::size_t>(rows) * width_ * channels_, 0);
  MarkDirty(PixelRect{0, held, width_, rows - held});
}

void GlyphAtlas::MarkDirty(const PixelRect& rect) {
  if (!dirty_) {
    dirty_ = rect;
    return;
  }
  const int x0 = std::min(dirty_->x, rect.x);
  const int y0 = std::min(dirty_->y, rect.y);
  const int x1 = std::max(dirty_->x + dirty_->width, rect.x + rect.width);
  const int y1 = std::max(dirty_->y + dirty_->height, rect.y + rect.height);
  dirty_ = PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace tarnbury
