// ZorDevice: what the game needs to know about the device: its platform name, whether the network is
// reachable, a unique identifier kept in the save, the battery level.
#pragma once

#include <string>

namespace tarnbury {

class ZorDevice {
 public:
  static constexpr const char* UNIQUE_ID = "UniqueID";
  // Where a phone tells its charge; tests point it elsewhere.
  static inline std::string batteryFile = "/sys/class/power_supply/battery/capacity";

  ZorDevice() = delete;
  // "Android" with a platform bridge, else "Linux".
  static std::string platform();
  static bool hasNetwork();
  static bool noNetwork() { return !hasNetwork(); }
  static bool isWifi();
  static bool isCarrierData();
  // Kept encrypted in the save once obtained, so it never changes until the save is cleared.
  static std::string GetUniqueID();
  static std::string GetUniqueIDInMD5();
  // 0 to 1; 1 when the device cannot say.
  static float GetBatteryLevel();
  static bool CheckMicrophone() { return true; }
  // A new random identifier: 32 lower-case hexadecimal digits grouped 8-4-4-4-12.
  static std::string NewGuid();
  // The machine's language and region, such as "en_GB"; empty when the system does not say.
  static std::string Locale();
};

}  // namespace tarnbury
