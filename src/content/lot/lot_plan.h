// The lot's plan: where every area, road, building site, anchor and path of the dealership lies. The lot's
// geometry, its named paths and its navigation mesh are all derived from this one file, so moving an area
// here moves its floor, its spaces, its paths and its walkable ground together.
//
// World space is left-handed with y up. The street runs along x at the south (-z) edge; the six areas stand
// in two columns of three rows north of it. An area is a row of ten slots running towards -x at a pitch
// of 5.1 from its origin. A parked car stands nose to -z; its aisle lies on the +z side, where cars drive in
// from the east end and leave towards -x from the west end.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/motion/path.h"
#include "engine/navigation/nav_mesh.h"

namespace tarnbury::lot {

inline constexpr int kAreaCount = 6;
inline constexpr int kSlotsPerArea = 10;
inline constexpr float kSlotPitch = 5.1f;
// Height of the lot's asphalt and of a standing car's wheels.
inline constexpr float kFloorTop = 0.1f;

// An axis-aligned box on the ground, given by its corners (y is ignored by the ground tests).
struct Box2 {
  Vec3 min;
  Vec3 max;
  Vec3 center() const { return (min + max) / 2.f; }
  Vec3 size() const { return max - min; }
  bool Contains(Vec3 p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; }
};

struct Segment {
  Vec3 start;
  Vec3 end;
};

// One area, in `CarType` order: index 0 is area 1 ("Trucks").
struct AreaPlan {
  // Car type name, as used in keys and path names.
  std::string_view typeName;
  // Tag of the area's ground object, which the tap router maps back to the type.
  std::string_view groundTag;
  Color accent;
  // Where the car of slot 0 stands.
  Vec3 origin;
};

const std::array<AreaPlan, kAreaCount>& Areas();
const AreaPlan& Area(int area);

// Where the car of `slot` (0..9) stands in `area` (0..5); the parking space object is placed here.
Vec3 SlotPosition(int area, int slot);
// The ten slot positions of an area, for `ParkingSpaceManager::parkingSpacePos`.
std::vector<Vec3> SlotPositions(int area);

// A parking space's anchors, relative to its slot position (spaces are never turned). The last "WayIn" point
// is the standing point; "WayOut" backs the car out into the aisle facing -x.
struct SpaceAnchors {
  std::vector<Vec3> wayIn;
  std::vector<Vec3> wayOut;
  // Where a customer stands looking at the car: behind it, on the aisle side, facing -z.
  Vec3 visitPoint;
  Vec3 centerPoint;
};
const SpaceAnchors& Space();

// The aisle's centre line, from its east end (where cars come in) to its west end (where they leave).
Segment Aisle(int area);
// The salesmen's street of an area (one line per area, in area order): it runs along the aisle, so every
// visit point of the area lies nearer to it than to any other area's street.
Segment SalesmanStreet(int area);
// Where the area's salesmen rest: the pavement north of the aisle.
Box2 Showroom(int area);
// The whole area's ground, the tap target of the area: slots and aisle.
Box2 Ground(int area);
// The fenced building site that stands in place of the area while it is locked.
Box2 Site(int area);
// Customer patrol points of the area; the last is the area's gate, through which a leaving customer goes.
std::vector<Vec3> PatrolPoints(int area);

// Anchors of the lot.
inline constexpr Vec3 kRigPosition{0, 0, 0};
// The camera's local position in its rig on opening, and its size then: it frames the buy point, and
// stands back far enough for the whole first area to fit between the screen's left edge and the side
// buttons.
inline constexpr Vec3 kCameraStart{-15.5f, 70, -150.4f};
inline constexpr float kCameraStartSize = 46;
// The farthest the player can zoom out: far enough for the whole ground of any one area, all ten spaces
// and the aisle, to fit between the screen's left edge and the side buttons, which the nearest zoom cannot.
inline constexpr float kCameraFarthestSize = 58;
// The box the camera stays in (world space): its view's centre stays over the lot, its street and its quay.
inline constexpr Vec3 kCameraBoxMin{-25, 70, -156};
inline constexpr Vec3 kCameraBoxMax{125, 70, -31};
// Where the arrival pools stand and the entrance path begins.
extern const Vec3 kCarSpawnPoint;
// The end of the entrance path: the waiting car stands here, facing +x.
extern const Vec3 kBuyPoint;
// Where customers appear, and where they are collected when they go.
extern const Vec3 kPersonSpawnPoint;
extern const Vec3 kLeavePoint;
// The trigger that takes leaving customers back into the pool; no inbound route crosses it.
extern const Box2 kPersonCollect;
extern const Vec3 kTollStation;
extern const Vec3 kBuyerBooth;
extern const Vec3 kAdvertTablet;
// Side businesses by id 1..5 (car wash, repair, gas, coffee, burger) at index id - 1: the building's centre.
extern const std::array<Vec3, 5> kBusinessSites;
// Where a customer stands at a shop (ids 4 and 5) and where its drone lands.
extern const std::array<Vec3, 5> kBusinessDoors;
// The wharf: its quay site, and the ship's berth.
extern const Box2 kWharfSite;
extern const Vec3 kShipBerth;
// The parking-count board.
extern const Vec3 kSpaceBoard;
// Where the gold car and special cars wait, and where the bus stops.
extern const Vec3 kGoldCarSpot;
extern const Vec3 kBusStop;
// The aircraft's offset, so that its flight from (75, 120, 170) to z -90 crosses the areas in view.
extern const Vec3 kAircraftModelOffset;

// Names of the lot's paths in the path registry.
inline constexpr std::string_view kEntrancePath = "EntrancePath";
inline constexpr std::string_view kLeavePath = "LeveaPath";
inline constexpr std::string_view kCarWashPath = "CarWashPath";
inline constexpr std::string_view kCarWashAndFixPath = "CarWashAndFixPath";
inline constexpr std::string_view kServiceRoadEntrance = "ServiceRoadEntrance";
inline constexpr std::string_view kServiceRoadExit = "ServiceRoadExit";
inline constexpr std::string_view kGoldCarPath = "GoldCarPath";
inline constexpr std::string_view kGoldCarLeavePath = "GoldCarLeavePath";
inline constexpr std::string_view kBusEnterPath = "BusEnterPath";
inline constexpr std::string_view kBusLeavePath = "BusLeavePath";
inline constexpr std::string_view kLockedCarPath = "RandomLockedCarRunOnTheRoad_CarPath";
inline constexpr std::string_view kBonusCarPath = "TheEggs001_CarPath";
inline constexpr std::string_view kShipEnterPath = "WharfShipEnter";
inline constexpr std::string_view kShipExitPath = "WharfShipExit";
// "ApproachPath1" .. "ApproachPath6": from the buy point to the east end of the area's aisle.
std::string ApproachPathName(int area);
// "SellPath" + type name + variant 0..2: from the west end of the aisle off the lot.
std::string SellPathName(int area, int variant);
// The path of a special car of the area to its first free space: type name + "Special".
std::string SpecialPathName(int area);
// The entrance and exit paths of side business `id` (1..3, the car services).
std::string BusinessEntrancePathName(int id);
std::string BusinessExitPathName(int id);

struct NamedPath {
  std::string name;
  std::vector<Vec3> points;
  PathShape shape = PathShape::Smooth;
};
// Every path of the lot, by the names above.
const std::vector<NamedPath>& AllPaths();
const NamedPath* FindPath(std::string_view name);

// Walkable ground at foot height and the solid obstacles, for the customers' navigation mesh.
NavMeshSource WalkableSource();
NavMeshSettings WalkableSettings();

// Names of the objects that the lot's scene builds, for lookups by path and for other builders to attach to.
inline constexpr std::string_view kLotRoot = "Lot";
// "Lot/Areas/Area1" .. "Lot/Areas/Area6", in `CarType` order.
std::string AreaObjectPath(int area);
inline constexpr std::string_view kCameraRigPath = "CameraRig";
inline constexpr std::string_view kCameraPath = "CameraRig/Camera";

// Templates of the simulation that the lot's scene includes under "Lot" when they are registered, so that
// each part of the simulation places its own objects from this plan.
inline constexpr std::array<std::string_view, 7> kSimulationTemplates{
    "Lot/Yard", "Lot/Cars", "Lot/People", "Lot/Business", "Lot/Panels", "Lot/Events", "Lot/Wharf"};

}  // namespace tarnbury::lot
