// A uniform grid over the ground plane that narrows a box or ray query down to the few boxes near it.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"

namespace tarnbury {

// The world is a flat lot, so cells are columns over x and z that reach all heights. A box that would cover
// more than `kMaxCellsPerEntry` cells (a ground plane, a road) sits on a short list that every query reads.
// Queries are not reentrant: a visitor must not query the same grid.
class BroadPhase {
 public:
  using Id = int;
  static constexpr float kDefaultCellSize = 6;
  static constexpr int kMaxCellsPerEntry = 64;

  explicit BroadPhase(float cellSize = kDefaultCellSize);

  Id Add(const Bounds& bounds);
  // Cheap when the box stays over the same cells.
  void Move(Id id, const Bounds& bounds);
  void Remove(Id id);
  const Bounds& bounds(Id id) const { return entries_[id].bounds; }
  int size() const { return count_; }

  // Calls `visit` once for each entry whose box touches `bounds`.
  void Query(const Bounds& bounds, const std::function<void(Id)>& visit) const;
  // Calls `visit` once for each entry whose box the ray crosses within `maxDistance`, cell by cell from the
  // ray's origin on. `visit` returns the distance to search up to from then on, so a nearest-hit search
  // stops at the cell beyond its best hit. The direction must be a unit vector.
  void Raycast(const Ray& ray, float maxDistance, const std::function<float(Id)>& visit) const;

 private:
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    int count() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
    bool operator==(const CellRange&) const = default;
  };
  struct Entry {
    Bounds bounds;
    CellRange cells;
    bool large = false;
    bool live = false;
  };

  CellRange RangeOf(const Bounds& bounds) const;
  static std::uint64_t Key(int x, int z);
  void Insert(Id id);
  void Erase(Id id);
  // True the first time an entry is seen in the current query.
  bool FirstVisit(Id id) const;

  float cellSize_;
  std::vector<Entry> entries_;
  std::vector<Id> free_;
  std::vector<Id> large_;
  std::unordered_map<std::uint64_t, std::vector<Id>> cells_;
  int count_ = 0;
  // What the grid has ever held, so that a ray is clipped to it instead of crossing empty cells.
  CellRange extent_;
  float lowest_ = 0, highest_ = 0;
  mutable std::vector<std::uint32_t> visited_;
  mutable std::uint32_t query_ = 0;
};

}  // namespace tarnbury
