// The modelling kit: chunky, flat-shaded pieces (boxes, wedges, cylinders, extruded side profiles) with
// vertex colours, placed and merged into one mesh.
#pragma once

#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/mesh.h"

namespace tarnbury {

enum class Axis { X, Y, Z };

struct CylinderOptions {
  int segments = 12;
  Axis axis = Axis::Y;
  // Radius at the +axis end; negative means the same as the other end, 0 makes a cone.
  float endRadius = -1;
  bool caps = true;
};

struct ExtrudeOptions {
  // Cut off each edge where the sides meet the outline's walls.
  float bevel = 0;
  // How much narrower each side is at the outline's highest point than at its lowest, tapering in between:
  // a cabin that leans in, or a roof.
  float topInset = 0;
  // Where across x the middle of the width lies.
  float centerX = 0;
};

// Models are written facing +z with y up, so a side profile is drawn in the (z, y) plane and extruded across
// x. Every face gets its own normal: the low-poly look.
class MeshBuilder {
 public:
  // The colour of the pieces that follow.
  MeshBuilder& SetColor(Color color) {
    color_ = color;
    return *this;
  }
  // Places the pieces that follow (scale, then rotate, then move), until it is set again.
  MeshBuilder& SetTransform(const Mat4& transform) {
    transform_ = transform;
    return *this;
  }
  MeshBuilder& Place(Vec3 position, Quat rotation = kNoRotation, Vec3 scale = Vec3(1)) {
    return SetTransform(Compose(position, rotation, scale));
  }
  MeshBuilder& ResetTransform() { return SetTransform(Mat4(1)); }
  const Mat4& transform() const { return transform_; }

  // A flat polygon, convex or not, given in order around its edge; it faces the side of `outward`.
  void Polygon(std::span<const Vec3> corners, Vec3 outward);
  // A flat four-sided face, uv running 0..1 from the first corner along the second.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
  // An upward-facing rectangle on the xz plane.
  void Plane(Vec3 center, Vec2 size);

  // An axis-aligned box whose twelve edges are cut off by `bevel`.
  void Box(Vec3 center, Vec3 size, float bevel = 0);
  // A box whose top slopes down towards +z, to `frontHeight` of its height there (0 is a ramp to the floor).
  void Wedge(Vec3 center, Vec3 size, float frontHeight = 0, float bevel = 0);
  // Centred on `center`, `length` long along its axis.
  void Cylinder(Vec3 center, float radius, float length, CylinderOptions options = {});
  // A low-poly ball: `rings` bands from pole to pole, `segments` around.
  void Ball(Vec3 center, float radius, int rings = 4, int segments = 8);
  // An outline in the (z, y) plane, in order (either way round, concave allowed, no crossings), swept
  // `width` across x.
  void Extrude(std::span<const Vec2> profile, float width, ExtrudeOptions options = {});

  // Another mesh placed by the current transform and tinted by the current colour.
  void Add(const Mesh& mesh);

  const Mesh& mesh() const { return mesh_; }
  Mesh Build() {
    mesh_.MarkChanged();
    return std::move(mesh_);
  }

 private:
  // Appends one planar face given in local space.
  void Face(std::span<const Vec3> corners, Vec3 outward, bool withUv);

  Mesh mesh_;
  Color color_ = kWhite;
  Mat4 transform_{1};
};

// The mesh without the triangles that face further down than `lowestNormalY` (by their corners' normals), and
// without the vertices only they used: a stand-in for a model that is only ever seen from above.
Mesh WithoutUndersides(const Mesh& mesh, float lowestNormalY);

// The triangles that fill a simple polygon, as index triples into `outline`; empty when it has under 3
// points.
std::vector<int> Triangulate(std::span<const Vec2> outline);
// The outline moved `distance` inwards along every edge.
std::vector<Vec2> Inset(std::span<const Vec2> outline, float distance);
// Twice the signed area: positive when the outline runs anticlockwise.
float SignedArea2(std::span<const Vec2> outline);

}  // namespace tarnbury
