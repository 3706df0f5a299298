/*
 * Keeps a list of named values and turns it into one triangle mesh: a web of rings and spokes,
 * then a filled shape over it. ClearGroups, AddGroup and SetValue change the list and mark the
 * vertices dirty, and Emit rebuilds the whole mesh from the list, placing every corner through
 * AxisEnd.
 */
#include "areas/radar_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnbury {
namespace {

constexpr float kLineWidth = 4;

void AddQuadLine(std::vector<UiVertex>& vertices, std::vector<std::uint32_t>& indices, Vec2 a, Vec2 b,
                 Color color) {
  const Vec2 along = b - a;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Coinciding ends give no direction to widen along, and the division below would put NaN into
  // the mesh.
  if (length <= 0) return;
  const Vec2 side = Vec2{-along.y, along.x} / length * (kLineWidth / 2);
  const auto first = static_cast<std::uint32_t>(vertices.size());
  for (Vec2 p : {a - side, a + side, b + side, b - side}) vertices.push_back({p, {0, 0}, color});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
}

}  // namespace

void RadarChart::ClearGroups() {
  groups_.clear();
  SetVerticesDirty();
}

void RadarChart::AddGroup(std::string name) {
  groups_.push_back({std::move(name), 0});
  SetVerticesDirty();
}

bool RadarChart::SetValue(const std::string& group, double value) {
  for (Group& g : groups_) {
    if (g.name != group) continue;
    g.value = value;
    SetVerticesDirty();
    return true;
  }
  return false;
}

Vec2 RadarChart::AxisEnd(int k) const {
  const Rect area = rectTransform() ? rectTransform()->rect() : Rect{};
  const float radius = std::min(area.width, area.height) / 2;
  // At least 1, so that an empty chart does not divide by zero below. With four groups, axis 1
  // gets pi/2 - pi/2 = 0 and points right.
  const int n = std::max(1, static_cast<int>(groups_.size()));
  // The first axis points straight up, the others follow clockwise.
  const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * k / n;
  return area.center() + Vec2{std::cos(angle), std::sin(angle)} * radius;
}

void RadarChart::Emit(GraphicSink& sink) const {
  const int n = static_cast<int>(groups_.size());
  // Fewer than three corners enclose no area, so neither web nor shape is drawn.
  if (n < 3 || !rectTransform()) return;
  const Vec2 centre = rectTransform()->rect().center();
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int ring = 1; ring <= rings; ++ring) {
    const float share = static_cast<float>(ring) / rings;
    for (int k = 0; k < n; ++k) {
      const Vec2 a = centre + (AxisEnd(k) - centre) * share;
      const Vec2 b = centre + (AxisEnd((k + 1) % n) - centre) * share;
      AddQuadLine(vertices, indices, a, b, webColor);
    }
  }
  for (int k = 0; k < n; ++k) AddQuadLine(vertices, indices, centre, AxisEnd(k), webColor);
  // The value shape: a fan around the centre.
  const auto hub = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({centre, {0, 0}, fillColor});
  for (int k = 0; k < n; ++k) {
    // With a maximum of 10, a value of 5 lands halfway out and 12 stops at the rim. A maximum of 0
    // or less folds the shape into the centre instead of dividing by it.
    const float share =
        maximum > 0 ? static_cast<float>(std::clamp(groups_[k].value / maximum, 0.0, 1.0)) : 0;
    vertices.push_back({centre + (AxisEnd(k) - centre) * share, {0, 0}, fillColor});
  }
  for (int k = 0; k < n; ++k) {
    indices.push_back(hub);
    indices.push_back(hub + 1 + k);
    // The remainder joins the last corner back to the first and closes the fan.
    indices.push_back(hub + 1 + (k + 1) % n);
  }
  sink.Add(UiMaterial::Color, nullptr, vertices, indices);
}

}  // namespace tarnbury
