// The application's identifiers: the application key from which the save's cipher is made, the device's
// identifier and new random ones.
#pragma once

#include <string>

namespace tarnbury {

class ZorIds {
 public:
  // The MD5, in 32 lower-case hexadecimal digits, of the company, product and application identifier of the
  // settings joined without separators. Worked out on first use and kept for the run.
  static const std::string& appIDLocalized();
  // The application identifier of the settings; the MD5 of it, and of it followed by the version.
  static std::string bundleID();
  static std::string appID();
  static std::string versionID();
  // The MD5 of the device's unique identifier, worked out on first use and kept for the run.
  static const std::string& deviceID();
  // A new random identifier on every read: 32 lower-case hexadecimal digits grouped 8-4-4-4-12.
  static std::string newGuid();
  // Where the device's unique identifier comes from; the device services give theirs.
  static void SetUniqueIdSource(std::string (*source)());
};

}  // namespace tarnbury
