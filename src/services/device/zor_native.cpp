#include "services/device/zor_native.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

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

std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

constexpr const char* kIntent = "android.content.Intent";

void StartChooser(AndroidBridge& bridge, const AndroidBridge::Value& intent) {
  const auto chooser =
      bridge.CallStatic(kIntent, "createChooser", {intent, Localization::GetText("ShareTo")});
  bridge.Call(bridge.CurrentActivity(), "startActivity", {chooser});
}

void PutExtra(AndroidBridge& bridge, const AndroidBridge::Value& intent, std::string_view extra,
              const std::string& value) {
  bridge.Call(intent, "putExtra", {bridge.GetStatic(kIntent, extra), value});
}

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
  OpenUrl(page + "?id=" + EncodeQueryValue(ZorIds::bundleID()));
}

bool ZorNative::OpenUrl(const std::string& url) {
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

std::optional<std::string> ZorNative::SaveImageToGallery(const Bitmap& picture, const std::string& album,
                                                         const std::string& filenameFormatted) {
  namespace fs = std::filesystem;
  fs::path pictures;
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
    pictures = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    pictures = fs::path(home) / "Pictures";
  } else {
    LogWarning("No pictures folder to save to");
    return std::nullopt;
  }
  // The album and the name are the game's own words, never a path: only their last part is used.
  const fs::path folder = pictures / fs::path(album).filename();
  std::error_code error;
  fs::create_directories(folder, error);
  const std::string pattern = fs::path(filenameFormatted).filename().string();
  const auto hole = pattern.find("{0}");
  for (int n = 1; n < 10000; ++n) {
    std::string name = pattern;
    if (hole != std::string::npos) name.replace(hole, 3, std::to_string(n));
    const fs::path file = folder / name;
    if (fs::exists(file) && hole != std::string::npos) continue;
    if (!Texture2DExtension::Save(picture, file)) return std::nullopt;
    LogInfo("Picture saved to {}", file.string());
    return file.string();
  }
  return std::nullopt;
}

}  // namespace tarnbury
