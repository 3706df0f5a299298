// The lot's plan holds together: every visit point belongs to its own salesmen's street, every point people
// use is walkable, no way in crosses the exit collector, the paths the cars take exist and join up, and the
// opening view frames the buy point, the booths and the first area.
#include "content/lot/lot_plan.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/projection.h"

namespace tarnbury::lot {
namespace {

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

// The salesmen's own rule for which area a point belongs to: a showroom box that holds it, else the street
// with the least sum of distances to its ends.
int AreaOf(Vec3 p) {
  for (int area = 0; area < kAreaCount; ++area) {
    if (Showroom(area).Contains(p)) return area;
  }
  int best = 0;
  float bestSum = 1e30f;
  for (int area = 0; area < kAreaCount; ++area) {
    const Segment street = SalesmanStreet(area);
    const float sum = glm::length(street.start - p) + glm::length(street.end - p);
    if (sum < bestSum) {
      bestSum = sum;
      best = area;
    }
  }
  return best;
}

TEST(LotPlan, EveryVisitPointBelongsToItsOwnAreasStreet) {
  for (int area = 0; area < kAreaCount; ++area) {
    for (int slot = 0; slot < kSlotsPerArea; ++slot) {
      const Vec3 visit = SlotPosition(area, slot) + Space().visitPoint;
      EXPECT_EQ(AreaOf(visit), area) << "area " << area << " slot " << slot;
    }
  }
}

TEST(LotPlan, SlotsRunTowardsMinusXAtTheirPitchAndAreasDoNotOverlap) {
  for (int area = 0; area < kAreaCount; ++area) {
    for (int slot = 1; slot < kSlotsPerArea; ++slot) {
      const Vec3 step = SlotPosition(area, slot - 1) - SlotPosition(area, slot);
      EXPECT_NEAR(step.x, kSlotPitch, 1e-4f);
      EXPECT_NEAR(step.z, 0, 1e-4f);
    }
    for (int other = area + 1; other < kAreaCount; ++other) {
      const Box2 a = Site(area), b = Site(other);
      const bool apart = a.max.x < b.min.x || b.max.x < a.min.x || a.max.z < b.min.z || b.max.z < a.min.z;
      EXPECT_TRUE(apart) << area << " and " << other;
    }
  }
}

TEST(LotPlan, TheCarsPathsExistAndJoinUp) {
  std::set<std::string> names;
  for (const NamedPath& path : AllPaths()) {
    EXPECT_TRUE(names.insert(path.name).second) << path.name << " twice";
    EXPECT_GE(path.points.size(), 2u) << path.name;
  }
  const NamedPath* entrance = FindPath(kEntrancePath);
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->points.front(), kCarSpawnPoint);
  EXPECT_EQ(entrance->points.back(), kBuyPoint);
  // Six cars queue on the entrance path's last straight, about ten units apart.
  EXPECT_GE(Flat(entrance->points[entrance->points.size() - 2], kBuyPoint), 60);
  ASSERT_NE(FindPath(kLeavePath), nullptr);
  EXPECT_EQ(FindPath(kLeavePath)->points.front(), kBuyPoint);
  for (int area = 0; area < kAreaCount; ++area) {
    const NamedPath* in = FindPath(ApproachPathName(area));
    ASSERT_NE(in, nullptr) << area;
    EXPECT_EQ(in->points.front(), kBuyPoint);
    // It ends at the aisle's east end, east of every bay's first drive-in point.
    EXPECT_LT(Flat(in->points.back(), Aisle(area).start), 2.5f) << area;
    EXPECT_GT(in->points.back().x, SlotPosition(area, 0).x + Space().wayIn.front().x - 0.01f);
    for (int variant = 0; variant < 3; ++variant) {
      const NamedPath* out = FindPath(SellPathName(area, variant));
      ASSERT_NE(out, nullptr) << SellPathName(area, variant);
      // A backed-out car drives west down the aisle to the sell path's start.
      EXPECT_LT(out->points.front().x, SlotPosition(area, kSlotsPerArea - 1).x + Space().wayOut.back().x);
      EXPECT_GT(std::abs(out->points.back().x), 150) << "it leaves the view";
    }
    ASSERT_NE(FindPath(SpecialPathName(area)), nullptr);
  }
  EXPECT_EQ(SellPathName(0, 2), "SellPathTrucks2");
  for (std::string_view wash : {kCarWashPath, kCarWashAndFixPath}) {
    ASSERT_NE(FindPath(wash), nullptr);
    EXPECT_GE(FindPath(wash)->points.size(), 8u);
  }
}

class Walkable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mesh = new std::optional<NavMesh>(NavMesh::Build(WalkableSource(), WalkableSettings()));
  }
  static void TearDownTestSuite() { delete mesh; }

  static void ExpectWalkable(Vec3 point, const std::string& what) {
    const auto found = (*mesh)->Nearest(point, {0.6f, 1, 0.6f});
    ASSERT_TRUE(found) << what;
    EXPECT_LT(Flat(found->position, point), 0.3f) << what;
    EXPECT_LT(std::abs(found->position.y - point.y), 0.5f) << what << " at foot height";
  }

  static std::optional<NavMesh>* mesh;
};
std::optional<NavMesh>* Walkable::mesh = nullptr;

TEST_F(Walkable, EveryPointPeopleUseIsOnTheGroundAndNoWayInCrossesTheCollector) {
  ASSERT_TRUE(mesh->has_value());
  ExpectWalkable(kPersonSpawnPoint, "spawn");
  ExpectWalkable(kLeavePoint, "leave");
  for (int id = 4; id <= 5; ++id) ExpectWalkable(kBusinessDoors[id - 1], "shop " + std::to_string(id));
  for (int area = 0; area < kAreaCount; ++area) {
    int n = 0;
    for (Vec3 point : PatrolPoints(area)) ExpectWalkable(point, "patrol " + std::to_string(n++));
    for (int slot = 0; slot < kSlotsPerArea; ++slot) {
      const Vec3 visit = SlotPosition(area, slot) + Space().visitPoint;
      ExpectWalkable(visit, "visit " + std::to_string(area) + "/" + std::to_string(slot));
      const auto way = (*mesh)->FindPath(kPersonSpawnPoint, visit);
      ASSERT_TRUE(way && way->complete) << area << "/" << slot;
      for (std::size_t i = 1; i < way->corners.size(); ++i) {
        // Sampled along each leg: nothing of it enters the collector.
        for (float t = 0; t <= 1; t += 0.05f) {
          const Vec3 p = glm::mix(way->corners[i - 1], way->corners[i], t);
          EXPECT_FALSE(kPersonCollect.Contains(p)) << area << "/" << slot;
        }
      }
    }
  }
}

// Where a world point lands in the opening view, as fractions of the screen from its centre (-0.5 .. 0.5).
Vec2 InOpeningView(Vec3 world, float size = kCameraStartSize, float aspect = 9.f / 16) {
  const Quat rotation = LotCameraRotation();
  const Vec3 eye = kRigPosition + Euler(0, kLotCameraYaw, 0) * kCameraStart;
  const Vec3 local = glm::inverse(rotation) * (world - eye);
  return {local.x / (2 * size * aspect), local.y / (2 * size)};
}

TEST(LotPlan, TheOpeningViewFramesTheBuyPointTheBoothsAndTheFirstArea) {
  const Vec2 buy = InOpeningView(kBuyPoint);
  EXPECT_LT(glm::length(buy), 0.08f) << "centred on the buy point";
  std::vector<std::pair<std::string, Vec3>> shown{
      {"toll station", kTollStation}, {"buyer's booth", kBuyerBooth}, {"advert tablet", kAdvertTablet}};
  for (int slot = 0; slot < kSlotsPerArea; ++slot)
    shown.emplace_back("area 1 slot " + std::to_string(slot), SlotPosition(0, slot));
  for (const auto& [what, where] : shown) {
    const Vec2 at = InOpeningView(where);
    // Clear of the screen's edges, and below the top bar.
    EXPECT_LT(std::abs(at.x), 0.46f) << what;
    EXPECT_LT(at.y, 0.38f) << what;
    EXPECT_GT(at.y, -0.38f) << what;
  }
  // The side buttons stand down the right edge: no space of the first area sits under them.
  for (int slot = 0; slot < kSlotsPerArea; ++slot)
    EXPECT_LT(InOpeningView(SlotPosition(0, slot)).x, 0.33f) << "area 1 slot " << slot;
}

// Where a world point lands seen from `eye`, as fractions of the screen from its centre (-0.5 .. 0.5).
Vec2 InView(Vec3 world, Vec3 eye, float size, float aspect) {
  const Vec3 local = glm::inverse(LotCameraRotation()) * (world - eye);
  return {local.x / (2 * size * aspect), local.y / (2 * size)};
}

// Zoomed out as far as it goes, the player can bring any one area's ground into view whole, clear of the
// side buttons, the top bar and the bottom row: on a tall phone and on a squarer screen. The view is moved
// only as the camera's box allows.
TEST(LotPlan, AtTheFarthestZoomEveryAreaFitsClearOfTheButtons) {
  // The part of the screen that no button covers, from the centre: the side buttons' column begins at
  // 0.356 of the width right of it.
  constexpr float kLeft = -0.48f, kRight = 0.35f, kBottom = -0.36f, kTop = 0.33f;
  const Vec3 opening = kRigPosition + Euler(0, kLotCameraYaw, 0) * kCameraStart;
  for (const float aspect : {9.f / 16, 3.f / 4}) {
    for (int area = 0; area < kAreaCount; ++area) {
      const Box2 ground = Ground(area);
      // The corners of the ground, which a tap on any of its spaces reaches.
      std::vector<Vec3> points;
      for (float x : {ground.min.x, ground.max.x})
        for (float z : {ground.min.z, ground.max.z}) points.push_back({x, kFloorTop, z});
      Vec2 low{1e9f}, high{-1e9f};
      for (Vec3 p : points) {
        const Vec2 at = InView(p, opening, kCameraFarthestSize, aspect);
        low = glm::min(low, at);
        high = glm::max(high, at);
      }
      const std::string what = "area " + std::to_string(area + 1) + " at aspect " + std::to_string(aspect);
      EXPECT_LE(high.x - low.x, kRight - kLeft) << what;
      EXPECT_LE(high.y - low.y, kTop - kBottom) << what;
      // Slide the eye over the ground until the area's middle meets the clear part's middle.
      const Vec2 want = Vec2{kLeft + kRight, kBottom + kTop} / 2.f - (low + high) / 2.f;
      const Vec3 east = Euler(0, kLotCameraYaw, 0) * Vec3{1, 0, 0};
      const Vec3 north = Euler(0, kLotCameraYaw, 0) * Vec3{0, 0, 1};
      const Vec2 perEast = InView(opening, opening - east, kCameraFarthestSize, aspect);
      const Vec2 perNorth = InView(opening, opening - north, kCameraFarthestSize, aspect);
      const float det = perEast.x * perNorth.y - perEast.y * perNorth.x;
      const float a = (want.x * perNorth.y - want.y * perNorth.x) / det;
      const float b = (perEast.x * want.y - perEast.y * want.x) / det;
      const Vec3 eye = opening - a * east - b * north;
      for (int axis : {0, 2}) {
        EXPECT_GE(eye[axis], kCameraBoxMin[axis]) << what;
        EXPECT_LE(eye[axis], kCameraBoxMax[axis]) << what;
      }
    }
  }
}

}  // namespace
}  // namespace tarnbury::lot

namespace tarnbury::lot {
namespace {

TEST(LotPlan, TheCameraBoxHoldsTheOpeningViewAndKeepsTheViewOverTheLot) {
  const Vec3 eye = kRigPosition + Euler(0, kLotCameraYaw, 0) * kCameraStart;
  for (int axis : {0, 2}) {
    EXPECT_GE(eye[axis], kCameraBoxMin[axis]);
    EXPECT_LE(eye[axis], kCameraBoxMax[axis]);
  }
  // Where the view's centre line meets the ground from each corner of the box.
  const Vec3 down = LotCameraRotation() * kForward;
  for (float x : {kCameraBoxMin.x, kCameraBoxMax.x}) {
    for (float z : {kCameraBoxMin.z, kCameraBoxMax.z}) {
      const Vec3 corner{x, kCameraBoxMin.y, z};
      const Vec3 centre = corner - down * (corner.y / down.y);
      EXPECT_GT(centre.z, kLeavePoint.z - 20) << "no further south than the street, from " << x << ", " << z;
      EXPECT_LT(centre.z, kWharfSite.max.z) << "over the quay at most";
      EXPECT_GT(centre.x, Area(1).origin.x - kSlotPitch * kSlotsPerArea - 20);
      EXPECT_LT(centre.x, kBusinessSites[1].x + 20);
    }
  }
}

}  // namespace
}  // namespace tarnbury::lot
