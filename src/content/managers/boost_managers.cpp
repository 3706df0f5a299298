// The template of the double income's manager, on an object of its own name.
#include "boosts/reward_gain_multiplier_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

namespace tarnbury {
namespace {

TARNBURY_TEMPLATE("RewardGainMultiplierManager", [](Builder& b) -> Object& {
  Object& root = b.Root("RewardGainMultiplierManager");
  root.Add<RewardGainMultiplierManager>();
  return root;
});

}  // namespace
}  // namespace tarnbury
