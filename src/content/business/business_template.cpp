// The side businesses of the game's lot, where its plan puts them, with the expected income rate that sizes
// their payouts and that the main page shows.
#include "content/business/business_lot.h"
#include "content/lot/lot_plan.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "sim/business/expected_earn_coin_speed_text.h"

namespace tarnbury {
namespace {

// The buildings face the camera, which looks towards +z.
constexpr float kFacingCamera = 180;

Object& BuildLotBusiness(Builder& b) {
  Object& root = b.Root("LotBusiness");
  root.AddChild("IncomeRate").Add<ExpectedEarnCoinSpeedText>();
  BusinessLayout layout;
  for (int id = 1; id <= 5; ++id) {
    layout.spots[id - 1] = {
        .site = lot::kBusinessSites[id - 1], .turn = kFacingCamera, .door = lot::kBusinessDoors[id - 1]};
  }
  layout.roadEntrance = lot::kServiceRoadEntrance;
  layout.roadExit = lot::kServiceRoadExit;
  for (int id = 1; id <= 3; ++id) {
    layout.entrances[id - 1] = lot::BusinessEntrancePathName(id);
    layout.exits[id - 1] = lot::BusinessExitPathName(id);
  }
  BuildBusinesses(b, root, layout);
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("Lot/Business", BuildLotBusiness);

}  // namespace tarnbury
