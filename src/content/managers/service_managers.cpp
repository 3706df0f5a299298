// The templates of the device and online services that live in the game: the return reminder and the
// rating prompt and the player's profile, each named after its type.
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "services/notify/push_manager.h"
#include "services/rate/rate_game_controller.h"
#include "services/rate/rate_manager.h"
#include "services/social/social_manager.h"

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

Object& BuildSocialManager(Builder& builder) {
  Object& root = builder.Root("SocialManager");
  auto& social = root.Add<SocialManager>();
  social.defaultPlayerAvatar = kit::Icon("avatar");
  return root;
}

Object& BuildRateManager(Builder& builder) {
  Object& root = builder.Root("RateManager");
  root.Add<RateManager>();
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("RateManager", BuildRateManager);
TARNBURY_TEMPLATE("SocialManager", BuildSocialManager);
TARNBURY_TEMPLATE("PushManager", BuildPushManager);
TARNBURY_TEMPLATE("RateGameController", BuildRateGameController);

}  // namespace tarnbury
