// ZorNative: what the game asks of the operating system: share sheets, the store page, the gallery. A
// phone reaches its own classes through the platform bridge; a desktop has none of these and says so.
#pragma once

#include <functional>
#include <string>

namespace tarnbury {

class ZorNative {
 public:
  ZorNative() = delete;
  static void ShareText(const std::string& text, const std::string& url, const std::string& subject,
                        const std::string& title);
  static void ShareImage(const std::string& imagePath, const std::string& text, const std::string& subject,
                         const std::string& title);
  // The game's page in the store.
  static void Rate();
  // Opens a web address with the system's browser, never through a shell; anything but http or https is
  // refused. False when it was not opened.
  static bool OpenUrl(const std::string& url);
  // What opens a web address: the system's browser unless another is given (nullptr gives it back).
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace tarnbury
