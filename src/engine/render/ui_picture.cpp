#include "engine/render/ui_picture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <variant>

#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/shader_library.h"
#include "engine/render/shader_sources.h"

namespace tarnbury {
namespace {

// The picture is marked for drawing again in tiles of this many pixels a side.
constexpr int kTile = 32;
// How far past the last match one of this frame's pieces is looked for among the last frame's: past a
// long run of changed text, but not so far that one piece brought to the front unmatches the rest.
constexpr std::size_t kLookAhead = 2048;
// Past this many rectangles, each of which draws what reaches it apart, larger tiles cost less.
constexpr std::size_t kMostRuns = 48;

// What a command draws, folded into one number: equal for two commands that leave the same pixels.
class CommandHash {
 public:
  template <class T>
  void Add(const T& value) {
    Bytes(&value, sizeof value);
  }
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, bytes += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes, 8);
      Step(word);
    }
    std::uint64_t rest = 0x100 | size;
    for (std::size_t i = 0; i < size; ++i) rest = rest << 8 | bytes[i];
    Step(rest);
  }
  // Textures among a material's values count by which they are.
  void Add(const std::shared_ptr<const Texture>& texture) { Add(texture.get()); }
  void Add(const MaterialProperties& properties) {
    for (const auto& [name, value] : properties.values()) {
      Bytes(name.data(), name.size());
      Add(value.index());
      std::visit([&](const auto& v) { Add(v); }, value);
    }
  }
  std::uint64_t value() const { return state_ ^ state_ >> 31; }

 private:
  void Step(std::uint64_t word) {
    state_ = (state_ ^ word) * 0xFF51AFD7ED558CCDull;
    state_ = state_ << 27 | state_ >> 37;
  }
  std::uint64_t state_ = 0x84222325CBF29CE4ull;
};

constexpr std::string_view kCompositeVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pixel;
uniform vec2 u_targetSize;
out vec2 v_uv;
void main() {
  v_uv = a_pixel / u_targetSize;
  gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The picture is premultiplied and of the target's size: each pixel takes its own texel. A plain read of
// one texture, which a rasteriser on the processor draws on a path of its own for such copies.
constexpr std::string_view kCompositeFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 o_color;
void main() { o_color = texture(u_picture, v_uv); }
)";

}  // namespace

PixelBox ClipBox(const DrawList& list, const Rect& clip) {
  const Vec2 low = list.offset + clip.min() * list.scale;
  const Vec2 high = list.offset + clip.max() * list.scale;
  const Vec2i from(glm::floor(low)), to(glm::ceil(high));
  return {from.x, from.y, std::max(to.x, from.x), std::max(to.y, from.y)};
}

UiPicture::UiPicture()
    : composite_(std::make_unique<ShaderProgram>("interface picture", kCompositeVertex, kCompositeFragment)) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  glBindVertexArray(0);
}

UiPicture::~UiPicture() {
  if (!gl::ContextAlive()) return;
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

std::span<const PixelBox> UiPicture::bounds(std::size_t list) const {
  return boxes_.size() > list ? std::span<const PixelBox>(boxes_[list]) : std::span<const PixelBox>();
}

void UiPicture::Mark(std::vector<std::uint8_t>& tiles, const PixelBox& box) const {
  if (box.empty()) return;
  for (int ty = box.y0 / kTile; ty <= (box.y1 - 1) / kTile; ++ty)
    for (int tx = box.x0 / kTile; tx <= (box.x1 - 1) / kTile; ++tx)
      tiles[std::size_t(ty) * tiles_.x + tx] = 1;
}

void UiPicture::Plan(std::span<const DrawList> lists, Vec2i size, bool whole) {
  if (!picture_ || picture_->size() != size) {
    picture_ = std::make_unique<RenderTarget>(size.x, size.y, 1);
    whole = true;
  }
  tiles_ = {(size.x + kTile - 1) / kTile, (size.y + kTile - 1) / kTile};
  const std::size_t tileCount = std::size_t(tiles_.x) * tiles_.y;
  dirtyTiles_.assign(tileCount, whole ? 1 : 0);
  coveredTiles_.assign(tileCount, 0);

  // This frame's pieces, each with what it draws and where. A piece is a run of a command's triangles
  // that share vertices (a quad, a glyph, a panel's frame): a batch of many moves in one place only.
  const PixelBox screen{0, 0, size.x, size.y};
  next_.clear();
  boxes_.resize(lists.size());
  for (std::size_t l = 0; l < lists.size(); ++l) {
    const DrawList& list = lists[l];
    std::vector<PixelBox>& boxes = boxes_[l];
    boxes.assign(list.commands().size(), PixelBox{});
    int masks = 0;
    for (std::size_t c = 0; c < list.commands().size(); ++c) {
      const DrawCommand& command = list.commands()[c];
      if (command.indexCount == 0) continue;
      const int depth = StepMasks(command, masks);

      CommandHash state;
      state.Add(list.scale);
      state.Add(list.offset);
      state.Add(command.kind);
      state.Add(command.material);
      state.Add(depth);
      state.Add(command.texture.get());
      if (command.texture) state.Add(command.texture->version());
      const PixelBox clip = command.clip ? ClipBox(list, *command.clip) & screen : screen;
      state.Add(command.clip.has_value());
      state.Add(clip);
      if (const Material* shaded = command.shaderMaterial.get()) {
        state.Add(shaded->shader.get());
        state.Add(shaded->properties);
      }

      const auto indices = list.indices().subspan(command.firstIndex, command.indexCount);
      PixelBox& all = boxes[c];
      for (std::size_t t = 0; t + 3 <= indices.size();) {
        // The piece runs on while its triangles reach back to vertices it already has.
        std::uint32_t lowest = indices[t], highest = indices[t];
        std::size_t end = t;
        do {
          for (std::size_t k = end; k < end + 3; ++k) {
            lowest = std::min(lowest, indices[k]);
            highest = std::max(highest, indices[k]);
          }
          end += 3;
        } while (end + 3 <= indices.size() &&
                 std::min({indices[end], indices[end + 1], indices[end + 2]}) <= highest);
        Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
        for (std::size_t k = t; k < end; ++k) {
          low = glm::min(low, list.vertices()[indices[k]].position);
          high = glm::max(high, list.vertices()[indices[k]].position);
        }
        // A pixel past each side, for whatever the rasteriser rounds outwards.
        const Vec2i from(glm::floor(list.offset + low * list.scale));
        const Vec2i to(glm::ceil(list.offset + high * list.scale));
        PixelBox box = PixelBox{from.x - 1, from.y - 1, to.x + 1, to.y + 1} & clip;
        if (box.empty()) box = {};

        CommandHash hash = state;
        const auto vertices = list.vertices().subspan(lowest, highest - lowest + 1);
        hash.Bytes(vertices.data(), vertices.size_bytes());
        for (std::size_t k = t; k < end; ++k) hash.Add(indices[k] - lowest);
        next_.push_back({hash.value(), box});
        if (!box.empty()) {
          all = all.empty() ? box
                            : PixelBox{std::min(all.x0, box.x0), std::min(all.y0, box.y0),
                                       std::max(all.x1, box.x1), std::max(all.y1, box.y1)};
          if (command.kind == DrawCommand::Kind::Draw) Mark(coveredTiles_, box);
        }
        t = end;
      }
    }
  }

  // Matched in order, so that what stays keeps its place among the rest: what has no match in the other
  // frame, new or gone, is drawn again wherever it reaches.
  if (!whole) {
    // The last frame's pieces by what they draw, to look each new one up among them.
    order_.resize(last_.size());
    for (std::size_t k = 0; k < last_.size(); ++k) order_[k] = {last_[k].hash, k};
    std::ranges::sort(order_);
    std::size_t j = 0;
    for (const Record& record : next_) {
      const auto at = std::ranges::lower_bound(order_, std::pair{record.hash, j});
      if (at == order_.end() || at->first != record.hash || at->second > j + kLookAhead) {
        Mark(dirtyTiles_, record.box);
        continue;
      }
      for (; j < at->second; ++j) Mark(dirtyTiles_, last_[j].box);
      j = at->second + 1;
    }
    for (; j < last_.size(); ++j) Mark(dirtyTiles_, last_[j].box);
  }
  std::swap(last_, next_);

  dirty_ = Runs(dirtyTiles_);
  covered_ = Runs(coveredTiles_);
  redrawn_ = 0;
  for (const PixelBox& box : dirty_) redrawn_ += box.area();
}

std::vector<PixelBox> UiPicture::Runs(const std::vector<std::uint8_t>& tiles) const {
  // Runs of marked tiles along each row, each joined to the one straight below it when they match; when
  // that leaves too many, the same with tiles twice as large.
  std::vector<std::uint8_t> coarse;
  const PixelBox screen{0, 0, picture_->width(), picture_->height()};
  for (int merge = 1;; merge *= 2) {
    const Vec2i grid = (tiles_ + merge - 1) / merge;
    coarse.assign(std::size_t(grid.x) * grid.y, 0);
    for (int ty = 0; ty < tiles_.y; ++ty)
      for (int tx = 0; tx < tiles_.x; ++tx)
        if (tiles[std::size_t(ty) * tiles_.x + tx]) coarse[std::size_t(ty / merge) * grid.x + tx / merge] = 1;
    std::vector<PixelBox> runs, open, still;
    for (int ty = 0; ty < grid.y; ++ty) {
      still.clear();
      for (int tx = 0; tx < grid.x;) {
        if (!coarse[std::size_t(ty) * grid.x + tx]) {
          ++tx;
          continue;
        }
        const int start = tx;
        while (tx < grid.x && coarse[std::size_t(ty) * grid.x + tx]) ++tx;
        const auto below =
            std::ranges::find_if(open, [&](const PixelBox& b) { return b.x0 == start && b.x1 == tx; });
        still.push_back({start, below != open.end() ? below->y0 : ty, tx, ty + 1});
        if (below != open.end()) open.erase(below);
      }
      runs.insert(runs.end(), open.begin(), open.end());
      std::swap(open, still);
    }
    runs.insert(runs.end(), open.begin(), open.end());
    if (runs.size() > kMostRuns && grid.x * grid.y > 1) continue;
    const int side = kTile * merge;
    for (PixelBox& box : runs)
      box = PixelBox{box.x0 * side, box.y0 * side, box.x1 * side, box.y1 * side} & screen;
    return runs;
  }
}

void UiPicture::BeginRedraw() const {
  picture_->Bind();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 0);
  glClearStencil(0);
  glEnable(GL_SCISSOR_TEST);
  for (const PixelBox& box : dirty_) {
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

void UiPicture::Composite(const RenderTarget& target) const {
  if (covered_.empty()) return;
  std::vector<Vec2> corners;
  corners.reserve(covered_.size() * 6);
  for (const PixelBox& b : covered_) {
    const Vec2 p0(b.x0, b.y0), p1(b.x1, b.y0), p2(b.x1, b.y1), p3(b.x0, b.y1);
    corners.insert(corners.end(), {p0, p1, p2, p0, p2, p3});
  }
  target.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  composite_->Use();
  composite_->Set("u_targetSize", Vec2(target.size()));
  composite_->Set("u_picture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_->texture()->id());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Vec2)), corners.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace tarnbury
