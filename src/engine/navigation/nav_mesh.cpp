/*
 * Turns ground triangles and solid boxes into a Detour mesh by way of Recast, then answers queries
 * on it. Build samples the input into cells, closes what the agent can't use, traces the rest into
 * polygons and packs them into a single tile. Nearest gives a point together with its polygon, and
 * FindPath and MoveAlong start from such a pair instead of searching again. The queries share one
 * Detour query object that keeps its search nodes between calls, so a mesh serves one thread at a
 * time.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <string_view>

#include "engine/base/log.h"

namespace tarnbury {
namespace {

// NavPoint carries polygon references as 64-bit integers and the queries cast them back, so a
// reference has to fit without loss.
static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t));

// Detour refuses polygons with more than six vertices, so this can be lowered but not raised.
constexpr int kMaxVerticesPerPolygon = 6;
// A search that runs out of nodes still returns the way to the node closest to the goal, which
// FindPath then reports as incomplete.
constexpr int kMaxSearchNodes = 4096;
// Build sets this bit on walkable polygons and the query filter asks for it; a polygon without it
// is invisible to the queries.
constexpr unsigned short kWalkableFlag = 1;
// Polygon edges are kept under this length so that long straight sides still follow the ground's height.
constexpr float kMaxEdgeLength = 12;
// How far a simplified outline may stray from the sampled one, in world units; small, because the lot's
// walkers are small.
constexpr float kMaxEdgeError = 0.25f;
// Islands smaller than this many cells are dropped; regions smaller than the second figure are merged.
constexpr int kMinRegionCells = 8 * 8;
// Both figures count cells, so the area they stand for grows with the cell size: at 0.2 units a
// cell, 64 cells cover 2.56 square units and 400 cover 16.
constexpr int kMergeRegionCells = 20 * 20;

// Sends the builder's errors to the log and drops its chatter.
class BuildContext : public rcContext {
 public:
  // Passing true switches on logging and timing together, so the timers are turned off again
  // separately.
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) LogError("Navigation mesh: {}", std::string_view(message, length));
  }
};

// Makes a unique_ptr deleter out of a library's own free function, so that an early return in
// Build releases the structures made so far, each with its matching function.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using MeshPointer = std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>>;
using QueryPointer = std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>>;

// The bits of a corner's index choose its signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
// is thus (+x, -y, +z). The face table in AppendBox depends on this numbering.
std::array<Vec3, 8> Corners(const OrientedBox& box) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
    corners[i] = box.center + box.rotation * (sign * box.halfExtents);
  }
  return corners;
}

// The box's shadow on the ground: the convex hull of its corners over x and z, as (x, y, z) triples.
std::vector<float> Footprint(const OrientedBox& box) {
  std::array<Vec2, 8> points;
  const auto corners = Corners(box);
  std::transform(corners.begin(), corners.end(), points.begin(), [](Vec3 c) { return Vec2{c.x, c.z}; });
  // The hull is built by sweeping the points in order of x, then z, and would come out wrong from
  // unsorted points.
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Positive when o, a, b turn left, zero when they lie on one line. Popping at zero also removes
  // duplicates: an upright box puts its eight corners on four points, and four remain.
  const auto turn = [](Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Vec2> hull;
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass builds the other side of the hull on top of the first, and this mark keeps
    // it from popping points that the first has settled.
    const std::size_t floor = hull.size();
    for (const Vec2& p : points) {
      while (hull.size() >= floor + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    // The last point of a pass is the first of the next, so it is dropped to avoid listing it
    // twice.
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  std::vector<float> flat;
  for (const Vec2& p : hull) flat.insert(flat.end(), {p.x, 0, p.y});
  return flat;
}

// The box's twelve surface triangles.
void AppendBox(const OrientedBox& box, std::vector<float>& vertices, std::vector<int>& triangles) {
  // Each row goes round one face, so corners 0, 1, 2 and 0, 2, 3 of a row split it into two
  // triangles. Winding has no effect here, because the slope test is run on ground triangles only.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  const int first = static_cast<int>(vertices.size() / 3);
  for (const Vec3& c : Corners(box)) vertices.insert(vertices.end(), {c.x, c.y, c.z});
  for (const auto& face : kFaces) {
    triangles.insert(triangles.end(), {first + face[0], first + face[1], first + face[2]});
    triangles.insert(triangles.end(), {first + face[0], first + face[2], first + face[3]});
  }
}

// Detour reads three floats from this address, so Vec3 must hold x, y and z side by side. The
// pointer lives no longer than the vector it was taken from.
const float* Data(const Vec3& v) { return &v.x; }

}  // namespace

// The query keeps a plain pointer to the mesh. Members are destroyed in reverse order, so the
// query must stay declared after it.
struct NavMesh::Detour {
  MeshPointer mesh;
  QueryPointer query;
  dtQueryFilter filter;
};

// A box of no height has its top face on the plane itself. A size of (10, 4) reaches 5 units
// either way along x and 2 along z.
void NavMeshSource::AddGround(Vec3 center, Vec2 size) {
  AddGround(OrientedBox{center, {size.x / 2, 0, size.y / 2}, kNoRotation});
}

void NavMeshSource::AddGround(const OrientedBox& box) {
  // Indices count from the vertices already present, so ground can be added in several calls. A
  // tilted box gives a tilted face, which the slope limit then judges.
  const int first = static_cast<int>(vertices.size());
  const Vec3 h = box.halfExtents;
  for (const Vec3& corner :
       {Vec3{-h.x, h.y, -h.z}, Vec3{h.x, h.y, -h.z}, Vec3{h.x, h.y, h.z}, Vec3{-h.x, h.y, h.z}}) {
    vertices.push_back(box.center + box.rotation * corner);
  }
  triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
}

// Measured in three dimensions, climbs included, and 0 for fewer than two corners.
float NavPath::length() const {
  float total = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

NavMesh::NavMesh(std::unique_ptr<Detour> detour, const NavMeshSettings& settings, const Bounds& bounds)
    : detour_(std::move(detour)), settings_(settings), bounds_(bounds) {}
// Defined here because unique_ptr needs the complete Detour type to destroy it, and the header
// only declares it. A moved-from mesh holds no Detour and must not be queried.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

std::optional<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavMeshSettings& settings) {
  // Indices must come in whole threes, since the obstacles' triangles are appended directly behind
  // them.
  const int groundTriangles = static_cast<int>(source.triangles.size() / 3);
  if (groundTriangles == 0) {
    LogError("Navigation mesh: no ground to walk on");
    return std::nullopt;
  }
  // Checked up front, because the winding loop and Recast both index the vertices without a check
  // of their own.
  for (int index : source.triangles) {
    if (index < 0 || index >= static_cast<int>(source.vertices.size())) {
      LogError("Navigation mesh: triangle corner {} is not one of the {} vertices", index,
               source.vertices.size());
      return std::nullopt;
    }
  }

  // Ground first, then obstacles: where a solid span meets the ground span below it, the later span's
  // area decides unless their tops are close, so this order keeps the tops of obstacles unwalkable.
  std::vector<float> vertices;
  std::vector<int> triangles = source.triangles;
  for (const Vec3& v : source.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  // The slope test reads a triangle's winding as its up side, so every ground triangle is turned to face up.
  for (int t = 0; t < groundTriangles; ++t) {
    // For (0,0,0), (1,0,0), (0,0,1) the cross product's y is -1, so the last two corners trade
    // places and it becomes 1. The swap is made in the copy, leaving the source as it was.
    int* corner = &triangles[3 * t];
    const Vec3 a = source.vertices[corner[0]], b = source.vertices[corner[1]], c = source.vertices[corner[2]];
    if (glm::cross(b - a, c - a).y < 0) std::swap(corner[1], corner[2]);
  }
  // Everything starts out unwalkable; the marking step below only raises ground triangles within
  // the slope limit, so steep ground and obstacles stay as they are here.
  std::vector<unsigned char> areas(groundTriangles, RC_NULL_AREA);
  for (const OrientedBox& box : source.obstacles) AppendBox(box, vertices, triangles);
  const int vertexCount = static_cast<int>(vertices.size() / 3);
  const int triangleCount = static_cast<int>(triangles.size() / 3);
  areas.resize(triangleCount, RC_NULL_AREA);

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.maxSlope;
  // Height and radius round up and climb rounds down, so sampling never promises the agent more
  // room or reach than it has. The defaults give 20 cells of height, 4 of climb and, from 0.5 /
  // 0.2 = 2.5, a radius of 3.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config.cs);
  config.maxSimplificationError = kMaxEdgeError;
  config.minRegionArea = kMinRegionCells;
  config.mergeRegionArea = kMergeRegionCells;
  config.maxVertsPerPoly = kMaxVerticesPerPolygon;
  // The two detail figures are in world units, unlike the cell counts above: 1.2 and 0.1 by
  // default.
  config.detailSampleDist = 6 * config.cs;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(vertices.data(), vertexCount, config.bmin, config.bmax);
  config.bmax[1] += settings.agentHeight;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  BuildContext context;
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    return std::nullopt;
  }
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                          groundTriangles, areas.data());
  // The last argument is how many cells apart two tops may be for the walkable area to win when
  // spans merge.
  if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(),
                            triangleCount, *solid, config.walkableClimb)) {
    return std::nullopt;
  }
  // The order matters: this filter opens low steps within climbing reach and would undo the ledge
  // filter's work if it ran after it. The third closes places too low for the agent to stand.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield open(rcAllocCompactHeightfield());
  if (!open ||
      !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *open)) {
    return std::nullopt;
  }
  solid.reset();
  // A box's faces alone leave the ground inside it open, so its whole footprint is closed as well.
  for (const OrientedBox& box : source.obstacles) {
    const std::vector<float> footprint = Footprint(box);
    const Bounds extent = BoundsOf(box);
    // Only floor between the box's lowest and highest points is closed, so ground well beneath a
    // raised box can stay open.
    rcMarkConvexPolyArea(&context, footprint.data(), static_cast<int>(footprint.size() / 3), extent.min().y,
                         extent.max().y, RC_NULL_AREA, *open);
  }
  // Erosion has to follow the closing of footprints, so that the agent's radius is kept from
  // obstacles as well as from outer edges. The regions are then grown from the distance field,
  // which must exist first.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *open) ||
      !rcBuildDistanceField(&context, *open) ||
      !rcBuildRegions(&context, *open, 0, config.minRegionArea, config.mergeRegionArea)) {
    return std::nullopt;
  }
  ContourSet contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&context, *open, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return std::nullopt;
  }
  PolyMesh polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons))
    return std::nullopt;
  // Heights are sampled from the open cells again, which is why they are kept until here.
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *open, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return std::nullopt;
  }
  // Recast doesn't count an empty result as an error, and Detour would refuse it below under the
  // misleading message about size.
  if (polygons->npolys == 0) {
    LogError(
        "Navigation mesh: nothing is left to walk on once obstacles and the agent's size are allowed for");
    return std::nullopt;
  }
  for (int i = 0; i < polygons->npolys; ++i) {
    polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour wants the agent in world units, while the vertices are still in cells; it scales those
  // with the origin and cell sizes given below.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.maxClimb;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    LogError("Navigation mesh: the surface is too large for one tile ({} vertices)", polygons->nverts);
    return std::nullopt;
  }

  auto detour = std::make_unique<Detour>();
  detour->mesh.reset(dtAllocNavMesh());
  // On success the flag hands the data to the mesh, which frees it with the tile. On failure it
  // still belongs to this function and is freed here.
  if (!detour->mesh || dtStatusFailed(detour->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return std::nullopt;
  }
  detour->query.reset(dtAllocNavMeshQuery());
  if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), kMaxSearchNodes))) {
    return std::nullopt;
  }
  detour->filter.setIncludeFlags(kWalkableFlag);
  // These bounds span the whole sampled volume, obstacles and headroom included, and are no tight
  // fit round the walkable part.
  const Bounds bounds = Bounds::FromCorners({polygons->bmin[0], polygons->bmin[1], polygons->bmin[2]},
                                            {polygons->bmax[0], polygons->bmax[1], polygons->bmax[2]});
  return NavMesh(std::move(detour), settings, bounds);
}

int NavMesh::polygonCount() const {
  const dtNavMesh& mesh = *detour_->mesh;
  int count = 0;
  // Unused tile slots have no header and are passed over.
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    if (const dtMeshTile* tile = mesh.getTile(i); tile->header) count += tile->header->polyCount;
  }
  return count;
}

std::optional<NavPoint> NavMesh::Nearest(Vec3 point, Vec3 searchExtents) const {
  dtPolyRef polygon = 0;
  Vec3 nearest;
  // Finding nothing still counts as success and leaves the polygon at 0 and the point unset, so
  // both tests come before the point is read.
  if (dtStatusFailed(detour_->query->findNearestPoly(Data(point), Data(searchExtents), &detour_->filter,
                                                     &polygon, &nearest.x)) ||
      polygon == 0) {
    return std::nullopt;
  }
  // The search takes any polygon whose box meets the search box, even when its nearest point lies outside.
  if (glm::any(glm::greaterThan(glm::abs(nearest - point), searchExtents))) return std::nullopt;
  return NavPoint{polygon, nearest};
}

std::optional<NavPath> NavMesh::FindPath(Vec3 from, Vec3 to, Vec3 searchExtents) const {
  // The path starts at the surface point found here, which may differ from the one passed in.
  const auto start = Nearest(from, searchExtents);
  if (!start) return std::nullopt;
  return FindPath(*start, to, searchExtents);
}

std::optional<NavPath> NavMesh::FindPath(const NavPoint& from, Vec3 to, Vec3 searchExtents) const {
  const auto end = Nearest(to, searchExtents);
  if (!end) return std::nullopt;
  const dtNavMeshQuery& query = *detour_->query;
  std::array<dtPolyRef, kMaxPathPolygons> corridor;
  int corridorSize = 0;
  const auto start = static_cast<dtPolyRef>(from.polygon);
  const auto goal = static_cast<dtPolyRef>(end->polygon);
  const dtStatus status = query.findPath(start, goal, Data(from.position), Data(end->position),
                                         &detour_->filter, corridor.data(), &corridorSize, kMaxPathPolygons);
  // An unreachable goal isn't a failure: the search then succeeds with a corridor to the closest
  // polygon it found.
  if (dtStatusFailed(status) || corridorSize == 0) return std::nullopt;

  NavPath path;
  path.complete = corridor[corridorSize - 1] == goal;
  Vec3 target = end->position;
  if (!path.complete) {
    // Moves the end to the point of the last reached polygon that is closest to the destination.
    query.closestPointOnPoly(corridor[corridorSize - 1], Data(end->position), &target.x, nullptr);
  }
  std::array<Vec3, kMaxPathPolygons> corners;
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(Data(from.position), Data(target), corridor.data(), corridorSize,
                                            &corners[0].x, nullptr, nullptr, &cornerCount,
                                            kMaxPathPolygons))) {
    return std::nullopt;
  }
  path.corners.assign(corners.begin(), corners.begin() + cornerCount);
  return path;
}

namespace {
// Detour takes a plain function for its random numbers, so the caller's generator is lent through this.
thread_local const std::function<float()>* lentUniform = nullptr;
// Keeps values within [0, 1): a generator that returns exactly 1 yields the largest float below
// it.
float LentUniform() { return std::clamp((*lentUniform)(), 0.f, std::nextafter(1.f, 0.f)); }
}  // namespace

std::optional<NavPoint> NavMesh::RandomPoint(const std::function<float()>& uniform) const {
  // Lent for this call only, and separately for each thread. `uniform` must not call RandomPoint
  // itself, as the inner call would clear the pointer under the outer one.
  lentUniform = &uniform;
  dtPolyRef polygon = 0;
  Vec3 point;
  const dtStatus status = detour_->query->findRandomPoint(&detour_->filter, LentUniform, &polygon, &point.x);
  lentUniform = nullptr;
  if (dtStatusFailed(status) || polygon == 0) return std::nullopt;
  return NavPoint{polygon, point};
}

NavPoint NavMesh::MoveAlong(const NavPoint& from, Vec3 to) const {
  const dtNavMeshQuery& query = *detour_->query;
  // Polygons are listed from the start onward, so a step should cross at most 16 for the last
  // entry to be the one it ends on.
  std::array<dtPolyRef, 16> visited;
  int visitedCount = 0;
  NavPoint result = from;
  if (dtStatusFailed(query.moveAlongSurface(static_cast<dtPolyRef>(from.polygon), Data(from.position),
                                            Data(to), &detour_->filter, &result.position.x, visited.data(),
                                            &visitedCount, static_cast<int>(visited.size()))) ||
      visitedCount == 0) {
    return from;
  }
  result.polygon = visited[visitedCount - 1];
  // The slide doesn't settle the point on the detailed surface, so its height is looked up
  // afterwards; if that fails, the slide's own height stands.
  float height = result.position.y;
  if (dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], Data(result.position), &height))) {
    result.position.y = height;
  }
  return result;
}

}  // namespace tarnbury
