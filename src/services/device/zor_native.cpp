#include "services/device/zor_native.h"

#include "engine/base/log.h"

namespace tarnbury {

void ZorNative::ShareText(const std::string&, const std::string&, const std::string&, const std::string&) {
  LogInfo("No sharing set up for this platform.");
}

void ZorNative::ShareImage(const std::string&, const std::string&, const std::string&, const std::string&) {
  LogInfo("No sharing set up for this platform.");
}

void ZorNative::Rate() { LogInfo("No rating set up for this platform."); }

}  // namespace tarnbury
