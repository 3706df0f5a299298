// The base of everything an interface draws: a colour, whether it takes pointer hits, and the triangles it
// puts inside its rectangle.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/widgets/rect_transform.h"

namespace tarnbury {

struct Material;

// Collects a graphic's triangles in its local space; the canvas moves them into canvas units and batches
// them.
class GraphicSink {
 public:
  virtual ~GraphicSink() = default;
  virtual void Add(UiMaterial material, const std::shared_ptr<const Texture>& texture,
                   std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices) = 0;
  // A quad from its bottom-left corner; uv as the draw list takes it (first texture row at the top).
  void Quad(UiMaterial material, const std::shared_ptr<const Texture>& texture, Rect rect, Color color,
            Rect uv = {0, 0, 1, 1});
};

// Vertices and indices gathered in one place, for tests and for shapes that are built up piecewise.
struct UiMesh : GraphicSink {
  struct Part {
    UiMaterial material;
    std::shared_ptr<const Texture> texture;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  std::vector<Part> parts;

  void Add(UiMaterial material, const std::shared_ptr<const Texture>& texture,
           std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices) override;
  // The covered area, adding up every triangle.
  float Area() const;
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color);
  // A multiplier kept apart from the colour, for state transitions of controls.
  Color tint() const { return tint_; }
  void SetTint(Color tint);
  Color drawColor() const { return color_ * tint_; }

  // Whether pointer hits may land on it.
  bool raycastTarget = true;
  // Drawn through this material's interface shader when set; graphics that share one change together.
  // Changing which material it is needs SetVerticesDirty; changing its properties does not.
  std::shared_ptr<Material> material;

  RectTransform* rectTransform() const;
  // Puts the triangles of this graphic, at its rectangle and colour.
  virtual void Emit(GraphicSink& sink) const;
  // Whether a point of its own plane is on it (inside its rectangle and past any hit filter).
  virtual bool HitsLocal(Vec2 local) const;
  // Sizes offered to layout: min, preferred (and no flexibility); none by default.
  virtual std::optional<Vec2> PreferredSize() const { return std::nullopt; }

  // After a change of how it looks.
  void SetVerticesDirty() const;
  // After a change that alters its preferred size.
  void SetLayoutDirty() const;

 private:
  Color color_ = kWhite;
  Color tint_ = kWhite;
};

}  // namespace tarnbury
