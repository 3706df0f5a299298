/*
 * Turns rectangles into indexed triangles and hands them to a sink. Quad builds the corners and
 * goes through the virtual Add, which UiMesh implements by gathering parts. The setters of Graphic
 * only flag the canvas found through GetInParent; the geometry itself is made when Emit reads the
 * rectangle and the colour.
 */
#include "engine/widgets/graphic.h"

#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"

namespace tarnbury {

void GraphicSink::Quad(UiMaterial material, const std::shared_ptr<const Texture>& texture, Rect rect,
                       Color color, Rect uv) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // The v axis is flipped: bottom corners take uv.y + uv.height, so the default uv gives the
  // bottom left (0, 1).
  const UiVertex corners[] = {{{rect.x, rect.y}, {uv.x, uv.y + uv.height}, color},
                              {{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y + uv.height}, color},
                              {{rect.x + rect.width, rect.y + rect.height}, {uv.x + uv.width, uv.y}, color},
                              {{rect.x, rect.y + rect.height}, {uv.x, uv.y}, color}};
  const std::uint32_t order[] = {0, 1, 2, 0, 2, 3};
  Add(material, texture, corners, order);
}

void UiMesh::Add(UiMaterial material, const std::shared_ptr<const Texture>& texture,
                 std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices) {
  // Only the last part is compared, which keeps the order of drawing: textures A, B, A make three
  // parts.
  if (parts.empty() || parts.back().material != material || parts.back().texture != texture)
    parts.push_back({material, texture, {}, {}});
  Part& part = parts.back();
  // Incoming indices count from the caller's first vertex. A second quad in the same part has base
  // 4, so 0, 1, 2 become 4, 5, 6.
  const auto base = static_cast<std::uint32_t>(part.vertices.size());
  part.vertices.insert(part.vertices.end(), vertices.begin(), vertices.end());
  for (std::uint32_t index : indices) part.indices.push_back(base + index);
}

float UiMesh::Area() const {
  float area = 0;
  for (const Part& part : parts) {
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      const Vec2 a = part.vertices[part.indices[i]].position;
      const Vec2 b = part.vertices[part.indices[i + 1]].position;
      const Vec2 c = part.vertices[part.indices[i + 2]].position;
      // Half the absolute cross product, so winding does not matter; overlapping triangles count
      // twice.
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  }
  return area;
}

void Graphic::SetColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetTint(Color tint) {
  if (tint_ == tint) return;
  tint_ = tint;
  SetVerticesDirty();
}

RectTransform* Graphic::rectTransform() const { return object().Get<RectTransform>(); }

void Graphic::Emit(GraphicSink& sink) const {
  if (RectTransform* rect = rectTransform()) sink.Quad(UiMaterial::Color, nullptr, rect->rect(), drawColor());
}

bool Graphic::HitsLocal(Vec2 local) const {
  RectTransform* rect = rectTransform();
  return rect && rect->rect().Contains(local);
}

void Graphic::SetVerticesDirty() const {
  if (Canvas* canvas = object().GetInParent<Canvas>()) canvas->MarkMeshDirty();
}

void Graphic::SetLayoutDirty() const {
  if (Canvas* canvas = object().GetInParent<Canvas>()) canvas->MarkLayoutDirty();
}

}  // namespace tarnbury
