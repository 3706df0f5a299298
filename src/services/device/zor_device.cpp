/*
 * Answers questions about the device, mostly by whether a platform bridge is set. With one, the
 * identifier and battery level are read from Android; without one, SDL and generated values serve.
 * Other code reaches the same bridge pointer through CurrentAndroidBridge, and GetUniqueID is
 * handed to ZorIds during static initialisation.
 */
#include "services/device/zor_device.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include "core/store/zor_crypto.h"
#include "core/store/zor_ids.h"
#include "core/store/zor_prefs.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "services/device/android_bridge.h"
#include "util/ext/string_extension.h"

namespace tarnbury {
namespace {
// Not owned: whoever sets it must keep it alive while it is in use.
AndroidBridge* bridge = nullptr;
// The device's identifier of the application's identifiers is this one.
[[maybe_unused]] const bool uniqueIdLinked = (ZorIds::SetUniqueIdSource(&ZorDevice::GetUniqueID), true);
}  // namespace

AndroidBridge* CurrentAndroidBridge() { return bridge; }
void UseAndroidBridge(AndroidBridge* used) { bridge = used; }

std::string ZorDevice::platform() { return bridge ? "Android" : "Linux"; }

// A desktop is taken to be on its local network; the game opens no connection unless an address is set.
bool ZorDevice::hasNetwork() { return isWifi() || isCarrierData(); }
bool ZorDevice::isWifi() { return true; }
bool ZorDevice::isCarrierData() { return false; }

std::string ZorDevice::NewGuid() { return ZorIds::newGuid(); }

// Tries the saved identifier, then ANDROID_ID, then a new GUID. The result is saved, so later
// calls return at the first step.
std::string ZorDevice::GetUniqueID() {
  std::string id = ZorPrefs::GetString(UNIQUE_ID, "", true);
  if (!id.empty()) return id;
  if (bridge) {
    try {
      const auto resolver = bridge->Call(bridge->CurrentActivity(), "getContentResolver", {});
      const auto field = bridge->GetStatic("android.provider.Settings$Secure", "ANDROID_ID");
      id = bridge->CallStatic("android.provider.Settings$Secure", "getString", {resolver, field});
    } catch (const BridgeError& error) {
      LogWarning("Get device id failed :{}", error.what());
      id.clear();
    }
  }
  // Reached empty on a desktop, after a failed call, or when the bridge answers with an empty
  // text.
  if (id.empty()) {
    id = NewGuid();
    LogInfo("Generate uuid for unique id of this device");
  }
  ZorPrefs::SetString(UNIQUE_ID, id, true);
  return id;
}

std::string ZorDevice::GetUniqueIDInMD5() { return ZorCrypto::MD5(GetUniqueID()); }

float ZorDevice::GetBatteryLevel() {
  if (bridge) {
    const auto text = ReadFile(batteryFile);
    int percent = 0;
    // Trailing line ends and spaces are cut before parsing: "87\n" gives 87, returned as 0.87. For
    // blank content npos + 1 wraps to 0, leaving an empty view.
    if (!text || !StringExtension::ConvertTo(
                     std::string_view(*text).substr(0, text->find_last_not_of(" \n\r") + 1), percent)) {
      LogWarning("Failed to read android battery level; {}", text ? "not a number" : "cannot read the file");
      return 1;
    }
    return static_cast<float>(percent) / 100;
  }
  int percent = -1;
  const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
  // A battery whose percentage is unknown leaves percent negative and also counts as full.
  if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return 1;
  return static_cast<float>(percent) / 100;
}

std::string ZorDevice::Locale() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string text;
  // SDL ends the list with an entry whose language is null, so an empty list gives "".
  if (locales[0].language) {
    text = locales[0].language;
    if (locales[0].country) text += std::string("_") + locales[0].country;
  }
  SDL_free(locales);
  return text;
}

}  // namespace tarnbury
