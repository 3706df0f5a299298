/*
 * Downloads files and pictures and keeps them on disk under names hashed from their addresses, so
 * that a later request is met from the file. DownloadBytes does the requesting; the file and
 * picture loaders wrap it, catch the result in a local variable, and then write it or hand it on.
 * The Cache methods answer with a path, the Load methods with the content itself. Results come
 * through optional callbacks, while writes go to a neighbouring file first and are then renamed,
 * so the presence of the final name can serve as the test for "cached".
 */
#include "services/web/download_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "core/store/zor_prefs.h"
#include "engine/base/log.h"
#include "engine/platform/preference_store.h"
#include "services/web/web_request.h"
#include "util/ext/texture_extension.h"

namespace tarnbury {
namespace download {

// Widens the rectangle outwards to whole pixels, then clips it to the picture: x 10.5 and width 20
// cover columns 10 to 30, which makes 21. The result is null when nothing is left, and
// LoadSpriteOver reports that as an error.
Picture Cut(const Bitmap& picture, Rect rect) {
  const int left = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int bottom = std::max(0, static_cast<int>(std::floor(rect.y)));
  const int right = std::min(picture.width, static_cast<int>(std::ceil(rect.x + rect.width)));
  const int top = std::min(picture.height, static_cast<int>(std::ceil(rect.y + rect.height)));
  if (right <= left || top <= bottom) return nullptr;
  auto cut = std::make_shared<Bitmap>(right - left, top - bottom);
  for (int row = 0; row < cut->height; ++row) {
    // Rows are kept from the top; the rectangle counts from the bottom.
    const std::uint8_t* from = picture.Row(picture.height - top + row) + std::size_t(left) * 4;
    std::copy_n(from, std::size_t(cut->width) * 4, cut->Row(row));
  }
  return cut;
}

namespace {

// Held inside a function so that it is made on first use. Empty means no folder was set, and
// DataFolder falls back to its other choices.
std::optional<std::filesystem::path>& FolderOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// UTF-8 to UTF-16 code units; a malformed byte stands for itself, as a one-unit character.
std::u16string Utf16(std::string_view text) {
  std::u16string units;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80         ? 1
                       : (byte >> 5) == 6  ? 2
                       : (byte >> 4) == 14 ? 3
                       : (byte >> 3) == 30 ? 4
                                           : 0;
    // Also taken when the text ends in the middle of a character, so the loop below cannot read
    // past the end.
    if (length == 0 || i + length > text.size()) {
      units.push_back(byte);
      ++i;
      continue;
    }
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    // Codes above 16 bits take two units: 0x1F600 less 0x10000 is 0xF600, which splits into D83D
    // and DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
    i += static_cast<std::size_t>(length);
  }
  return units;
}

std::string Extension(const std::string& url) {
  const auto dot = url.rfind('.');
  if (dot == std::string::npos || dot + 1 == url.size()) return {};
  const auto slash = url.rfind('/');
  // A dot before the last slash belongs to the host or a folder, not the file: "a.b/c" gives
  // nothing, "a.b/c.txt" gives ".txt". The dot is part of the result, since the caller appends it
  // straight to the hash.
  if (slash != std::string::npos && slash > dot) return {};
  return url.substr(dot);
}

std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream, whether or not the picture could be read.
  SDL_Surface* loaded = IMG_Load_RW(stream, 1);
  if (!loaded) return std::nullopt;
  // Whatever the source format, the pixels become four bytes in the order red, green, blue, alpha,
  // which is the row size copied below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Bitmap image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    // Copied row by row because a surface's pitch may be larger than its width times four.
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * rgba->pitch;
    std::copy(from, from + std::size_t(rgba->w) * 4, image.Row(row));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

// An empty file gives an empty list of bytes; nullopt stands for a file that could not be read.
std::optional<Bytes> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::filesystem::path Aside(const std::filesystem::path& file) {
  // Appended to the full name rather than replacing its extension, so "5.txt" and "5.json" get
  // different temporary files. Staying in the same folder also keeps the rename within one file
  // system.
  std::filesystem::path aside = file;
  aside += ".part";
  return aside;
}

// Moves a finished file into place; the error's text when that fails.
std::optional<std::string> Rename(const std::filesystem::path& aside, const std::filesystem::path& file) {
  std::error_code error;
  // Replaces a file already standing under the final name. An empty result means success, here and
  // in the writers that return it.
  std::filesystem::rename(aside, file, error);
  if (!error) return std::nullopt;
  std::filesystem::remove(aside, error);
  return "Cannot write " + file.string() + ": " + error.message();
}

// PNG or JPEG, written aside and renamed.
std::optional<std::string> WritePicture(const Bitmap& picture, const std::filesystem::path& file, bool jpeg) {
  const std::filesystem::path aside = Aside(file);
  const bool written =
      jpeg ? Texture2DExtension::SaveToJPG(picture, aside) : Texture2DExtension::SaveToPNG(picture, aside);
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    return "Cannot write " + file.string();
  }
  return Rename(aside, file);
}

// Ends without calling back when the address is empty. The routine outlives the call that made it,
// so `what` has to view text that lasts, as the literals passed here do. Unlike the other
// callbacks, onDone is called without a test and must be set.
Routine DownloadBytes(std::string url, std::string_view what, std::function<void(const WebRequest&)> onDone,
                      OnText onError, OnProgress onProgress) {
  if (url.empty()) co_return;
  LogInfo("downloading {}: {}", what, url);
  auto request = WebRequest::Get(url);
  request->Send();
  while (!request->isDone()) {
    if (onProgress) onProgress(request->progress());
    co_await NextFrame();
  }
  if (!request->error().empty()) {
    LogWarning("download failed: {}", url);
    if (onError) onError(request->error());
    co_return;
  }
  onDone(*request);
}

Bytes BytesOf(const WebRequest& request) { return Bytes(request.text().begin(), request.text().end()); }

// Runs the downloads one after another. A failed one is passed over without a report and shows
// only as a lower count in onComplete; an empty list does not call onComplete.
Routine Batch(std::vector<std::string> urls, OnCount onComplete, OnProgress onProgress,
              Routine (*cache)(std::string, OnText, OnText, OnProgress)) {
  if (urls.empty()) co_return;
  const auto n = static_cast<float>(urls.size());
  int succeeded = 0;
  for (std::size_t i = 0; i < urls.size(); ++i) {
    const auto at = static_cast<float>(i);
    co_await cache(
        urls[i],
        [&](const std::string&) {
          ++succeeded;
          if (onProgress) onProgress((at + 1) / n);
        },
        nullptr,
        [&](float p) {
          // Scales one item's progress to its share of the whole: with four addresses, the second
          // half done gives (1 + 0.5) / 4 = 0.375.
          if (onProgress) onProgress((at + p) / n);
        });
  }
  if (onComplete) onComplete(succeeded);
}

}  // namespace

// Hashes even and odd UTF-16 units apart and joins the two with wrapping 32-bit arithmetic,
// stopping at a zero unit. "a" gives 372029373. The value is signed, so a file name may begin with
// a minus. Cached files are found by this number: any change to the calculation loses sight of
// those already on disk.
std::int32_t AddressHash(std::string_view url) {
  std::uint32_t h1 = 5381, h2 = 5381;
  const std::u16string units = Utf16(url);
  for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
    if (i % 2 == 0) {
      h1 = (h1 * 33) ^ units[i];
    } else {
      h2 = (h2 * 33) ^ units[i];
    }
  }
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

// A folder set by SetDataFolder comes first, then the preference store's, then one under the
// system's temporary folder. It is worked out on each call, so a change takes effect at once for
// both caches.
std::filesystem::path DataFolder() {
  if (FolderOverride()) return *FolderOverride();
  if (PreferenceStore* store = ZorPrefs::store()) return store->folder();
  return std::filesystem::temp_directory_path() / "tarnbury";
}

void SetDataFolder(std::optional<std::filesystem::path> folder) { FolderOverride() = std::move(folder); }

std::optional<std::string> WriteWhole(const std::filesystem::path& file,
                                      std::span<const std::uint8_t> bytes) {
  const std::filesystem::path aside = Aside(file);
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because the last buffered bytes are written here and may fail. A
    // file that could not be opened fails the same test.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(aside, ignored);
      return "Cannot write " + file.string();
    }
  }
  return Rename(aside, file);
}

}  // namespace download

using namespace download;

// Files.

std::filesystem::path ZorFileLoader::fileCacheDir() { return DataFolder() / FILE_CACHE; }

void ZorFileLoader::Init() {
  std::error_code ignored;
  // Creates missing parents too and accepts a folder that exists. An error can be ignored because
  // the write that follows would fail and be reported.
  std::filesystem::create_directories(fileCacheDir(), ignored);
}

std::string ZorFileLoader::GetCacheFilePath(const std::string& url) {
  return (fileCacheDir() / (std::to_string(AddressHash(url)) + Extension(url))).string();
}

std::optional<std::string> ZorFileLoader::GetCachedFile(const std::string& url) {
  if (!IsCached(url)) return std::nullopt;
  return GetCacheFilePath(url);
}

bool ZorFileLoader::IsCached(const std::string& url) {
  // The empty address is refused first, as it too would hash to a file name.
  return !url.empty() && std::filesystem::exists(GetCacheFilePath(url));
}

Routine ZorFileLoader::DownloadFile(std::string url, OnBytes onSuccess, OnText onError,
                                    OnProgress onProgress) {
  return DownloadBytes(
      url, "file",
      [url, onSuccess](const WebRequest& request) {
        LogInfo("downloaded file: {} [{}] bytes", url, request.bytesReceived());
        if (onSuccess && request.bytesReceived() > 0) onSuccess(BytesOf(request));
      },
      std::move(onError), std::move(onProgress));
}

Routine ZorFileLoader::DownloadFile(std::string url, std::string file, OnText onSuccess, OnText onError,
                                    OnProgress onProgress) {
  // An optional tells "nothing came" from bytes that did. The callback may refer to it because
  // this routine stays suspended, with its locals alive, until the download ends.
  std::optional<Bytes> got;
  co_await DownloadFile(
      url, [&](const Bytes& bytes) { got = bytes; }, onError, onProgress);
  if (!got) co_return;
  LogInfo("file downloaded: {} ==> {}", url, file);
  // Does not create the target's folder, so it has to exist already; CacheFile calls Init for that
  // reason.
  if (const auto failed = WriteWhole(file, *got)) {
    if (onError) onError(*failed);
    co_return;
  }
  if (onSuccess) onSuccess(file);
}

Routine ZorFileLoader::CacheFile(std::string url, OnText onSuccess, OnText onError, OnProgress onProgress) {
  if (url.empty()) co_return;
  const std::string path = GetCacheFilePath(url);
  if (std::filesystem::exists(path)) {
    LogInfo("{} file already cached in: {}", url, path);
    // A hit reports full progress and success like a finished download, so Batch counts it among
    // the succeeded.
    if (onProgress) onProgress(1);
    if (onSuccess) onSuccess(path);
    co_return;
  }
  Init();
  co_await DownloadFile(url, path, onSuccess, onError, onProgress);
}

Routine ZorFileLoader::CacheFiles(std::vector<std::string> urls, OnCount onComplete, OnProgress onProgress) {
  return Batch(std::move(urls), std::move(onComplete), std::move(onProgress), &CacheFile);
}

Routine ZorFileLoader::LoadFile(std::string url, OnBytes onSuccess, OnText onError, OnProgress onProgress) {
  if (url.empty()) co_return;
  const std::string path = GetCacheFilePath(url);
  if (std::filesystem::exists(path)) {
    const std::optional<Bytes> bytes = ReadWhole(path);
    // A cached file that cannot be read ends in an error; it is not downloaded again.
    if (!bytes) {
      if (onError) onError("Cannot read " + path);
      co_return;
    }
    if (onProgress) onProgress(1);
    if (onSuccess) onSuccess(*bytes);
    co_return;
  }
  std::optional<Bytes> got;
  co_await DownloadFile(
      url, [&](const Bytes& bytes) { got = bytes; }, onError, onProgress);
  if (!got) co_return;
  LogInfo("cache file to: {}", path);
  Init();
  // The bytes are here either way: a cache that cannot be written costs only a later download.
  if (const auto failed = WriteWhole(path, *got)) LogWarning("{}", *failed);
  if (onProgress) onProgress(1);
  if (onSuccess) onSuccess(*got);
}

// Pictures.

std::filesystem::path ZorImageLoader::imageCacheDir() { return DataFolder() / IMAGE_CACHE; }

void ZorImageLoader::Init() {
  std::error_code ignored;
  std::filesystem::create_directories(imageCacheDir(), ignored);
}

std::string ZorImageLoader::GetCacheFilePath(const std::string& url) {
  // Has no extension, unlike the file cache: pictures are stored as PNG whatever their address
  // says, and Decode is given just the bytes.
  return (imageCacheDir() / std::to_string(AddressHash(url))).string();
}

std::optional<std::string> ZorImageLoader::GetCachedFile(const std::string& url) {
  if (!IsCached(url)) return std::nullopt;
  return GetCacheFilePath(url);
}

bool ZorImageLoader::IsCached(const std::string& url) {
  return !url.empty() && std::filesystem::exists(GetCacheFilePath(url));
}

Routine ZorImageLoader::DownloadImage(std::string url, OnPicture onSuccess, OnText onError,
                                      OnProgress onProgress) {
  return DownloadBytes(
      url, "image",
      [onSuccess](const WebRequest& request) {
        const std::string& body = request.text();
        auto picture = Decode({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
        // A reply that is not a picture ends here with neither callback called, so callers test
        // whether they received one.
        if (!picture || picture->width <= 0 || picture->height <= 0) return;
        LogInfo("downloaded texture: {}x{}", picture->width, picture->height);
        if (onSuccess) onSuccess(std::make_shared<const Bitmap>(std::move(*picture)));
      },
      std::move(onError), std::move(onProgress));
}

namespace {
Routine DownloadPicture(std::string url, std::string file, bool jpeg, OnText onSuccess, OnText onError,
                        OnProgress onProgress) {
  // Holds decoded pixels, not the reply's bytes: the file is encoded afresh in the format `jpeg`
  // selects, whatever format was sent.
  Picture got;
  co_await ZorImageLoader::DownloadImage(
      url, [&](Picture picture) { got = std::move(picture); }, onError, onProgress);
  if (!got) co_return;
  LogInfo("{} downloaded: {} ==> {}", jpeg ? "jpg" : "png", url, file);
  if (const auto failed = WritePicture(*got, file, jpeg)) {
    if (onError) onError(*failed);
    co_return;
  }
  if (onSuccess) onSuccess(file);
}
}  // namespace

Routine ZorImageLoader::DownloadPNG(std::string url, std::string file, OnText onSuccess, OnText onError,
                                    OnProgress onProgress) {
  return DownloadPicture(std::move(url), std::move(file), false, std::move(onSuccess), std::move(onError),
                         std::move(onProgress));
}

Routine ZorImageLoader::DownloadJPG(std::string url, std::string file, OnText onSuccess, OnText onError,
                                    OnProgress onProgress) {
  return DownloadPicture(std::move(url), std::move(file), true, std::move(onSuccess), std::move(onError),
                         std::move(onProgress));
}

Routine ZorImageLoader::CacheImage(std::string url, OnText onSuccess, OnText onError, OnProgress onProgress) {
  if (url.empty()) co_return;
  const std::string path = GetCacheFilePath(url);
  if (std::filesystem::exists(path)) {
    LogInfo("{} image already cached in: {}", url, path);
    if (onProgress) onProgress(1);
    if (onSuccess) onSuccess(path);
    co_return;
  }
  Init();
  co_await DownloadPNG(url, path, onSuccess, onError, onProgress);
}

Routine ZorImageLoader::CacheImages(std::vector<std::string> urls, OnCount onComplete,
                                    OnProgress onProgress) {
  return Batch(std::move(urls), std::move(onComplete), std::move(onProgress), &CacheImage);
}

// Null stands for both a file that cannot be read and one that holds no picture.
Picture ZorImageLoader::LoadTexture(const std::filesystem::path& file) {
  const std::optional<Bytes> bytes = ReadWhole(file);
  if (!bytes) return nullptr;
  auto picture = Decode(*bytes);
  return picture ? std::make_shared<const Bitmap>(std::move(*picture)) : nullptr;
}

Routine ZorImageLoader::LoadTexture(std::string url, OnPicture onSuccess, OnText onError,
                                    OnProgress onProgress) {
  if (url.empty()) co_return;
  const std::string path = GetCacheFilePath(url);
  // A cached picture is read from its file here, not requested: requests go only to web addresses.
  if (std::filesystem::exists(path)) {
    // The explicit path selects the overload that reads a file; a plain string would mean an
    // address.
    if (Picture cached = LoadTexture(std::filesystem::path(path))) {
      if (onProgress) onProgress(1);
      if (onSuccess) onSuccess(cached);
    } else if (onError) {
      onError("Cannot read the cached picture " + path);
    }
    co_return;
  }
  Picture got;
  co_await DownloadImage(
      url, [&](Picture picture) { got = std::move(picture); }, onError, onProgress);
  if (!got) co_return;
  LogInfo("cache image to: {}", path);
  Init();
  // A failed write is just logged, since the picture is in memory and still goes to the caller;
  // the next request will download it again.
  if (const auto failed = WritePicture(*got, path, false)) LogWarning("{}", *failed);
  if (onSuccess) onSuccess(got);
}

Routine ZorImageLoader::LoadSprite(std::string url, OnSprite onSuccess, OnText onError,
                                   OnProgress onProgress) {
  // The pivot is a fraction of the sprite's size, so 0.5 and 0.5 put it in the centre.
  return LoadSpriteOver(std::move(url), std::nullopt, {0.5f, 0.5f}, std::move(onSuccess), std::move(onError),
                        std::move(onProgress));
}

Routine ZorImageLoader::LoadSprite(std::string url, Vec2 pivot, OnSprite onSuccess, OnText onError,
                                   OnProgress onProgress) {
  return LoadSpriteOver(std::move(url), std::nullopt, pivot, std::move(onSuccess), std::move(onError),
                        std::move(onProgress));
}

Routine ZorImageLoader::LoadSprite(std::string url, Rect rect, Vec2 pivot, OnSprite onSuccess, OnText onError,
                                   OnProgress onProgress) {
  return LoadSpriteOver(std::move(url), rect, pivot, std::move(onSuccess), std::move(onError),
                        std::move(onProgress));
}

Routine ZorImageLoader::LoadSpriteOver(std::string url, std::optional<Rect> rect, Vec2 pivot,
                                       OnSprite onSuccess, OnText onError, OnProgress onProgress) {
  Picture loaded;
  co_await LoadTexture(
      std::move(url), [&](Picture picture) { loaded = std::move(picture); }, onError, onProgress);
  // LoadTexture was given onError and has already reported what it had to, so nothing is added
  // here.
  if (!loaded) co_return;
  // Without a rectangle the sprite shares the loaded picture; with one it gets its own copy of the
  // pixels, and the cached file keeps the whole picture.
  Picture shown = rect ? download::Cut(*loaded, *rect) : loaded;
  if (!shown) {
    if (onError) onError("The sprite's rectangle lies outside its picture");
    co_return;
  }
  if (onSuccess) onSuccess({std::move(shown), pivot});
}

}  // namespace tarnbury
