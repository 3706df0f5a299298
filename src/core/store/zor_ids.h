// The application's identifiers; here, the application key from which the save's cipher is made.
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
};

}  // namespace tarnbury
