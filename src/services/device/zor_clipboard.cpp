/*
 * Reads and writes clipboard text through one backend, chosen on first use and kept until Reset.
 * ZorClipboard passes calls to the Android form, which works on bridge handles, or to the SDL
 * form. Trouble in either is thrown as an exception, which ZorClipboard turns into a logged
 * warning.
 */
#include "services/device/zor_clipboard.h"

#include <SDL2/SDL.h>

#include "engine/base/log.h"
#include "services/device/android_bridge.h"

namespace tarnbury {
namespace {

std::unique_ptr<IClipboard>& Backend() {
  static std::unique_ptr<IClipboard> backend;
  return backend;
}

// BridgeError derives from std::runtime_error, so the catch blocks in ZorClipboard take this throw
// too.
AndroidBridge& Bridge() {
  AndroidBridge* bridge = CurrentAndroidBridge();
  if (!bridge) throw BridgeError("no platform bridge");
  return *bridge;
}

AndroidBridge::Value ClipboardService(AndroidBridge& bridge) {
  const auto name = bridge.GetStatic("android.content.Context", "CLIPBOARD_SERVICE");
  return bridge.Call(bridge.CurrentActivity(), "getSystemService", {name});
}

}  // namespace

void AndroidClipboard::SetText(const std::string& text) {
  AndroidBridge& bridge = Bridge();
  const auto service = ClipboardService(bridge);
  const auto clip = bridge.CallStatic("android.content.ClipData", "newPlainText", {"data", text});
  bridge.Call(service, "setPrimaryClip", {clip});
}

std::string AndroidClipboard::GetText() {
  AndroidBridge& bridge = Bridge();
  const auto service = ClipboardService(bridge);
  // Bridge answers are texts, so a Java boolean is compared with "true".
  if (bridge.Call(service, "hasPrimaryClip", {}) != "true") return "";
  const auto description = bridge.Call(service, "getPrimaryClipDescription", {});
  const auto plain = bridge.GetStatic("android.content.ClipDescription", "MIMETYPE_TEXT_PLAIN");
  // Content with no plain-text form, such as an image alone, reads as empty.
  if (bridge.Call(description, "hasMimeType", {plain}) != "true") return "";
  const auto clip = bridge.Call(service, "getPrimaryClip", {});
  const auto item = bridge.Call(clip, "getItemAt", {"0"});
  // The item's getText gives a CharSequence handle; toString turns it into the text.
  return bridge.Call(bridge.Call(item, "getText", {}), "toString", {});
}

void EditorClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) throw std::runtime_error(SDL_GetError());
}

std::string EditorClipboard::GetText() {
  if (!SDL_HasClipboardText()) return "";
  char* text = SDL_GetClipboardText();
  // Copied before SDL_free releases the buffer; null becomes "", since a std::string cannot be
  // built from null.
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

IClipboard& ZorClipboard::backend() {
  auto& backend = Backend();
  if (!backend) {
    if (CurrentAndroidBridge()) {
      backend = std::make_unique<AndroidClipboard>();
    } else {
      backend = std::make_unique<EditorClipboard>();
    }
  }
  return *backend;
}

// Destroys the backend, so a reference from backend() must not be kept across this call.
void ZorClipboard::Reset() { Backend().reset(); }

void ZorClipboard::SetText(const std::string& text) {
  if (text.empty()) return;
  try {
    backend().SetText(text);
  } catch (const std::exception& error) {
    LogWarning("Failed to set text to clipboard: {}", error.what());
  }
}

std::string ZorClipboard::GetText() {
  try {
    return backend().GetText();
  } catch (const std::exception& error) {
    LogWarning("Failed to get text from clipboard: {}", error.what());
    return "";
  }
}

}  // namespace tarnbury
