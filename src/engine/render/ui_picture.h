// The interface kept as a picture between frames: the lists drawn over the world change in few places
// from one frame to the next, while a rasteriser on the processor pays for every pixel of every command.
// The picture holds the interface alone, premultiplied, and only the parts of it that changed are drawn
// again; each frame lays it over the world in one draw.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace tarnbury {

class ShaderProgram;

// A rectangle of whole pixels, from (x0, y0) up to but not including (x1, y1), origin bottom-left.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : long(x1 - x0) * (y1 - y0); }
  PixelBox operator&(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool operator==(const PixelBox&) const = default;
};

// The number of masks open where the command draws; moves `masks` past it.
inline int StepMasks(const DrawCommand& command, int& masks) {
  const int depth = masks;
  if (command.kind == DrawCommand::Kind::PushMask) ++masks;
  if (command.kind == DrawCommand::Kind::PopMask) masks = std::max(masks - 1, 0);
  return depth;
}

// The pixels a command's clip lets through, as the scissor cuts them.
PixelBox ClipBox(const DrawList& list, const Rect& clip);

class UiPicture {
 public:
  // Needs a current context.
  UiPicture();
  ~UiPicture();
  UiPicture(const UiPicture&) = delete;
  UiPicture& operator=(const UiPicture&) = delete;

  // Compares the frame's lists with the last frame's and works out what to draw again: all of it when
  // `whole`, or when the size changed.
  void Plan(std::span<const DrawList> lists, Vec2i size, bool whole);
  // The parts of the picture to draw again, which never overlap.
  const std::vector<PixelBox>& dirty() const { return dirty_; }
  // Where each command of the plan's list `list` may draw (empty for one that draws nothing).
  std::span<const PixelBox> bounds(std::size_t list) const;
  // Binds the picture and clears its parts to draw again to clear, stencil included.
  void BeginRedraw() const;
  // Lays the picture over the target where it holds any interface.
  void Composite(const RenderTarget& target) const;
  // The pixels the last plan draws again.
  long redrawnPixels() const { return redrawn_; }

 private:
  struct Record {
    std::uint64_t hash = 0;
    PixelBox box;
  };
  void Mark(std::vector<std::uint8_t>& tiles, const PixelBox& box) const;
  // The marked tiles as few disjoint rectangles.
  std::vector<PixelBox> Runs(const std::vector<std::uint8_t>& tiles) const;

  std::unique_ptr<RenderTarget> picture_;
  std::unique_ptr<ShaderProgram> composite_;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0;
  std::vector<Record> last_, next_;
  std::vector<std::pair<std::uint64_t, std::size_t>> order_;
  // Where each command of each list may draw.
  std::vector<std::vector<PixelBox>> boxes_;
  Vec2i tiles_{0};
  std::vector<std::uint8_t> dirtyTiles_, coveredTiles_;
  std::vector<PixelBox> dirty_, covered_;
  long redrawn_ = 0;
};

}  // namespace tarnbury
