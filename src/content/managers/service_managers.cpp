// The templates of the device and online services that live in the game: the return reminder and the
// rating prompt, each named after its type.
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "services/notify/push_manager.h"
#include "services/rate/rate_game_controller.h"

namespace tarnbury {
namespace {

Object& BuildPushManager(Builder& builder) {
  Object& root = builder.Root("PushManager");
  root.Add<PushManager>();
  return root;
}

Object& BuildRateGameController(Builder& builder) {
  Object& root = builder.Root("RateGameController");
  root.Add<RateGameController>();
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("PushManager", BuildPushManager);
TARNBURY_TEMPLATE("RateGameController", BuildRateGameController);

}  // namespace tarnbury
