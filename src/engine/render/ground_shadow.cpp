#include "engine/render/ground_shadow.h"

#include <algorithm>
#include <limits>

namespace tarnbury {
namespace {

// Twice the signed area of the triangle o, a, b in (x, z): positive when anticlockwise.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, anticlockwise, of `points` (which it sorts); fewer than three corners when flat.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
  std::ranges::sort(points,
                    [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return {};
  // The monotone chain: the lower hull left to right, then the upper one back.
  std::vector<Vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (const Vec2& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

// Whether a point lies inside or on the triangle a, b, c of either turn.
bool Inside(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  const float ab = Cross(a, b, p), bc = Cross(b, c, p), ca = Cross(c, a, p);
  return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// Whether the hull covers little more than the triangles: the centres of a grid of cells over the hull's
// box, counted inside the hull and inside any triangle.
bool HullFits(const std::vector<Vec2>& hull, const std::vector<Vec2>& triangles) {
  Vec2 low = hull[0], high = hull[0];
  for (const Vec2& p : hull) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const float cell = std::max(high.x - low.x, high.y - low.y) / kGroundShadowGrid;
  if (cell <= 0) return true;
  const int columns = std::max(static_cast<int>((high.x - low.x) / cell), 1);
  const int rows = std::max(static_cast<int>((high.y - low.y) / cell), 1);
  std::vector<bool> covered(static_cast<std::size_t>(columns * rows), false);
  const auto centre = [&](int x, int y) { return low + (Vec2(x, y) + 0.5f) * cell; };
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const Vec2 &a = triangles[t], &b = triangles[t + 1], &c = triangles[t + 2];
    const Vec2 from = (glm::min(glm::min(a, b), c) - low) / cell,
               to = (glm::max(glm::max(a, b), c) - low) / cell;
    for (int y = std::max(static_cast<int>(from.y), 0); y <= std::min(static_cast<int>(to.y), rows - 1);
         ++y) {
      for (int x = std::max(static_cast<int>(from.x), 0); x <= std::min(static_cast<int>(to.x), columns - 1);
           ++x) {
        const std::size_t i = static_cast<std::size_t>(y * columns + x);
        if (!covered[i] && Inside(centre(x, y), a, b, c)) covered[i] = true;
      }
    }
  }
  int inHull = 0, inTriangles = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const Vec2 p = centre(x, y);
      bool in = true;
      for (std::size_t i = 0; in && i < hull.size(); ++i)
        in = Cross(hull[i], hull[(i + 1) % hull.size()], p) >= 0;
      if (!in) continue;
      ++inHull;
      if (covered[static_cast<std::size_t>(y * columns + x)]) ++inTriangles;
    }
  }
  return static_cast<float>(inHull) <= static_cast<float>(inTriangles) * (1 + kGroundShadowHullSlack);
}

// Drops the corners of a convex outline that cut off the least, down to kGroundShadowCorners: the rasteriser
// pays for every small block that a triangle's edge crosses, and the many corners of a rounded outline
// make long slivers of little area.
void Simplify(std::vector<Vec2>& hull) {
  while (hull.size() > static_cast<std::size_t>(kGroundShadowCorners)) {
    std::size_t least = 0;
    float leastArea = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < hull.size(); ++i) {
      const float area =
          Cross(hull[(i + hull.size() - 1) % hull.size()], hull[i], hull[(i + 1) % hull.size()]);
      if (area < leastArea) {
        leastArea = area;
        least = i;
      }
    }
    hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(least));
  }
}

}  // namespace

GroundShadow GroundShadowOf(const Mesh& mesh, const Mat4& model, const Vec3& sunDirection,
                            float groundHeight) {
  std::vector<Vec2> corners;
  corners.reserve(mesh.vertices.size());
  const float down = std::min(sunDirection.y, -1e-4f);
  for (const Vertex& v : mesh.vertices) {
    const Vec3 world(model * Vec4(v.position, 1));
    const float above = std::max(world.y - groundHeight, 0.f);
    const Vec3 ground = world + sunDirection * (above / -down);
    corners.emplace_back(ground.x, ground.z);
  }
  // Carried down, a face that the sun shines on turns clockwise in (x, z), which faces up; a mirroring
  // placement turns every face the other way.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  GroundShadow shadow;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2& a = corners[mesh.indices[i]];
    const Vec2& b = corners[mesh.indices[mirrored ? i + 2 : i + 1]];
    const Vec2& c = corners[mesh.indices[mirrored ? i + 1 : i + 2]];
    if (Cross(a, b, c) < 0) shadow.triangles.insert(shadow.triangles.end(), {a, b, c});
  }
  std::vector<Vec2> hull = Hull(std::move(corners));
  if (hull.size() >= 3 && HullFits(hull, shadow.triangles)) {
    Simplify(hull);
    shadow.outline = std::move(hull);
    shadow.triangles.clear();
  }
  return shadow;
}

void AppendGroundShadow(Mesh& shadow, const GroundShadow& ground, float groundHeight) {
  if (ground.empty()) return;
  const auto base = static_cast<std::uint32_t>(shadow.vertices.size());
  const auto put = [&](const Vec2& p) { shadow.vertices.push_back({.position = {p.x, groundHeight, p.y}}); };
  if (!ground.outline.empty()) {
    for (const Vec2& p : ground.outline) put(p);
    // Zigzag across the outline (0, 1, n-1, 2, n-2, ...), so that no triangle is a long sliver, each turned
    // clockwise in (x, z), which faces up.
    const auto n = static_cast<std::uint32_t>(ground.outline.size());
    std::vector<std::uint32_t> order{0};
    for (std::uint32_t low = 1, high = n - 1; low <= high;) {
      order.push_back(low++);
      if (low <= high) order.push_back(high--);
    }
    for (std::size_t k = 0; k + 2 < order.size(); ++k) {
      std::uint32_t a = order[k], b = order[k + 1], c = order[k + 2];
      if (Cross(ground.outline[a], ground.outline[b], ground.outline[c]) > 0) std::swap(b, c);
      shadow.indices.insert(shadow.indices.end(), {base + a, base + b, base + c});
    }
  } else {
    for (const Vec2& p : ground.triangles) put(p);
    for (std::uint32_t i = 0; i < ground.triangles.size(); ++i) shadow.indices.push_back(base + i);
  }
  shadow.MarkChanged();
}

}  // namespace tarnbury
