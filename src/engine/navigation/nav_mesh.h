// A walkable surface built at run time from ground triangles and solid boxes, with the queries that agents
// and the game ask of it: the nearest point, a path's corners and a random point.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/shapes.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace tarnbury {

// The walker the surface is shaped for, and how finely the ground is sampled.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  // The highest step an agent climbs.
  float maxClimb = 0.4f;
  // The steepest walkable slope, in degrees.
  float maxSlope = 45;
  // Sample sizes across and up. Finer cells follow edges more closely and cost more to build.
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
};

// What a surface is built from, in world space.
struct NavMeshSource {
  std::vector<Vec3> vertices;
  // Three vertex indices a triangle, wound either way; triangles steeper than the limit are not walked on.
  std::vector<int> triangles;
  // Nothing walks through or on top of these.
  std::vector<OrientedBox> obstacles;

  // A flat rectangle on the plane y = `center.y`.
  void AddGround(Vec3 center, Vec2 size);
  // The box's top face as ground.
  void AddGround(const OrientedBox& box);
  void AddObstacle(const OrientedBox& box) { obstacles.push_back(box); }
};

// A place on the surface: a point and the polygon it lies on. Polygons are only valid on the mesh that
// gave them.
struct NavPoint {
  std::uint64_t polygon = 0;
  Vec3 position;
};

struct NavPath {
  // From the start to the end, both included.
  std::vector<Vec3> corners;
  // False when the destination cannot be reached; the path then ends at the nearest reachable point.
  bool complete = false;

  float length() const;
};

class NavMesh {
 public:
  // How far above, below and beside the surface a point may be and still be found on it: the nearest
  // point must lie within this box around the point asked about.
  static constexpr Vec3 kDefaultSearchExtents{2, 4, 2};
  static constexpr int kMaxPathPolygons = 512;

  // Empty when the source holds no walkable ground or the build fails; the reason is logged.
  static std::optional<NavMesh> Build(const NavMeshSource& source, const NavMeshSettings& settings = {});

  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;
  ~NavMesh();

  const NavMeshSettings& settings() const { return settings_; }
  int polygonCount() const;
  Bounds bounds() const { return bounds_; }

  std::optional<NavPoint> Nearest(Vec3 point, Vec3 searchExtents = kDefaultSearchExtents) const;
  std::optional<NavPath> FindPath(Vec3 from, Vec3 to, Vec3 searchExtents = kDefaultSearchExtents) const;
  std::optional<NavPath> FindPath(const NavPoint& from, Vec3 to,
                                  Vec3 searchExtents = kDefaultSearchExtents) const;
  // Spread evenly by area. `uniform` returns numbers in [0, 1).
  std::optional<NavPoint> RandomPoint(const std::function<float()>& uniform) const;
  // Slides from `from` towards `to` along the surface, stopping at its edges, and sets the height on it.
  // Meant for a frame's step: over a long way it may find its way round an edge instead of stopping.
  NavPoint MoveAlong(const NavPoint& from, Vec3 to) const;

 private:
  struct Detour;
  NavMesh(std::unique_ptr<Detour> detour, const NavMeshSettings& settings, const Bounds& bounds);

  std::unique_ptr<Detour> detour_;
  NavMeshSettings settings_;
  Bounds bounds_;
};

}  // namespace tarnbury
