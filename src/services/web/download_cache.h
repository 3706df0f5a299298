// The download caches: files and pictures fetched from the network once and kept in the game's data folder
// under a name made from a hash of the address. There is no index and no expiry: a file under the name is a
// hit, so a download is written aside and renamed into place, and a cut-off one never counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/scene/routine.h"

namespace tarnbury {

namespace download {
using OnText = std::function<void(const std::string&)>;
using OnProgress = std::function<void(float)>;
using OnCount = std::function<void(int)>;
using Bytes = std::vector<std::uint8_t>;
using Picture = std::shared_ptr<const Bitmap>;

// The hash of an address over its UTF-16 code units, as the names of files already stored on devices have it.
std::int32_t AddressHash(std::string_view url);
// The data folder the caches live in: the save's, unless set (tests set their own).
std::filesystem::path DataFolder();
void SetDataFolder(std::optional<std::filesystem::path> folder);
// Writes `bytes` beside `file` and renames them into place; the error's text when that fails.
std::optional<std::string> WriteWhole(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
// A picture cut for showing: the part of a loaded picture, and the point of it that stands at its
// object's position, as a fraction of its size.
struct SpritePicture {
  Picture picture;
  Vec2 pivot{0.5f, 0.5f};
};
// The part `rect` of `picture`, in pixels from its lower-left corner, clipped to the picture; nothing when
// no pixel is left.
Picture Cut(const Bitmap& picture, Rect rect);
}  // namespace download

class ZorFileLoader {
 public:
  static constexpr const char* FILE_CACHE = "FileCache";
  using OnBytes = std::function<void(const download::Bytes&)>;

  ZorFileLoader() = delete;
  static std::filesystem::path fileCacheDir();
  static void Init();
  static std::string GetCacheFilePath(const std::string& url);
  static std::optional<std::string> GetCachedFile(const std::string& url);
  static bool IsCached(const std::string& url);

  static Routine DownloadFile(std::string url, OnBytes onSuccess, download::OnText onError,
                              download::OnProgress onProgress = {});
  static Routine DownloadFile(std::string url, std::string file, download::OnText onSuccess,
                              download::OnText onError, download::OnProgress onProgress = {});
  static Routine CacheFile(std::string url, download::OnText onSuccess, download::OnText onError,
                           download::OnProgress onProgress = {});
  static Routine CacheFiles(std::vector<std::string> urls, download::OnCount onComplete,
                            download::OnProgress onProgress = {});
  static Routine LoadFile(std::string url, OnBytes onSuccess, download::OnText onError,
                          download::OnProgress onProgress = {});
};

class ZorImageLoader {
 public:
  static constexpr const char* IMAGE_CACHE = "ImageCache";
  using OnPicture = std::function<void(download::Picture)>;

  ZorImageLoader() = delete;
  static std::filesystem::path imageCacheDir();
  static void Init();
  static std::string GetCacheFilePath(const std::string& url);
  static std::optional<std::string> GetCachedFile(const std::string& url);
  static bool IsCached(const std::string& url);

  static Routine DownloadImage(std::string url, OnPicture onSuccess, download::OnText onError,
                               download::OnProgress onProgress = {});
  static Routine DownloadPNG(std::string url, std::string file, download::OnText onSuccess,
                             download::OnText onError, download::OnProgress onProgress = {});
  static Routine DownloadJPG(std::string url, std::string file, download::OnText onSuccess,
                             download::OnText onError, download::OnProgress onProgress = {});
  static Routine CacheImage(std::string url, download::OnText onSuccess, download::OnText onError,
                            download::OnProgress onProgress = {});
  static Routine CacheImages(std::vector<std::string> urls, download::OnCount onComplete,
                             download::OnProgress onProgress = {});
  // A local file's picture at once; nothing when it does not exist or is no picture.
  static download::Picture LoadTexture(const std::filesystem::path& file);
  static Routine LoadTexture(std::string url, OnPicture onSuccess, download::OnText onError,
                             download::OnProgress onProgress = {});
  // The picture of `url` through the cache as a sprite over the whole picture, centred or with `pivot`, or
  // over `rect` of it (pixels from its lower-left corner).
  using OnSprite = std::function<void(const download::SpritePicture&)>;
  static Routine LoadSprite(std::string url, OnSprite onSuccess, download::OnText onError,
                            download::OnProgress onProgress = {});
  static Routine LoadSprite(std::string url, Vec2 pivot, OnSprite onSuccess, download::OnText onError,
                            download::OnProgress onProgress = {});
  static Routine LoadSprite(std::string url, Rect rect, Vec2 pivot, OnSprite onSuccess,
                            download::OnText onError, download::OnProgress onProgress = {});

 private:
  static Routine LoadSpriteOver(std::string url, std::optional<Rect> rect, Vec2 pivot, OnSprite onSuccess,
                                download::OnText onError, download::OnProgress onProgress);
};

}  // namespace tarnbury
