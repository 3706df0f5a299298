// The player-category manager's template: the manager alone, with its designer settings at their defaults.
#include "services/ads/user_category_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

namespace tarnbury {

TARNBURY_COMPONENT_TEMPLATE(UserCategoryManager);

}  // namespace tarnbury
