#include "util/zor_upgrade.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "core/core_reset.h"
#include "engine/base/log.h"

namespace tarnbury {

namespace {
// The hooks belong to one game: a restarted game in the same process fills them afresh.
[[maybe_unused]] const bool resetRegistered = (detail::AddCoreReset(&ZorUpgrade::ResetHooks), true);

std::string CurrentUrl() { return ZorUpgrade::upgradeUrl ? ZorUpgrade::upgradeUrl() : std::string(); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// SDL hands the address to the desktop's opener as one argument, with no shell in between.
bool SystemOpen(std::string_view url) { return SDL_OpenURL(std::string(url).c_str()) == 0; }
}  // namespace

bool ZorUpgrade::IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty()) return false;
  // Blanks and control characters have no place in an address, and an opener may read them as more.
  return std::none_of(rest.begin(), rest.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

void ZorUpgrade::OpenUpgrade() {
  if (CurrentUrl().empty()) return;
  if (openPanel) openPanel("UpgradePanel");
}

void ZorUpgrade::GotoUpgrade() {
  const std::string url = CurrentUrl();
  if (url.empty()) return;
  if (logEvent) logEvent("Upgrade", "Goto");
  if (!IsWebAddress(url)) {
    LogWarning("Not opening an update address that is not http or https: {}", url);
    return;
  }
  const auto& open = openUrl ? openUrl : std::function<bool(std::string_view)>(SystemOpen);
  if (!open(url)) LogWarning("Could not open the update address {}", url);
}

void ZorUpgrade::ResetHooks() {
  upgradeUrl = nullptr;
  openPanel = nullptr;
  logEvent = nullptr;
  openUrl = nullptr;
}

}  // namespace tarnbury
