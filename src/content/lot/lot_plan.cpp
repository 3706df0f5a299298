/*
 * Fixes where everything on the lot stands and which way everything moves, as coordinates worked
 * out from a few row, avenue and lane constants. Each area has an origin at its slot 0, and its
 * aisle, showroom, ground, site and patrol points are offsets from that origin. MakePaths strings
 * the same constants into named routes, which AllPaths builds once on first use and FindPath looks
 * up by name. The scenery meshes draw from the same area boxes, so moving an origin moves the
 * model, the routes and the walking obstacles together.
 */
#include "content/lot/lot_plan.h"

#include <fmt/format.h>

#include <stdexcept>

#include "content/kit/palette.h"

namespace tarnbury::lot {
namespace {

using namespace palette;

// The rows' slot lines, nearest the street first, and the columns' slot-0 positions.
constexpr float kRowZ[] = {-62, -36, -10};
// Slot 0 is the east end of its row, and further slots run towards -x, so these are the rows'
// largest x values.
constexpr float kEastX = 37;
constexpr float kWestX = -25;
constexpr float kY = kFloorTop;

// Offsets from an area's origin along its row.
constexpr float kRowLength = kSlotPitch * (kSlotsPerArea - 1);
constexpr float kAisleZ = 9;
constexpr float kShowroomZ0 = 14;
// Rows lie 26 apart, and this strip ends 18 past its row line. Site adds one more unit and starts
// 6 before the next line, so neighbouring sites keep a gap of 26 - 19 - 6 = 1.
constexpr float kShowroomZ1 = 18;

// The avenues that feed the columns, the street's lanes and the cross roads.
constexpr float kEastAvenueX = 46;
// GroundMesh paints its road dashes at these avenue, front road and north road coordinates as
// plain numbers, so a change here must be repeated there or cars leave the markings.
constexpr float kMiddleAvenueX = -17;
constexpr float kWestAvenueX = -83;
constexpr float kServiceRoadX = 60;
constexpr float kEastboundLaneZ = -97;
// The street's middle is z -100, with a lane 3 to either side. The eastbound lane is the one
// nearer the lot, so a car turning out of the lot to go west crosses it first.
constexpr float kWestboundLaneZ = -103;
constexpr float kFrontRoadZ = -79;
constexpr float kNorthRoadZ = 13;
constexpr float kFarEast = 220;
constexpr float kFarWest = -220;

constexpr Vec3 P(float x, float z) { return {x, kY, z}; }

// Relies on Areas() alternating east and west columns, with even indices in the east. Reordering
// that table without changing this test sends cars to the wrong avenue.
bool IsEast(int area) { return area % 2 == 0; }

// The area table is indexed without a bounds check of its own, so a bad index has to be stopped
// here.
void CheckArea(int area) {
  if (area < 0 || area >= kAreaCount) throw std::out_of_range(fmt::format("no area {}", area));
}

// The car-service buildings' row on the service road, by id 1..3.
float ServiceZ(int id) { return -62.f + 24.f * static_cast<float>(id - 1); }

std::vector<NamedPath> MakePaths() {
  std::vector<NamedPath> paths;
  auto add = [&](std::string name, std::vector<Vec3> points, PathShape shape = PathShape::Smooth) {
    paths.push_back({std::move(name), std::move(points), shape});
  };
  // In from the street through the west gate, then east along the front road, where the queue stands.
  add(std::string(kEntrancePath),
      {kCarSpawnPoint, P(kWestAvenueX - 12, kEastboundLaneZ), P(kWestAvenueX - 4, kEastboundLaneZ + 5),
       P(kWestAvenueX, kFrontRoadZ - 6), P(kWestAvenueX + 6, kFrontRoadZ), kBuyPoint});
  // On along the front road and out by the service road's mouth.
  const std::vector<Vec3> outEast{P(kServiceRoadX - 6, kFrontRoadZ), P(kServiceRoadX, kFrontRoadZ - 6),
                                  P(kServiceRoadX, kEastboundLaneZ + 6),
                                  P(kServiceRoadX + 6, kEastboundLaneZ), P(kFarEast, kEastboundLaneZ)};
  // Starts at the buy point, where the entrance path ends, so a car can go from one to the other
  // without a jump. The outEast tail is copied, because the gold car's way out uses it again
  // below.
  std::vector<Vec3> leave{kBuyPoint};
  leave.insert(leave.end(), outEast.begin(), outEast.end());
  add(std::string(kLeavePath), std::move(leave));

  const std::vector<Vec3> toEastAvenue{kBuyPoint, P(kEastAvenueX - 5, kFrontRoadZ),
                                       P(kEastAvenueX, kFrontRoadZ + 5)};
  // Takes the route by value, so the shared lead-in stays unchanged for the next area. Area 0 has
  // its aisle at z -62 + 9 = -53, so its route gains (46, -58) and (45, -53).
  auto intoRow = [&](std::vector<Vec3> route, int area) {
    const float aisle = Area(area).origin.z + kAisleZ;
    if (IsEast(area)) {
      route.insert(route.end(), {P(kEastAvenueX, aisle - 5), P(kEastAvenueX - 1, aisle)});
    } else {
      // Round by the north road and down the middle avenue to the west column's aisles.
      route.insert(route.end(), {P(kEastAvenueX, kNorthRoadZ - 5), P(kEastAvenueX - 5, kNorthRoadZ),
                                 P(kMiddleAvenueX + 5, kNorthRoadZ), P(kMiddleAvenueX, kNorthRoadZ - 5),
                                 P(kMiddleAvenueX, aisle + 5), P(kMiddleAvenueX + 1, aisle)});
    }
    return route;
  };

  for (int area = 0; area < kAreaCount; ++area) {
    const float aisle = Area(area).origin.z + kAisleZ;
    add(ApproachPathName(area), intoRow(toEastAvenue, area));

    const Vec3 west = Aisle(area).end;
    const float avenue = IsEast(area) ? kMiddleAvenueX : kWestAvenueX;
    // East rows leave by the middle avenue and west rows by the west one. Variant 0 goes back to
    // the street and west, 1 takes the north road west, and 2 takes it east. For area 0 the aisle
    // is at z -53, so variant 0 turns off at z -58 and the others at z -48.
    add(SellPathName(area, 0), {west, P(avenue, aisle - 5), P(avenue, kEastboundLaneZ + 5),
                                P(avenue - 6, kWestboundLaneZ), P(kFarWest, kWestboundLaneZ)});
    add(SellPathName(area, 1), {west, P(avenue, aisle + 5), P(avenue, kNorthRoadZ - 5),
                                P(avenue - 5, kNorthRoadZ), P(kFarWest, kNorthRoadZ)});
    add(SellPathName(area, 2), {west, P(avenue, aisle + 5), P(avenue, kNorthRoadZ - 5),
                                P(avenue + 5, kNorthRoadZ), P(kFarEast, kNorthRoadZ)});
    // A special car comes from its waiting spot on the verge onto the front road and on to its row.
    add(SpecialPathName(area),
        intoRow({kGoldCarSpot, P(kGoldCarSpot.x + 6, kFrontRoadZ + 4), P(kGoldCarSpot.x + 12, kFrontRoadZ),
                 P(kEastAvenueX - 5, kFrontRoadZ), P(kEastAvenueX, kFrontRoadZ + 5)},
                area));
  }

  // The service road turns off the street's westbound lane and forks by the car-service buildings.
  const Vec3 fork = P(kServiceRoadX, kFrontRoadZ + 3);
  // Ends on the fork, the very point where the service road's exit and the three building
  // entrances begin, so any of them can follow it.
  add(std::string(kServiceRoadEntrance), {P(kFarEast, kWestboundLaneZ), P(kServiceRoadX + 8, kWestboundLaneZ),
                                          P(kServiceRoadX, kEastboundLaneZ + 3), fork});
  add(std::string(kServiceRoadExit),
      {fork, P(kServiceRoadX, kNorthRoadZ - 5), P(kServiceRoadX + 5, kNorthRoadZ), P(kFarEast, kNorthRoadZ)});
  for (int id = 1; id <= 3; ++id) {
    const float z = ServiceZ(id);
    const float x = kBusinessSites[id - 1].x;
    // Stops 4 short of the building's middle, and the exit path starts 4 beyond it, leaving 8
    // units that neither path covers. For id 1 that is x 74 to 82 at z -62.
    add(BusinessEntrancePathName(id), {fork, P(kServiceRoadX, z - 6), P(kServiceRoadX + 6, z), P(x - 4, z)});
    // The run north at x + 10 = 88 passes 3 clear of the plots, whose 14-unit squares end at x 85,
    // so a car leaving the first building does not cross the other two.
    add(BusinessExitPathName(id), {P(x + 4, z), P(x + 10, z + 5), P(x + 10, kNorthRoadZ - 5),
                                   P(x + 15, kNorthRoadZ), P(kFarEast, kNorthRoadZ)});
  }
  // The wash routes through the first two buildings: from the buy point, a stop inside, out to the north
  // road.
  for (auto [name, id] : {std::pair{kCarWashPath, 1}, std::pair{kCarWashAndFixPath, 2}}) {
    const float z = ServiceZ(id);
    const float x = kBusinessSites[id - 1].x;
    // One unbroken route, unlike the split entrance and exit above: P(x, z) is the middle of the
    // building.
    add(std::string(name), {kBuyPoint, P(kServiceRoadX - 6, kFrontRoadZ), P(kServiceRoadX, kFrontRoadZ + 6),
                            P(kServiceRoadX, z - 6), P(kServiceRoadX + 6, z), P(x, z), P(x + 10, z + 5),
                            P(x + 10, kNorthRoadZ - 5), P(x + 15, kNorthRoadZ), P(kFarEast, kNorthRoadZ)});
  }

  add(std::string(kGoldCarPath), {P(kFarWest, kEastboundLaneZ), P(kMiddleAvenueX - 6, kEastboundLaneZ),
                                  P(kMiddleAvenueX, kEastboundLaneZ + 6), P(kMiddleAvenueX, kFrontRoadZ - 3),
                                  P(kMiddleAvenueX + 8, kFrontRoadZ + 4), kGoldCarSpot});
  std::vector<Vec3> goldLeave{kGoldCarSpot, P(kGoldCarSpot.x + 6, kFrontRoadZ + 4),
                              P(kGoldCarSpot.x + 12, kFrontRoadZ)};
  // From (16, -79) the gold car joins the ordinary way out, so both kinds of car leave by the same
  // points.
  goldLeave.insert(goldLeave.end(), outEast.begin(), outEast.end());
  add(std::string(kGoldCarLeavePath), std::move(goldLeave));
  // The bus stop lies on the westbound lane itself, so both legs are straight and share one z.
  add(std::string(kBusEnterPath), {P(kFarEast, kWestboundLaneZ), kBusStop}, PathShape::Straight);
  add(std::string(kBusLeavePath), {kBusStop, P(kFarWest, kWestboundLaneZ)}, PathShape::Straight);
  add(std::string(kLockedCarPath), {P(kFarEast, kWestboundLaneZ), P(kFarWest, kWestboundLaneZ)},
      PathShape::Straight);
  add(std::string(kBonusCarPath), {P(kFarWest, kEastboundLaneZ), P(kFarEast, kEastboundLaneZ)},
      PathShape::Straight);
  // The ship comes from the west and leaves to the east, meeting its berth on both paths, so it
  // never has to turn round.
  add(std::string(kShipEnterPath), {Vec3{kFarWest, 0, 60}, Vec3{-60, 0, 48}, kShipBerth});
  add(std::string(kShipExitPath), {kShipBerth, Vec3{60, 0, 48}, Vec3{kFarEast, 0, 60}});
  return paths;
}

}  // namespace

const Vec3 kCarSpawnPoint = P(-175, kEastboundLaneZ);
const Vec3 kBuyPoint = P(24, kFrontRoadZ);
const Vec3 kPersonSpawnPoint{50, 0.25f, -90};
const Vec3 kLeavePoint{-112, 0.25f, -90};
// Centred on kLeavePoint and reaching 4 units each way, so somebody who stops a little short of
// the point is still inside.
const Box2 kPersonCollect{{-116, 0, -94}, {-108, 3, -86}};
const Vec3 kTollStation{30, 0.25f, -71};
const Vec3 kBuyerBooth{12, 0.25f, -88.5f};
const Vec3 kAdvertTablet{40, 0.25f, -89};
// Indexed by id - 1. The first three line the service road 24 apart, at z -62, -38 and -14; the
// last two stand on the shops' forecourt.
const std::array<Vec3, 5> kBusinessSites{Vec3{78, kY, ServiceZ(1)}, Vec3{78, kY, ServiceZ(2)},
                                         Vec3{78, kY, ServiceZ(3)}, Vec3{66, 0.25f, -118},
                                         Vec3{86, 0.25f, -118}};
const std::array<Vec3, 5> kBusinessDoors{Vec3{72, kY, ServiceZ(1) - 6}, Vec3{72, kY, ServiceZ(2) - 6},
                                         Vec3{72, kY, ServiceZ(3) - 6}, Vec3{66, 0.25f, -111},
                                         Vec3{86, 0.25f, -111}};
const Box2 kWharfSite{{-22, 0, 17}, {22, 0, 30}};
const Vec3 kShipBerth{0, 0, 31};
const Vec3 kSpaceBoard{44, 0.25f, -71};
const Vec3 kAircraftModelOffset{-50, -95, 0};
const Vec3 kGoldCarSpot{4, 0.25f, -71};
const Vec3 kBusStop = P(-4, kWestboundLaneZ);

// A position in this table is the area's index everywhere: pairs 0 and 1, 2 and 3, 4 and 5 each
// share a row. The typeName also goes into path names, so changing it renames those paths.
const std::array<AreaPlan, kAreaCount>& Areas() {
  static const std::array<AreaPlan, kAreaCount> areas{{
      {"Trucks", "Truck", kOrange, P(kEastX, kRowZ[0])},
      {"Sedans", "Sedan", kBlue, P(kWestX, kRowZ[0])},
      {"Suv", "suv", kGreen, P(kEastX, kRowZ[1])},
      {"Coupes", "coupe", kPurple, P(kWestX, kRowZ[1])},
      {"SportCar", "sportcar", kRed, P(kEastX, kRowZ[2])},
      {"SportCarNormal", "sportcar1", kYellow, P(kWestX, kRowZ[2])},
  }};
  return areas;
}

const AreaPlan& Area(int area) {
  CheckArea(area);
  return Areas()[area];
}

Vec3 SlotPosition(int area, int slot) {
  // Without this check a bad slot would quietly give a point outside the row.
  if (slot < 0 || slot >= kSlotsPerArea) throw std::out_of_range(fmt::format("no slot {}", slot));
  return Area(area).origin - Vec3{kSlotPitch * static_cast<float>(slot), 0, 0};
}

std::vector<Vec3> SlotPositions(int area) {
  std::vector<Vec3> slots;
  for (int slot = 0; slot < kSlotsPerArea; ++slot) slots.push_back(SlotPosition(area, slot));
  return slots;
}

// Offsets from a slot's position, not world points. For slot 0 of area 0, at (37, -62), the way in
// starts at (43.5, -53) and the way out ends at (41, -53), both on the aisle.
const SpaceAnchors& Space() {
  // In from the aisle heading -x, curving nose first into the bay; out backwards, the tail swinging east, so
  // that the car ends in the aisle facing -x.
  static const SpaceAnchors anchors{
      .wayIn = {{6.5f, 0, kAisleZ}, {3, 0, kAisleZ - 0.8f}, {0.4f, 0, 5}, {0, 0, 0}},
      .wayOut = {{0, 0, 0}, {0, 0, 3.5f}, {1.2f, 0, 7}, {4, 0, kAisleZ}},
      .visitPoint = {1.6f, 0, 6.2f},
      .centerPoint = {0, 0, 0},
  };
  return anchors;
}

// Runs from east to west, and the direction matters: the site barrier stands at the start, the
// floor arrows step from start to end, and sell paths begin at the end. The 9 spare units leave
// room for the turn into slot 0, which starts 6.5 east of it.
Segment Aisle(int area) {
  const Vec3 o = Area(area).origin;
  return {o + Vec3{9, 0, kAisleZ}, o + Vec3{-kRowLength - 9, 0, kAisleZ}};
}

Segment SalesmanStreet(int area) {
  const Vec3 o = Area(area).origin;
  return {o + Vec3{4, 0, kAisleZ}, o + Vec3{-kRowLength - 4, 0, kAisleZ}};
}

Box2 Showroom(int area) {
  const Vec3 o = Area(area).origin;
  return {o + Vec3{-kRowLength - 2, 0, kShowroomZ0}, o + Vec3{2, 2, kShowroomZ1}};
}

Box2 Ground(int area) {
  const Vec3 o = Area(area).origin;
  return {o + Vec3{-kRowLength - 2.6f, 0, -5}, o + Vec3{3, 0.2f, kAisleZ + 4}};
}

// Encloses both Ground and Showroom, so the fence goes round all that the area will cover. The box
// has no height; SiteMesh takes only x and z from it.
Box2 Site(int area) {
  const Vec3 o = Area(area).origin;
  return {o + Vec3{-kRowLength - 3, 0, -6}, o + Vec3{4, 0, kShowroomZ1 + 1}};
}

std::vector<Vec3> PatrolPoints(int area) {
  const Vec3 o = Area(area).origin;
  const float walk = (kShowroomZ0 + kShowroomZ1) / 2;
  // The first point is 6 west of the origin because the pavilion's obstacle covers the strip from
  // 3.5 west to 1.5 east of it.
  return {o + Vec3{-6, 0.15f, walk},
          o + Vec3{-18, 0.15f, walk},
          o + Vec3{-30, 0.15f, walk},
          o + Vec3{-42, 0.15f, walk},
          o + Vec3{-12, 0, kAisleZ + 1.5f},
          o + Vec3{-36, 0, kAisleZ + 1.5f},
          o + Vec3{-kRowLength - 4, 0.15f, walk}};
}

// Numbered from 1, so area 0 gives ApproachPath1. The index is not checked here, whereas the sell
// and special names throw on a bad area through Area.
std::string ApproachPathName(int area) { return fmt::format("ApproachPath{}", area + 1); }
std::string SellPathName(int area, int variant) {
  // Paths exist for variants 0 to 2 only; another number still gives a name, but FindPath returns
  // null for it.
  return fmt::format("SellPath{}{}", Area(area).typeName, variant);
}
std::string SpecialPathName(int area) { return fmt::format("{}Special", Area(area).typeName); }
std::string BusinessEntrancePathName(int id) { return fmt::format("Business{}Entrance", id); }
std::string BusinessExitPathName(int id) { return fmt::format("Business{}Exit", id); }
std::string AreaObjectPath(int area) { return fmt::format("{}/Areas/Area{}", kLotRoot, area + 1); }

const std::vector<NamedPath>& AllPaths() {
  // Built on the first call rather than at load, since MakePaths reads constants such as
  // kBusinessSites that are themselves filled in at load.
  static const std::vector<NamedPath> paths = MakePaths();
  return paths;
}

const NamedPath* FindPath(std::string_view name) {
  for (const NamedPath& path : AllPaths()) {
    // Exact, case-sensitive match. The pointer stays good for the rest of the run, as the list is
    // never changed once built.
    if (path.name == name) return &path;
  }
  return nullptr;
}

NavMeshSource WalkableSource() {
  NavMeshSource source;
  // The lot inside its avenues, the street with its pavements, and the shops' forecourt.
  source.AddGround(Vec3{-11.5f, kY, -33}, Vec2{151, 100});
  // The patches meet edge to edge at z -83, -94, -106 and -110. This one spans x -125 to 85, which
  // takes in the spawn point at 50 and the whole collect box down to -116.
  source.AddGround(Vec3{-20, 0.25f, -88.5f}, Vec2{210, 11});
  source.AddGround(Vec3{-20, kY, -100}, Vec2{210, 12});
  source.AddGround(Vec3{-20, 0.25f, -108}, Vec2{210, 4});
  source.AddGround(Vec3{75, 0.25f, -117}, Vec2{50, 14});
  // The buildings people walk round.
  auto solid = [&](Vec3 at, Vec3 size) {
    // Callers give the point on the ground and the full size; the centre is raised by half the
    // height so that the box stands on that point.
    source.AddObstacle({.center = at + Vec3{0, size.y / 2, 0}, .halfExtents = size / 2.f});
  };
  solid(kTollStation, {3.5f, 3, 3.5f});
  solid(kBuyerBooth, {7, 4, 5});
  solid(kAdvertTablet, {5, 4, 1.5f});
  for (int area = 0; area < kAreaCount; ++area) {
    const Box2 room = Showroom(area);
    // The showroom pavilion at the row's east end; the rest of the strip is open pavement.
    solid(Vec3{room.max.x - 3, kY, room.center().z}, {5, 4, room.size().z});
  }
  return source;
}

NavMeshSettings WalkableSettings() { return {.agentRadius = 0.5f, .agentHeight = 2, .cellSize = 0.3f}; }

}  // namespace tarnbury::lot
