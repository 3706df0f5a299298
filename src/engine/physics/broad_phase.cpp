/*
 * Files boxes under the grid columns they cover and answers box and ray queries from those
 * columns. An entry's stored cell range says where its id is filed, so Erase must run before that
 * range changes and Insert after. Boxes covering too many cells go to a separate list that both
 * queries read first. Query and Raycast each raise a shared counter, and FirstVisit compares
 * entries with it so that a box filed in several columns is tested once. The extent and height
 * limits bound both kinds of search.
 */
#include "engine/physics/broad_phase.h"

#include <limits>

namespace tarnbury {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Cell indices are kept well inside int so that sums and products of two of them cannot overflow.
constexpr float kFarthestCell = 1 << 24;

// Floors instead of truncating, so cells are equally wide on both sides of zero: with cells of 6,
// a coordinate of -0.5 falls in cell -1 and 0.5 in cell 0.
int CellOf(float coordinate, float cellSize) {
  // NaN passes through floor and clamp unchanged, and converting it to int is undefined.
  if (std::isnan(coordinate)) return 0;
  return static_cast<int>(std::clamp(std::floor(coordinate / cellSize), -kFarthestCell, kFarthestCell));
}

// The part of the ray inside an axis-aligned box, as distances along it; empty when it misses.
std::pair<float, float> ClipToBox(const Ray& ray, Vec3 min, Vec3 max) {
  // Starting at 0 cuts off what lies behind the origin: a box from 2 to 4 on x, seen from 0
  // looking along -x, gives an exit of -2, which is before the entry and so a miss.
  float entry = 0, exit = kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis], d = ray.direction[axis];
    // A ray parallel to these two faces never crosses them, so it misses unless its origin already
    // lies between them; {1, 0} is an empty span.
    if (d == 0) {
      if (o < min[axis] || o > max[axis]) return {1, 0};
      continue;
    }
    float near = (min[axis] - o) / d, far = (max[axis] - o) / d;
    if (near > far) std::swap(near, far);
    entry = std::max(entry, near);
    exit = std::min(exit, far);
  }
  return {entry, exit};
}

bool Touching(const Bounds& a, const Bounds& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a.center - b.center), (a.size + b.size) / 2.f));
}

}  // namespace

BroadPhase::BroadPhase(float cellSize) : cellSize_(cellSize) {}

std::uint64_t BroadPhase::Key(int x, int z) {
  // The inner cast of z stops a negative index from spreading its sign bits over the half that
  // holds x.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

BroadPhase::CellRange BroadPhase::RangeOf(const Bounds& bounds) const {
  const Vec3 min = bounds.min(), max = bounds.max();
  return {CellOf(min.x, cellSize_), CellOf(min.z, cellSize_), CellOf(max.x, cellSize_),
          CellOf(max.z, cellSize_)};
}

BroadPhase::Id BroadPhase::Add(const Bounds& bounds) {
  Id id;
  if (free_.empty()) {
    id = static_cast<Id>(entries_.size());
    entries_.emplace_back();
    visited_.push_back(0);
  } else {
    id = free_.back();
    free_.pop_back();
  }
  entries_[id] = {bounds, RangeOf(bounds), false, true};
  // Counted before Insert, which takes a count of one to mean that the limits start afresh.
  ++count_;
  Insert(id);
  return id;
}

void BroadPhase::Move(Id id, const Bounds& bounds) {
  Entry& entry = entries_[id];
  const CellRange cells = RangeOf(bounds);
  entry.bounds = bounds;
  // The ids are already filed correctly, and the extent already covers these cells. Only the
  // heights may need to grow, or Raycast would clip away the part that rose or sank past them.
  if (cells == entry.cells) {
    lowest_ = std::min(lowest_, bounds.min().y);
    highest_ = std::max(highest_, bounds.max().y);
    return;
  }
  Erase(id);
  entry.cells = cells;
  Insert(id);
}

void BroadPhase::Remove(Id id) {
  Erase(id);
  entries_[id].live = false;
  free_.push_back(id);
  --count_;
}

void BroadPhase::Insert(Id id) {
  Entry& entry = entries_[id];
  const CellRange& c = entry.cells;
  // The only entry sets the limits anew, dropping what removed entries had stretched. Otherwise
  // they only grow, so they may be wider than the present contents but not narrower.
  if (count_ == 1) {
    extent_ = c;
    lowest_ = entry.bounds.min().y;
    highest_ = entry.bounds.max().y;
  } else {
    extent_ = {std::min(extent_.x0, c.x0), std::min(extent_.z0, c.z0), std::max(extent_.x1, c.x1),
               std::max(extent_.z1, c.z1)};
    lowest_ = std::min(lowest_, entry.bounds.min().y);
    highest_ = std::max(highest_, entry.bounds.max().y);
  }
  entry.large = c.count() > kMaxCellsPerEntry;
  if (entry.large) {
    large_.push_back(id);
    return;
  }
  for (int x = c.x0; x <= c.x1; ++x) {
    for (int z = c.z0; z <= c.z1; ++z) cells_[Key(x, z)].push_back(id);
  }
}

void BroadPhase::Erase(Id id) {
  // Fills the gap with the last id, which is quick but does not keep the order of the list.
  const auto removeFrom = [id](std::vector<Id>& ids) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    *found = ids.back();
    ids.pop_back();
  };
  const Entry& entry = entries_[id];
  if (entry.large) {
    removeFrom(large_);
    return;
  }
  const CellRange& c = entry.cells;
  for (int x = c.x0; x <= c.x1; ++x) {
    for (int z = c.z0; z <= c.z1; ++z) {
      const auto cell = cells_.find(Key(x, z));
      removeFrom(cell->second);
      // Emptied columns leave the map, so a moving box does not leave a trail of empty lists
      // behind it.
      if (cell->second.empty()) cells_.erase(cell);
    }
  }
}

bool BroadPhase::FirstVisit(Id id) const {
  if (visited_[id] == query_) return false;
  visited_[id] = query_;
  return true;
}

void BroadPhase::Query(const Bounds& bounds, const std::function<void(Id)>& visit) const {
  if (count_ == 0) return;
  ++query_;
  // An entry is either on this list or in the cells, so these need no visit mark.
  for (Id id : large_) {
    if (Touching(entries_[id].bounds, bounds)) visit(id);
  }
  const CellRange wanted = RangeOf(bounds);
  // Clipping to the extent keeps a huge query box from walking empty columns; a box wholly outside
  // gives a reversed range, and the loops do not run.
  const CellRange c{std::max(wanted.x0, extent_.x0), std::max(wanted.z0, extent_.z0),
                    std::min(wanted.x1, extent_.x1), std::min(wanted.z1, extent_.z1)};
  for (int x = c.x0; x <= c.x1; ++x) {
    for (int z = c.z0; z <= c.z1; ++z) {
      const auto cell = cells_.find(Key(x, z));
      if (cell == cells_.end()) continue;
      for (Id id : cell->second) {
        if (FirstVisit(id) && Touching(entries_[id].bounds, bounds)) visit(id);
      }
    }
  }
}

void BroadPhase::Raycast(const Ray& ray, float maxDistance, const std::function<float(Id)>& visit) const {
  if (count_ == 0) return;
  ++query_;
  const auto crosses = [&](Id id, float limit) {
    const auto [entry, exit] = ClipToBox(ray, entries_[id].bounds.min(), entries_[id].bounds.max());
    return entry <= exit && entry <= limit;
  };
  for (Id id : large_) {
    if (crosses(id, maxDistance)) maxDistance = std::min(maxDistance, visit(id));
  }

  const Vec3 gridMin{extent_.x0 * cellSize_, lowest_, extent_.z0 * cellSize_};
  const Vec3 gridMax{(extent_.x1 + 1) * cellSize_, highest_, (extent_.z1 + 1) * cellSize_};
  auto [t, end] = ClipToBox(ray, gridMin, gridMax);
  if (t > end) return;
  // Walk the columns the ray crosses, in order, from where it enters the grid.
  const Vec3 start = ray.At(t);
  // Entering through the far face lands on the next cell: with cells of 6 and a last cell of 2, x
  // = 18 gives cell 3, which is brought back to 2.
  int x = std::clamp(CellOf(start.x, cellSize_), extent_.x0, extent_.x1);
  int z = std::clamp(CellOf(start.z, cellSize_), extent_.z0, extent_.z1);
  const auto axisStep = [&](int axis, int cell) -> std::pair<int, float> {
    const float d = ray.direction[axis];
    if (d == 0) return {0, kInfinity};
    // The side the ray leaves by: from cell 1 with cells of 6, that is x = 12 going up and x = 6
    // going down.
    const float boundary = (d > 0 ? cell + 1 : cell) * cellSize_;
    return {d > 0 ? 1 : -1, (boundary - ray.origin[axis]) / d};
  };
  auto [stepX, nextX] = axisStep(0, x);
  auto [stepZ, nextZ] = axisStep(2, z);
  const float acrossX = ray.direction.x == 0 ? kInfinity : cellSize_ / std::abs(ray.direction.x);
  const float acrossZ = ray.direction.z == 0 ? kInfinity : cellSize_ / std::abs(ray.direction.z);
  while (t <= std::min(end, maxDistance)) {
    if (const auto cell = cells_.find(Key(x, z)); cell != cells_.end()) {
      for (Id id : cell->second) {
        // The limit can only shrink, so an entry marked as visited but out of reach here need not
        // be tried again in a later cell.
        if (FirstVisit(id) && crosses(id, maxDistance)) maxDistance = std::min(maxDistance, visit(id));
      }
    }
    if (nextX < nextZ) {
      t = nextX, x += stepX, nextX += acrossX;
    } else {
      t = nextZ, z += stepZ, nextZ += acrossZ;
    }
    // A vertical ray has no next column: both distances are infinite, and the walk ends after its
    // single cell.
    if (x < extent_.x0 || x > extent_.x1 || z < extent_.z0 || z > extent_.z1 || t == kInfinity) break;
  }
}

}  // namespace tarnbury
