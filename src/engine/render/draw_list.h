// The 2D draw list: what the interface hands the renderer to draw over the world each frame, in screen space.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace tarnbury {

class Texture;
struct Material;

// How a command's pixels come from its texture and vertex colours.
enum class UiMaterial {
  Color,      // vertex colour alone; the texture is ignored
  Texture,    // texture times vertex colour
  TextAlpha,  // the texture's first channel is coverage: vertex colour with that alpha (glyph atlases)
  // The texture's first channel is a distance field, 0.5 on the outline: vertex colour inside it, with an
  // edge one screen pixel soft at any size (the text layer's glyph atlas).
  TextDistance,
};

struct UiVertex {
  Vec2 position;  // in list units, origin bottom-left; see DrawList::scale
  Vec2 uv;        // texture coordinates, origin at the texture's first row
  Color color;
};

struct DrawCommand {
  enum class Kind {
    Draw,      // draws its triangles
    PushMask,  // its triangles become a mask: later draws show only inside it (and inside any outer mask)
    PopMask,   // ends the innermost mask
  };
  Kind kind = Kind::Draw;
  UiMaterial material = UiMaterial::Color;
  std::shared_ptr<const Texture> texture;
  // In list units; drawing outside it is cut off.
  std::optional<Rect> clip;
  // Into the list's indices.
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  // A material whose interface shader draws this command instead of the plain program; its properties
  // are read when the list is drawn, so a change shows without building the list again.
  std::shared_ptr<const Material> shaderMaterial;
};

// Commands draw in order with straight-alpha blending. Triangles may wind either way.
class DrawList {
 public:
  // A list unit is `scale` pixels, and list point (0, 0) is pixel `offset`: a canvas centred between bars is
  // drawn with its canvas-to-pixel scale and the left bar's width as offset.
  float scale = 1;
  Vec2 offset{0, 0};

  void Draw(UiMaterial material, std::shared_ptr<const Texture> texture, std::span<const UiVertex> vertices,
            std::span<const std::uint32_t> indices, std::optional<Rect> clip = std::nullopt,
            std::shared_ptr<const Material> shaderMaterial = nullptr) {
    commands_.push_back(Add(DrawCommand::Kind::Draw, material, std::move(texture), vertices, indices, clip));
    commands_.back().shaderMaterial = std::move(shaderMaterial);
  }
  // A quad from its bottom-left corner, with uv running from (0, 1) there to (1, 0) top right.
  void Quad(UiMaterial material, std::shared_ptr<const Texture> texture, Rect rect, Color color,
            std::optional<Rect> clip = std::nullopt, Rect uv = {0, 0, 1, 1}) {
    const UiVertex corners[] = {{{rect.x, rect.y}, {uv.x, uv.y + uv.height}, color},
                                {{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y + uv.height}, color},
                                {{rect.x + rect.width, rect.y + rect.height}, {uv.x + uv.width, uv.y}, color},
                                {{rect.x, rect.y + rect.height}, {uv.x, uv.y}, color}};
    const std::uint32_t order[] = {0, 1, 2, 0, 2, 3};
    Draw(material, std::move(texture), corners, order, clip);
  }
  // The shape's coverage (its texture's alpha, if it has one) is the mask. Masks nest.
  void PushMask(UiMaterial material, std::shared_ptr<const Texture> texture,
                std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices,
                std::optional<Rect> clip = std::nullopt) {
    commands_.push_back(
        Add(DrawCommand::Kind::PushMask, material, std::move(texture), vertices, indices, clip));
    masks_.push_back(commands_.size() - 1);
  }
  // Ends the innermost mask; does nothing when none is open.
  void PopMask() {
    if (masks_.empty()) return;
    DrawCommand pop = commands_[masks_.back()];
    pop.kind = DrawCommand::Kind::PopMask;
    commands_.push_back(std::move(pop));
    masks_.pop_back();
  }

  void Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    masks_.clear();
  }
  bool empty() const { return commands_.empty(); }

  std::span<const UiVertex> vertices() const { return vertices_; }
  std::span<const std::uint32_t> indices() const { return indices_; }
  std::span<const DrawCommand> commands() const { return commands_; }

 private:
  DrawCommand Add(DrawCommand::Kind kind, UiMaterial material, std::shared_ptr<const Texture> texture,
                  std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices,
                  std::optional<Rect> clip) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto first = static_cast<std::uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::uint32_t index : indices) indices_.push_back(base + index);
    return {kind,   material, std::move(texture), clip, first, static_cast<std::uint32_t>(indices.size()),
            nullptr};
  }

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<std::size_t> masks_;
};

}  // namespace tarnbury
