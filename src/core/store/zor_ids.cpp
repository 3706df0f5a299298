#include "core/store/zor_ids.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>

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

std::optional<std::string>& DeviceId() {
  static std::optional<std::string> id = [] {
    detail::AddCoreReset([] { DeviceId().reset(); });
    return std::optional<std::string>{};
  }();
  return id;
}

std::string (*uniqueIdSource)() = nullptr;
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

const std::string& ZorIds::deviceID() {
  auto& id = DeviceId();
  if (!id) id = ZorCrypto::MD5(uniqueIdSource ? uniqueIdSource() : std::string());
  return *id;
}

std::string ZorIds::newGuid() {
  static std::random_device device;
  std::array<std::uint8_t, 16> bytes{};
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

void ZorIds::SetUniqueIdSource(std::string (*source)()) { uniqueIdSource = source; }

}  // namespace tarnbury
