#include "core/store/zor_ids.h"

#include <optional>

#include "core/core_reset.h"
#include "core/store/zor_crypto.h"
#include "engine/base/assets.h"

namespace tarnbury {
namespace {
std::optional<std::string>& AppId() {
  static std::optional<std::string> id = [] {
    detail::AddCoreReset([] { AppId().reset(); });
    return std::optional<std::string>{};
  }();
  return id;
}
}  // namespace

const std::string& ZorIds::appIDLocalized() {
  auto& id = AppId();
  if (!id) {
    id = ZorCrypto::MD5(Setting<std::string>("company") + Setting<std::string>("product") +
                        Setting<std::string>("identifier"));
  }
  return *id;
}

std::string ZorIds::bundleID() { return Setting<std::string>("identifier"); }
std::string ZorIds::appID() { return ZorCrypto::MD5(bundleID()); }
std::string ZorIds::versionID() { return ZorCrypto::MD5(bundleID() + Setting<std::string>("version")); }

}  // namespace tarnbury
