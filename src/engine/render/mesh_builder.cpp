/*
 * Turns simple shapes into flat-shaded triangles. The solids compute corners in local space and
 * hand each flat side to Face, mostly through Quad, Triangle or Polygon, with a rough outward
 * direction. Face finds the normal, cuts the polygon up with Triangulate, places it by transform_
 * and appends it to mesh_. Shapes may thus list corners in either turn, as long as they go round
 * the edge. Wedge goes through Extrude, which uses Inset for bevels.
 */
#include "engine/render/mesh_builder.h"

#include <limits>
#include <numeric>

namespace tarnbury {
namespace {

// Compared with doubled areas: the cross products in Triangulate and the length of Newell's sum in
// Face.
constexpr float kTinyArea = 1e-10f;
// A sharp corner's inset point would shoot far out; this caps it at a few times the inset distance.
constexpr float kMaxMiter = 3;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Needs a, b, c anticlockwise, as Triangulate arranges; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

Vec3 AxisVector(int axis, float length) {
  Vec3 v(0);
  v[axis] = length;
  return v;
}

// A point given with y along the cylinder's axis, turned so that y lies along `axis` (a rotation, not a
// mirror).
Vec3 OnAxis(Axis axis, Vec3 p) {
  switch (axis) {
    case Axis::X:
      return {p.y, p.z, p.x};
    case Axis::Z:
      return {p.z, p.x, p.y};
    case Axis::Y:
      break;
  }
  return p;
}

}  // namespace

// Sums the cross products of neighbouring corners, the modulo closing the loop; anticlockwise is
// positive. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
float SignedArea2(std::span<const Vec2> outline) {
  float area = 0;
  for (std::size_t i = 0; i < outline.size(); ++i)
    area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return area;
}

// Returns indices into `outline`, three per triangle, for an outline of either turn, since `left`
// is first put in anticlockwise order. The unit square gives {3, 0, 1}, then {1, 2, 3} from the
// corners that remain.
std::vector<int> Triangulate(std::span<const Vec2> outline) {
  std::vector<int> triangles;
  if (outline.size() < 3) return triangles;
  std::vector<int> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  if (SignedArea2(outline) < 0) std::reverse(left.begin(), left.end());

  // Ear clipping: cut off a convex corner whose triangle holds no other corner, until one triangle is left.
  while (left.size() > 3) {
    const std::size_t n = left.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      const int p = left[(i + n - 1) % n], c = left[i], q = left[(i + 1) % n];
      const Vec2 a = outline[p], b = outline[c], d = outline[q];
      if (Cross(b - a, d - b) <= kTinyArea) continue;
      bool empty = true;
      for (int other : left) {
        if (other == p || other == c || other == q) continue;
        // Corners that coincide with the ear's own are passed over: InTriangle counts the boundary
        // as inside, so an outline that visits one point twice could otherwise block its own ears.
        if (outline[other] != a && outline[other] != b && outline[other] != d &&
            InTriangle(outline[other], a, b, d)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {p, c, q});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // Each pass must shorten `left`, or the loop would never end.
    if (!clipped) {
      // Only straight or crossing corners remain: drop one, as it adds no area worth keeping.
      left.erase(left.begin());
    }
  }
  if (std::abs(Cross(outline[left[1]] - outline[left[0]], outline[left[2]] - outline[left[1]])) > kTinyArea) {
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  }
  return triangles;
}

std::vector<Vec2> Inset(std::span<const Vec2> outline, float distance) {
  const std::size_t n = outline.size();
  std::vector<Vec2> inset(outline.begin(), outline.end());
  if (n < 3) return inset;
  const float side = SignedArea2(outline) >= 0 ? 1.f : -1.f;
  auto inward = [&](std::size_t from) {
    const Vec2 d = Normalized(outline[(from + 1) % n] - outline[from]);
    return Vec2{-d.y, d.x} * side;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 before = inward((i + n - 1) % n), after = inward(i);
    const float meet = 1 + glm::dot(before, after);
    // When an edge doubles back on the one before, the normals cancel and `meet` nears zero; one
    // normal then replaces the division.
    Vec2 miter = meet > 1e-4f ? (before + after) / meet : after;
    if (glm::length(miter) > kMaxMiter) miter = Normalized(miter) * kMaxMiter;
    inset[i] = outline[i] + miter * distance;
  }
  return inset;
}

// `outward` only picks the side and need not have unit length. Each call adds its own vertices
// with one normal, so neighbouring faces keep a hard edge between them.
void MeshBuilder::Face(std::span<const Vec3> corners, Vec3 outward, bool withUv) {
  const std::size_t n = corners.size();
  if (n < 3) return;
  // Newell's normal copes with any planar polygon, convex or not.
  Vec3 normal(0);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = corners[i], b = corners[(i + 1) % n];
    normal += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  if (glm::length(normal) < kTinyArea) return;
  if (glm::dot(normal, outward) < 0) normal = -normal;
  normal = glm::normalize(normal);

  const Vec3 size = glm::abs(normal);
  // Flattens along the normal's largest component, since dropping another could squash the polygon
  // to a line: a floor with normal (0,1,0) drops y and uses (z, x).
  const int drop = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
  const int u = (drop + 1) % 3, v = (drop + 2) % 3;
  std::vector<Vec2> flat;
  flat.reserve(n);
  for (const Vec3& p : corners) flat.push_back({p[u], p[v]});
  const std::vector<int> triangles = Triangulate(flat);
  if (triangles.empty()) return;

  const glm::mat3 linear(transform_);
  const Vec3 worldNormal = Normalized(glm::transpose(glm::inverse(linear)) * normal);
  const bool mirrored = glm::determinant(linear) < 0;
  const glm::u8vec4 color = PackColor(color_);
  const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  static constexpr Vec2 kQuadUv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 uv = withUv && n == 4 ? kQuadUv[i] : Vec2{0, 0};
    mesh_.vertices.push_back({Vec3(transform_ * Vec4(corners[i], 1)), worldNormal, color, uv});
  }
  for (std::size_t t = 0; t < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // Clockwise seen from the front: the cross product of the first two edges points out of the face.
    if (glm::dot(glm::cross(corners[b] - corners[a], corners[c] - corners[a]), normal) < 0) std::swap(b, c);
    // The test above ran on local corners; a mirroring transform_ reverses their turn, so the
    // order is reversed to match.
    if (mirrored) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
  }
}

void MeshBuilder::Polygon(std::span<const Vec3> corners, Vec3 outward) { Face(corners, outward, false); }

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  const Vec3 corners[] = {a, b, c, d};
  Face(corners, outward, true);
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  const Vec3 corners[] = {a, b, c};
  Face(corners, outward, false);
}

void MeshBuilder::Plane(Vec3 center, Vec2 size) {
  const Vec3 h{size.x / 2, 0, size.y / 2};
  Quad(center + Vec3{-h.x, 0, -h.z}, center + Vec3{h.x, 0, -h.z}, center + Vec3{h.x, 0, h.z},
       center + Vec3{-h.x, 0, h.z}, kUp);
}

void MeshBuilder::Box(Vec3 center, Vec3 size, float bevel) {
  const Vec3 half = glm::abs(size) / 2.f;
  bevel = std::clamp(bevel, 0.f, std::min({half.x, half.y, half.z}));
  // Each corner of the box stands for three points, one on each face that meets there.
  auto point = [&](Vec3 sign, int axis) {
    // Pulls the corner in by the bevel on all axes, then back out along one: for size (2,2,2),
    // bevel 0.25 and sign (1,1,1), axis 0 gives (1, 0.75, 0.75) from the center.
    return center + sign * (half - bevel) + AxisVector(axis, sign[axis] * bevel);
  };
  auto sign = [](int corner) {
    return Vec3{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
  };

  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      Vec3 corners[4];
      const Vec2 around[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int i = 0; i < 4; ++i) {
        Vec3 at(0);
        at[axis] = s;
        at[u] = around[i].x;
        at[v] = around[i].y;
        corners[i] = point(at, axis);
      }
      Face(corners, AxisVector(axis, s), true);
    }
  }
  // With no bevel the three points of a corner coincide, so the six faces already close the box.
  if (bevel <= 0) return;
  for (int along = 0; along < 3; ++along) {
    const int a = (along + 1) % 3, c = (along + 2) % 3;
    for (float sa : {-1.f, 1.f}) {
      for (float sc : {-1.f, 1.f}) {
        Vec3 low(0), high(0);
        low[a] = high[a] = sa;
        low[c] = high[c] = sc;
        low[along] = -1;
        high[along] = 1;
        Quad(point(low, a), point(high, a), point(high, c), point(low, c),
             AxisVector(a, sa) + AxisVector(c, sc));
      }
    }
  }
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 s = sign(corner);
    Triangle(point(s, 0), point(s, 1), point(s, 2), s);
  }
}

// Draws the side in (z, y), with full height at -z and the share `frontHeight` of it at +z: height
// 2 and share 0.25 put the front's top 0.5 above the bottom. At zero or below, the profile is a
// triangle.
void MeshBuilder::Wedge(Vec3 center, Vec3 size, float frontHeight, float bevel) {
  const Vec3 h = size / 2.f;
  std::vector<Vec2> profile{{center.z - h.z, center.y - h.y}, {center.z + h.z, center.y - h.y}};
  if (frontHeight > 0)
    profile.push_back({center.z + h.z, center.y - h.y + size.y * std::min(frontHeight, 1.f)});
  profile.push_back({center.z - h.z, center.y + h.y});
  Extrude(profile, size.x, {.bevel = bevel, .centerX = center.x});
}

void MeshBuilder::Cylinder(Vec3 center, float radius, float length, CylinderOptions options) {
  const int segments = std::max(options.segments, 3);
  const float endRadius = options.endRadius < 0 ? radius : options.endRadius;
  const float step = 2 * kPi / segments;
  // Half a segment's turn puts a flat side, not an edge, at the bottom.
  const float start = step / 2;
  std::vector<Vec3> low(segments), high(segments);
  for (int i = 0; i < segments; ++i) {
    const float angle = start + i * step;
    const Vec3 around{std::cos(angle), 0, std::sin(angle)};
    low[i] = center + OnAxis(options.axis, around * radius + Vec3{0, -length / 2, 0});
    high[i] = center + OnAxis(options.axis, around * endRadius + Vec3{0, length / 2, 0});
  }
  const Vec3 axis = OnAxis(options.axis, kUp);
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    const float mid = start + (i + 0.5f) * step;
    const Vec3 outward = OnAxis(options.axis, {std::cos(mid), 0, std::sin(mid)});
    // An end of no radius has its whole ring on one point, so each side becomes a triangle; the
    // caps below are skipped there for the same reason.
    if (endRadius <= 0) {
      Triangle(low[i], low[j], high[i], outward);
    } else if (radius <= 0) {
      Triangle(low[i], high[j], high[i], outward);
    } else {
      Quad(low[i], low[j], high[j], high[i], outward);
    }
  }
  if (!options.caps) return;
  if (radius > 0) Polygon(low, -axis);
  if (endRadius > 0) Polygon(high, axis);
}

void MeshBuilder::Ball(Vec3 center, float radius, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  auto point = [&](int ring, int segment) {
    const float latitude = -kPi / 2 + kPi * ring / rings;
    const float longitude = 2 * kPi * segment / segments;
    return center + radius * Vec3{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                  std::cos(latitude) * std::sin(longitude)};
  };
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      const Vec3 a = point(ring, segment), b = point(ring, segment + 1);
      const Vec3 c = point(ring + 1, segment + 1), d = point(ring + 1, segment);
      const Vec3 outward = (a + b + c + d) / 4.f - center;
      // At a pole the ring's points fall together, so one of each pair is left out; having at
      // least two rings keeps the two cases apart.
      if (ring == 0) {
        Triangle(a, c, d, outward);
      } else if (ring == rings - 1) {
        Triangle(a, b, c, outward);
      } else {
        Quad(a, b, c, d, outward);
      }
    }
  }
}

void MeshBuilder::Extrude(std::span<const Vec2> outline, float width, ExtrudeOptions options) {
  if (outline.size() < 3 || width <= 0) return;
  std::vector<Vec2> profile(outline.begin(), outline.end());
  // `across` takes the right-hand side of an edge as outward, which holds only for an
  // anticlockwise profile: a bottom edge running towards +z gives (0, -1, 0).
  if (SignedArea2(profile) < 0) std::reverse(profile.begin(), profile.end());
  const std::size_t n = profile.size();
  float lowest = profile[0].y, highest = profile[0].y;
  for (Vec2 p : profile) {
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  const float bevel = std::clamp(options.bevel, 0.f, width / 2);
  auto at = [&](Vec2 p, float side, float shrink) {
    // The half-width shrinks evenly with height: width 2 and topInset 0.3 leave 0.85 halfway up. A
    // profile of no height gets rise 0 instead of a division by zero.
    const float rise = highest > lowest ? (p.y - lowest) / (highest - lowest) : 0;
    const float half = std::max(width / 2 - options.topInset * rise - shrink, 0.f);
    return Vec3{options.centerX + side * half, p.y, p.x};
  };
  // Outward across a profile edge; the profile runs anticlockwise in (z, y).
  auto across = [&](std::size_t i) {
    const Vec2 d = profile[(i + 1) % n] - profile[i];
    return Normalized(Vec3{0, -d.x, d.y});
  };

  // With a bevel, the caps take the inset profile at full width while the outer rim stops `bevel`
  // short on each side; the strips below join them, corner i to corner i.
  const std::vector<Vec2> face = bevel > 0 ? Inset(profile, bevel) : profile;
  for (float side : {-1.f, 1.f}) {
    std::vector<Vec3> cap;
    cap.reserve(n);
    for (Vec2 p : face) cap.push_back(at(p, side, 0));
    Polygon(cap, {side, 0, 0});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    Quad(at(profile[i], -1, bevel), at(profile[j], -1, bevel), at(profile[j], 1, bevel),
         at(profile[i], 1, bevel), across(i));
    if (bevel <= 0) continue;
    for (float side : {-1.f, 1.f}) {
      Quad(at(face[i], side, 0), at(face[j], side, 0), at(profile[j], side, bevel),
           at(profile[i], side, bevel), across(i) + Vec3{side, 0, 0});
    }
  }
}

void MeshBuilder::Add(const Mesh& mesh) {
  // White would change no colour, so passing no tint spares Append unpacking and repacking each
  // vertex.
  if (color_ == kWhite) {
    mesh_.Append(mesh, transform_);
  } else {
    mesh_.Append(mesh, transform_, color_);
  }
}

// Judges a triangle by the sum of its corner normals, not its winding: with lowestNormalY at -0.5,
// a face pointing straight down (-1) goes and an upright wall (0) stays. Vertices are copied on
// first use, so shared ones stay shared and unused ones are dropped.
Mesh WithoutUndersides(const Mesh& mesh, float lowestNormalY) {
  Mesh kept;
  std::vector<std::uint32_t> renumbered(mesh.vertices.size(), std::numeric_limits<std::uint32_t>::max());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t* corner = &mesh.indices[i];
    const Vec3 normal =
        mesh.vertices[corner[0]].normal + mesh.vertices[corner[1]].normal + mesh.vertices[corner[2]].normal;
    if (Normalized(normal).y < lowestNormalY) continue;
    for (int k = 0; k < 3; ++k) {
      std::uint32_t& to = renumbered[corner[k]];
      if (to == std::numeric_limits<std::uint32_t>::max()) {
        to = static_cast<std::uint32_t>(kept.vertices.size());
        kept.vertices.push_back(mesh.vertices[corner[k]]);
      }
      kept.indices.push_back(to);
    }
  }
  kept.MarkChanged();
  return kept;
}

}  // namespace tarnbury
