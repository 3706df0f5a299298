/*
 * Checks the grid's box queries and ray walks against a brute-force pass over the same boxes.
 * SetUp fills the grid and then disturbs it with removals and moves, while ids_ and boxes_ record
 * what it should now hold. Each test round works out the expected ids from boxes_ with Touching or
 * Entry and requires the grid to visit exactly those, once each.
 */
#include "engine/physics/broad_phase.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace tarnbury {
namespace {

// A grid that has seen adds, moves and removes, checked against a plain list of the same boxes.
class BroadPhaseTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2000; ++i) Add(RandomBox(4));
    // A ground plane and a road: too large for the cells.
    Add(Bounds{{0, -0.5f, 0}, {400, 1, 400}});
    Add(Bounds{{0, 0, 50}, {300, 0.2f, 8}});
    // Every third round removes a box, 200 in all, leaving 1802 of the 2002. The other rounds move
    // one, by turns to a small size and to one of up to 60, so boxes change between sizes that
    // suit the cells and sizes that do not.
    for (int i = 0; i < 600; ++i) {
      const BroadPhase::Id id = ids_[Pick(ids_.size())];
      if (i % 3 == 0) {
        grid_.Remove(id);
        // The id must leave both records, or a later round could pick it and move a box the grid
        // no longer has.
        std::erase(ids_, id);
        boxes_.erase(id);
      } else {
        const Bounds moved = i % 2 ? RandomBox(4) : RandomBox(60);
        grid_.Move(id, moved);
        boxes_[id] = moved;
      }
    }
  }

  void Add(const Bounds& bounds) {
    const BroadPhase::Id id = grid_.Add(bounds);
    ids_.push_back(id);
    boxes_[id] = bounds;
  }
  float Uniform(double low, double high) {
    return std::uniform_real_distribution<float>(static_cast<float>(low), static_cast<float>(high))(random_);
  }
  std::size_t Pick(std::size_t count) {
    // The upper bound is inclusive, hence count - 1; count must not be 0, as the subtraction would
    // wrap round.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }
  Bounds RandomBox(float largest) {
    return {{Uniform(-150, 150), Uniform(0, 10), Uniform(-150, 150)},
            {Uniform(0.1f, largest), Uniform(0.1f, 5), Uniform(0.1f, largest)}};
  }

  // A fixed seed makes the same boxes and probes on each run, so a failing round number can be
  // reproduced.
  std::mt19937 random_{7};
  BroadPhase grid_;
  std::vector<BroadPhase::Id> ids_;
  std::map<BroadPhase::Id, Bounds> boxes_;
};

bool Touching(const Bounds& a, const Bounds& b) {
  // Boxes that just meet count as touching: sizes 2 and 4 with centres 3 apart give 3 <= 3.
  return glm::all(glm::lessThanEqual(glm::abs(a.center - b.center), (a.size + b.size) / 2.f));
}

// The distance at which a ray enters a box, when it does within `maxDistance`.
std::optional<float> Entry(const Ray& ray, const Bounds& box, float maxDistance) {
  // Narrows the stretch of ray inside the box one axis at a time. Starting at 0 means that a ray
  // beginning inside the box enters at distance 0.
  float entry = 0, exit = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    // A direction component of 0 divides to infinities: of opposite sign when the origin is
    // between the two faces, which leaves the axis unlimited, and of equal sign when it is
    // outside, which empties the stretch.
    float near = (box.min()[axis] - ray.origin[axis]) / ray.direction[axis];
    float far = (box.max()[axis] - ray.origin[axis]) / ray.direction[axis];
    if (near > far) std::swap(near, far);
    entry = std::max(entry, near), exit = std::min(exit, far);
  }
  return entry <= exit ? std::optional(entry) : std::nullopt;
}

TEST_F(BroadPhaseTest, QueryFindsExactlyTheTouchingBoxes) {
  EXPECT_EQ(grid_.size(), static_cast<int>(boxes_.size()));
  for (int i = 0; i < 200; ++i) {
    const Bounds probe = RandomBox(i % 10 == 0 ? 200 : 10);
    std::set<BroadPhase::Id> expected, found;
    for (const auto& [id, box] : boxes_) {
      if (Touching(box, probe)) expected.insert(id);
    }
    // A box can lie in several cells, so the insert also checks that it is reported only once.
    grid_.Query(probe, [&](BroadPhase::Id id) { EXPECT_TRUE(found.insert(id).second) << "visited twice"; });
    EXPECT_EQ(found, expected) << i;
  }
}

TEST_F(BroadPhaseTest, RaysVisitEveryCrossedBoxAndFindTheNearest) {
  for (int i = 0; i < 200; ++i) {
    // Tap rays from above at the camera's pitch, and a few level or vertical ones.
    const Vec3 from{Uniform(-200, 200), Uniform(20, 60), Uniform(-200, 200)};
    Vec3 direction = Normalized(Vec3{Uniform(-1, 1), -1, Uniform(-1, 1)});
    if (i % 7 == 0) direction = Normalized(Vec3{Uniform(-1, 1), 0, Uniform(-1, 1)});
    if (i % 11 == 0) direction = -kUp;
    // Level rays start at height 2, among the boxes; from 20 or more they would pass over nearly
    // all of them.
    const Ray ray{i % 7 == 0 ? Vec3{from.x, 2, from.z} : from, direction};
    const float reach = i % 5 == 0 ? 30 : 1000;

    std::set<BroadPhase::Id> expected, found;
    std::optional<float> nearest;
    for (const auto& [id, box] : boxes_) {
      if (const auto entry = Entry(ray, box, reach)) {
        expected.insert(id);
        nearest = std::min(nearest.value_or(*entry), *entry);
      }
    }
    // The value returned is how far the walk still has to go. Returning the full reach never
    // shortens it, so every crossed box must turn up.
    grid_.Raycast(ray, reach, [&](BroadPhase::Id id) {
      EXPECT_TRUE(found.insert(id).second) << "visited twice";
      return reach;
    });
    EXPECT_EQ(found, expected) << i;

    std::optional<float> best;
    // Returning the best distance so far lets the walk end early, and the nearest box must still
    // be found. Exact comparison is fair, since both results come from Entry.
    grid_.Raycast(ray, reach, [&](BroadPhase::Id id) {
      const auto entry = Entry(ray, boxes_[id], reach);
      if (entry && (!best || *entry < *best)) best = entry;
      return best.value_or(reach);
    });
    EXPECT_EQ(best, nearest) << i;
  }
}

TEST(BroadPhase, EmptyAndReusedIds) {
  BroadPhase grid;
  int visits = 0;
  grid.Raycast({{0, 10, 0}, -kUp}, 100, [&](BroadPhase::Id) { return ++visits, 100.f; });
  const BroadPhase::Id first = grid.Add({{0, 0, 0}, {1, 1, 1}});
  grid.Remove(first);
  grid.Query({{0, 0, 0}, {10, 10, 10}}, [&](BroadPhase::Id) { ++visits; });
  EXPECT_EQ(visits, 0);
  // A freed id is handed out again, so an id kept after Remove may come to name a different box.
  EXPECT_EQ(grid.Add({{5, 0, 5}, {1, 1, 1}}), first);
  grid.Raycast({{5, 10, 5}, -kUp}, 100, [&](BroadPhase::Id) { return ++visits, 100.f; });
  EXPECT_EQ(visits, 1);
}

}  // namespace
}  // namespace tarnbury
