/*
 * Hands sharing, web pages and gallery saves to the operating system. Sharing builds an Android
 * intent through bridge handles and ends in a chooser; without a bridge it logs and returns. Rate
 * builds the store address and goes through OpenUrl, which checks an address before the
 * replaceable opener or SDL gets it. The gallery methods share SaveToGallery, which picks folder
 * and file name, and differ in the write function they pass; they do not use the bridge.
 */
#include "services/device/zor_native.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/store/zor_ids.h"
#include "engine/base/log.h"
#include "engine/render/bitmap.h"
#include "services/device/android_bridge.h"
#include "services/web/endpoints.h"
#include "services/web/web_request.h"
#include "shell/localization.h"
#include "util/ext/texture_extension.h"

namespace tarnbury {
namespace {

// A function-local static, built on first use; while it is empty, OpenUrl goes to SDL.
std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

constexpr const char* kIntent = "android.content.Intent";

// createChooser wraps the intent so that the user picks the target app, under the localized
// "ShareTo" title.
void StartChooser(AndroidBridge& bridge, const AndroidBridge::Value& intent) {
  const auto chooser =
      bridge.CallStatic(kIntent, "createChooser", {intent, Localization::GetText("ShareTo")});
  bridge.Call(bridge.CurrentActivity(), "startActivity", {chooser});
}

// extra names a static field of Intent, such as "EXTRA_TEXT"; the field's value, read over the
// bridge, is the key that gets set.
void PutExtra(AndroidBridge& bridge, const AndroidBridge::Value& intent, std::string_view extra,
              const std::string& value) {
  bridge.Call(intent, "putExtra", {bridge.GetStatic(kIntent, extra), value});
}

// Runs body with the bridge, which must be set: callers test CurrentAndroidBridge first because
// the pointer is dereferenced here. A BridgeError ends body at the failing call, skips its
// remaining steps and is logged; other exceptions pass through.
template <class F>
void OnBridge(F&& body) {
  try {
    body(*CurrentAndroidBridge());
  } catch (const BridgeError& error) {
    LogWarning("Native call failed: {}", error.what());
  }
}

}  // namespace

void ZorNative::ShareText(const std::string& text, const std::string& url, const std::string& subject,
                          const std::string& title) {
  if (!CurrentAndroidBridge()) {
    LogInfo("No sharing set up for this platform.");
    return;
  }
  OnBridge([&](AndroidBridge& bridge) {
    // Joined with no separator, so a space between them must already be part of text or url.
    const std::string message = text + url;
    const auto intent = bridge.New(kIntent, {});
    bridge.Call(intent, "setAction", {bridge.GetStatic(kIntent, "ACTION_SEND")});
    bridge.Call(intent, "setType", {"text/plain"});
    if (!subject.empty()) PutExtra(bridge, intent, "EXTRA_SUBJECT", subject);
    if (!title.empty()) PutExtra(bridge, intent, "EXTRA_TITLE", title);
    PutExtra(bridge, intent, "EXTRA_TEXT", message);
    bridge.Call(intent, "putExtra", {"Kdescription", message});
    StartChooser(bridge, intent);
  });
}

void ZorNative::ShareImage(const std::string& imagePath, const std::string& text, const std::string& subject,
                           const std::string& title) {
  if (!CurrentAndroidBridge()) {
    LogInfo("No sharing set up for this platform.");
    return;
  }
  OnBridge([&](AndroidBridge& bridge) {
    const auto intent = bridge.New(kIntent, {});
    bridge.Call(intent, "setAction", {bridge.GetStatic(kIntent, "ACTION_SEND")});
    const auto file = bridge.New("java.io.File", {imagePath});
    // Leaves the lambda before a chooser opens, so a missing file shows the user nothing.
    if (bridge.Call(file, "exists", {}) != "true") {
      LogInfo("Cannot find share image file: {}", imagePath);
      return;
    }
    const auto uri = bridge.CallStatic("android.net.Uri", "fromFile", {file});
    bridge.Call(intent, "setType", {"image/*"});
    bridge.Call(intent, "putExtra", {bridge.GetStatic(kIntent, "EXTRA_STREAM"), uri});
    if (!subject.empty()) PutExtra(bridge, intent, "EXTRA_SUBJECT", subject);
    if (!title.empty()) PutExtra(bridge, intent, "EXTRA_TITLE", title);
    if (!text.empty()) PutExtra(bridge, intent, "EXTRA_TEXT", text);
    // Unlike EXTRA_TEXT above, this extra is set even when text is empty.
    bridge.Call(intent, "putExtra", {"Kdescription", text});
    StartChooser(bridge, intent);
  });
}

void ZorNative::Rate() {
  if (!CurrentAndroidBridge()) {
    LogInfo("No rating set up for this platform.");
    return;
  }
  const std::string page = Endpoint("storePageUrl");
  if (page.empty()) {
    LogInfo("No store page is set.");
    return;
  }
  // The page address must carry no query of its own, since "?id=" is appended to it.
  OpenUrl(page + "?id=" + EncodeQueryValue(ZorIds::bundleID()));
}

bool ZorNative::OpenUrl(const std::string& url) {
  // Checked before the opener is consulted, so a replacement from SetUrlOpener also receives only
  // addresses that pass.
  if (!IsWebAddress(url)) {
    LogWarning("Not opening {}: only http and https addresses are opened", url);
    return false;
  }
  if (UrlOpener()) return UrlOpener()(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogWarning("Cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

void ZorNative::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  UrlOpener() = std::move(opener);
}

namespace {

// A new file in `album` under the user's folder for this kind of media (the XDG variable, else `fallback`
// in the home folder), named by `pattern` with "{0}" numbered; `write` puts the content there.
std::optional<std::string> SaveToGallery(const char* variable, const char* fallback, const std::string& album,
                                         const std::string& pattern,
                                         const std::function<bool(const std::filesystem::path&)>& write) {
  namespace fs = std::filesystem;
  // The XDG variable wins when set and not empty; otherwise HOME "/home/u" with "Pictures" gives
  // "/home/u/Pictures". With neither, nothing is written.
  fs::path base;
  if (const char* xdg = std::getenv(variable); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / fallback;
  } else {
    LogWarning("No {} folder to save to", fallback);
    return std::nullopt;
  }
  // The album and the name are the game's own words, never a path: only their last part is used.
  const fs::path folder = base / fs::path(album).filename();
  std::error_code error;
  fs::create_directories(folder, error);
  const std::string name = fs::path(pattern).filename().string();
  const auto hole = name.find("{0}");
  // Tries 1 to 9999 on a fresh copy of the name, so hole stays valid: with "shot_{0}.png" and
  // shot_1.png present, the second turn picks shot_2.png. Only the first "{0}" is replaced.
  for (int n = 1; n < 10000; ++n) {
    std::string numbered = name;
    if (hole != std::string::npos) numbered.replace(hole, 3, std::to_string(n));
    const fs::path file = folder / numbered;
    // A name without "{0}" cannot vary, so it goes to write even when the file exists. The outcome
    // then depends on write: CopyInto fails on an existing target, while the ofstream form
    // replaces its content.
    if (fs::exists(file) && hole != std::string::npos) continue;
    // A failed write ends the search; later numbers are not tried.
    if (!write(file)) return std::nullopt;
    LogInfo("Saved to {}", file.string());
    return file.string();
  }
  // Reached when all 9999 numbers are taken.
  return std::nullopt;
}

// Copies a file that is already there into the gallery's `file`.
bool CopyInto(const std::string& from, const std::filesystem::path& file, std::string_view kind) {
  std::error_code error;
  // Without copy options an existing target is an error, not overwritten; the error_code form
  // reports file-system failures instead of throwing.
  std::filesystem::copy_file(from, file, error);
  if (error) LogWarning("Cannot save the {} {}: {}", kind, from, error.message());
  return !error;
}

// A desktop asks no one: saving to the user's own folders is always allowed.
void LogPermission() { LogInfo("Permission result: Granted"); }

}  // namespace

std::optional<std::string> ZorNative::SaveImageToGallery(const Bitmap& picture, const std::string& album,
                                                         const std::string& filenameFormatted) {
  LogPermission();
  return SaveToGallery(
      "XDG_PICTURES_DIR", "Pictures", album, filenameFormatted,
      [&picture](const std::filesystem::path& file) { return Texture2DExtension::Save(picture, file); });
}

std::optional<std::string> ZorNative::SaveImageToGallery(const std::string& filePath,
                                                         const std::string& album,
                                                         const std::string& filenameFormatted) {
  LogPermission();
  return SaveToGallery("XDG_PICTURES_DIR", "Pictures", album, filenameFormatted,
                       [&filePath](const auto& file) { return CopyInto(filePath, file, "picture"); });
}

std::optional<std::string> ZorNative::SaveVideoToGallery(const std::string& filePath,
                                                         const std::string& album,
                                                         const std::string& filenameFormatted) {
  LogPermission();
  return SaveToGallery("XDG_VIDEOS_DIR", "Videos", album, filenameFormatted,
                       [&filePath](const auto& file) { return CopyInto(filePath, file, "video"); });
}

std::optional<std::string> ZorNative::SaveVideoToGallery(const std::vector<std::uint8_t>& bytes,
                                                         const std::string& album,
                                                         const std::string& filenameFormatted) {
  LogPermission();
  return SaveToGallery(
      "XDG_VIDEOS_DIR", "Videos", album, filenameFormatted, [&bytes](const std::filesystem::path& file) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a write that fails late, as on a full disk, shows in the
        // state tested next.
        out.close();
        if (!out) {
          LogWarning("Cannot save the video to {}", file.string());
          std::error_code error;
          // Removes a partly written file, so it does not stay in the gallery or hold its number.
          // The removal's own error is ignored, as the save has already failed.
          std::filesystem::remove(file, error);
        }
        return static_cast<bool>(out);
      });
}

}  // namespace tarnbury
