// The player-category manager's template: the manager alone, with its designer settings at their defaults.
#include "services/ads/user_category_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

namespace tarnbury {

namespace {
Object& BuildUserCategoryManager(Builder& builder) {
  Object& root = builder.Root("UserCategoryManager");
  root.Add<UserCategoryManager>();
  return root;
}
}  // namespace

TARNBURY_TEMPLATE("UserCategoryManager", BuildUserCategoryManager);

}  // namespace tarnbury
