// ZorNative: what the game asks of the operating system: share sheets, the store page, the gallery. A
// phone reaches its own classes through the platform bridge; a desktop has none of these and says so.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnbury {

struct Bitmap;

class ZorNative {
 public:
  ZorNative() = delete;
  static void ShareText(const std::string& text, const std::string& url, const std::string& subject,
                        const std::string& title);
  static void ShareImage(const std::string& imagePath, const std::string& text, const std::string& subject,
                         const std::string& title);
  // Keeps a picture in the device's gallery under `album`, named by `filenameFormatted` with "{0}" filled in
  // by the gallery. A desktop keeps it in the user's pictures folder; the path, or nothing when it failed.
  static std::optional<std::string> SaveImageToGallery(const Bitmap& picture, const std::string& album,
                                                       const std::string& filenameFormatted);
  // The same for a picture already in a file, copied as it is.
  static std::optional<std::string> SaveImageToGallery(const std::string& filePath, const std::string& album,
                                                       const std::string& filenameFormatted);
  // Keeps a video in the device's gallery the same way (a desktop: the user's videos folder), from a file or
  // from its bytes.
  static std::optional<std::string> SaveVideoToGallery(const std::string& filePath, const std::string& album,
                                                       const std::string& filenameFormatted);
  static std::optional<std::string> SaveVideoToGallery(const std::vector<std::uint8_t>& bytes,
                                                       const std::string& album,
                                                       const std::string& filenameFormatted);
  // The game's page in the store.
  static void Rate();
  // Opens a web address with the system's browser, never through a shell; anything but http or https is
  // refused. False when it was not opened.
  static bool OpenUrl(const std::string& url);
  // What opens a web address: the system's browser unless another is given (nullptr gives it back).
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace tarnbury
