// The yard's areas and parking spaces as the lot's scene includes them: one area per car type at the plan's
// slots, each with the upgrade object that makes its spaces, and the registry over the six.
#include <fmt/format.h>

#include "content/lot/area_looks.h"
#include "content/lot/lot_plan.h"
#include "engine/scene/templates.h"
#include "sim/yard/parking_space_managers.h"

namespace tarnbury {
namespace {

constexpr std::string_view kSpaceTemplate = "Yard/ParkingSpace";
// The spaces' parent holds this many children ahead of the spaces: the upgrade object shows the space of
// value v at child index v + 24.
constexpr int kLeadingChildren = ZorUpgradeObject::kLeadingChildren + 1;
// One entry past the ten listed spaces, so that an eleventh value is counted like the game's tables allow.
constexpr int kSpaceEntries = kMaxListedSpaces + 1;
// A customer at the visit point looks at the car, towards -z.
constexpr float kVisitFacingDegrees = 180;

Object& BuildSpace(Builder& b) {
  const lot::SpaceAnchors& anchors = lot::Space();
  Object& root = b.Root("ParkingSpace");
  root.Add<ParkingSpace>();
  root.Add<ZorUpgradeObjectItem>();
  Object& in = root.AddChild("WayIn");
  for (std::size_t i = 0; i < anchors.wayIn.size(); ++i)
    in.AddChild(fmt::format("In{}", i)).transform().SetLocalPosition(anchors.wayIn[i]);
  Object& out = root.AddChild("WayOut");
  for (std::size_t i = 0; i < anchors.wayOut.size(); ++i)
    out.AddChild(fmt::format("Out{}", i)).transform().SetLocalPosition(anchors.wayOut[i]);
  Object& visit = root.AddChild("VisitPoint");
  visit.transform().SetLocalPosition(anchors.visitPoint);
  visit.transform().SetLocalEulerAngles({0, kVisitFacingDegrees, 0});
  root.AddChild("CenterPoint").transform().SetLocalPosition(anchors.centerPoint);
  return root;
}

ParkingSpaceManager& BuildArea(Object& yard, int area) {
  const int number = area + 1;
  Object& root = yard.AddChild(fmt::format("Area{}", number));
  auto& manager = root.Add<ParkingSpaceManager>();
  manager.Init(number);
  manager.carType = static_cast<CarType>(area);
  manager.unlockObserveKey = fmt::format("UnlockMoneyRequiredArea{}", number);
  Object& slots = root.AddChild("Slots");
  const std::vector<Vec3> positions = lot::SlotPositions(area);
  for (std::size_t k = 0; k < positions.size(); ++k) {
    Object& slot = slots.AddChild(fmt::format("Slot{}", k));
    slot.transform().SetPosition(positions[k]);
    manager.parkingSpacePos.emplace_back(slot);
  }
  Object& next = root.AddChild("Next");
  next.transform().SetPosition(positions.front());
  Object& spaces = root.AddChild("Spaces");
  for (int i = 0; i < kLeadingChildren; ++i) spaces.AddChild(fmt::format("Lead{}", i));
  auto& upgrade = root.Add<ZorUpgradeObject>();
  upgrade.parent = spaces;
  upgrade.skillLevelObservableName = fmt::format("ParkingSpacePriceArea{}", number);
  for (int value = 1; value <= kSpaceEntries; ++value)
    upgrade.upgradeObjects.Add(value, std::string(kSpaceTemplate));
  lot::BuildAreaLooks(root, manager, area);
  return manager;
}

Object& BuildYard(Builder& b) {
  Object& root = b.Root("Yard");
  auto& registry = root.Add<ParkingSpaceManagers>();
  for (int area = 0; area < lot::kAreaCount; ++area) {
    registry.tempParkingSpaces.emplace_back(BuildArea(root, area));
    registry.parkingType.push_back(static_cast<CarType>(area));
  }
  return root;
}

TARNBURY_TEMPLATE("Yard/ParkingSpace", BuildSpace);
TARNBURY_TEMPLATE("Lot/Yard", BuildYard);

}  // namespace
}  // namespace tarnbury
