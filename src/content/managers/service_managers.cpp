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

Object& BuildSocialManager(Builder& builder) {
  Object& root = builder.Root("SocialManager");
  auto& social = root.Add<SocialManager>();
  social.defaultPlayerAvatar = kit::Icon("avatar");
  return root;
}

}  // namespace

TARNBURY_COMPONENT_TEMPLATE(RateManager);
TARNBURY_TEMPLATE("SocialManager", BuildSocialManager);
TARNBURY_COMPONENT_TEMPLATE(PushManager);
TARNBURY_COMPONENT_TEMPLATE(RateGameController);

}  // namespace tarnbury
