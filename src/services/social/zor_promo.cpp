/*
 * Rotates through the lists of the remote settings, one set for images and one for videos, keeping
 * the place in each as a static index. A check moves its index on and tells whether there is
 * something to show; the getters and the Goto methods then read the entry the index points at, so
 * a check has to come before them. Ids, addresses and pictures are parallel lists matched by
 * position. The panel loads the current picture when it starts, and its download button opens the
 * current address.
 */
#include "services/social/zor_promo.h"

#include <SDL2/SDL.h>

#include "core/store/zor_ids.h"
#include "engine/render/texture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "services/analytics/zor_analytics.h"
#include "services/device/zor_native.h"
#include "services/remote/zor_remote_config.h"
#include "services/web/download_cache.h"
#include "services/web/web_request.h"

namespace tarnbury {
namespace {

// The parallel lists may differ in length, and an index rests at -1 before the first check or at
// the list's size after a fruitless one. Such positions read as an empty string, which callers
// take as "nothing here".
std::string At(const std::vector<std::string>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : std::string();
}

// First, then every interval-th check: 0 only the first, -1 every one.
bool Due(int times, int first, int interval) {
  // With first 3 and interval 2, checks 3, 5 and 7 are due: (5 - 3) % 2 is 0, while (4 - 3) % 2 is
  // 1.
  if (times < first) return false;
  if (interval == 0) return times == first;
  if (interval < 0) return true;
  return (times - first) % interval == 0;
}

}  // namespace

void ZorPromo::ResetForRun() {
  promoImageIndex = -1;
  promoImageCounts.clear();
  promoImageCountsMade = false;
  checkImagePromoTimes = 0;
  promoVideoIndex = -1;
}

bool ZorPromo::CheckImagePromo() {
  // Counted before the early returns, so checks made offline or with an empty list still bring the
  // first promotion nearer.
  ++checkImagePromoTimes;
  const std::vector<std::string> ids = ZorRemoteConfig::promoIds();
  if (ids.empty()) return false;
  // The list may change with the remote settings: the counts follow its size and keep what they counted.
  promoImageCounts.resize(ids.size(), 0);
  promoImageCountsMade = true;
  if (!ZorRemoteConfig::online()) return false;
  if (!Due(checkImagePromoTimes, ZorRemoteConfig::promoFirst(), ZorRemoteConfig::promoInterval()))
    return false;
  const int size = static_cast<int>(ids.size());
  // Starts one past the last pick, and wraps to 0 only here. The scan below stops at the end of
  // the list, so a fruitless one leaves the index at size, and with an unchanged list the next due
  // check begins again at 0.
  if (++promoImageIndex >= size) promoImageIndex = 0;
  const std::vector<std::string> urls = ZorRemoteConfig::promoUrls();
  const std::string own = ZorIds::bundleID();
  for (; promoImageIndex < size; ++promoImageIndex) {
    const auto slot = static_cast<std::size_t>(promoImageIndex);
    // Passes over entries without an address, this application's own entry, and those already
    // picked promoMaxCount times.
    if (!At(urls, promoImageIndex).empty() && ids[slot] != own &&
        promoImageCounts[slot] < ZorRemoteConfig::promoMaxCount()) {
      ++promoImageCounts[slot];
      return true;
    }
  }
  return false;
}

bool ZorPromo::CheckVideoPromo() {
  if (!ZorRemoteConfig::online()) return false;
  const std::vector<std::string> ids = ZorRemoteConfig::promoVideoIds();
  const int size = static_cast<int>(ids.size());
  // Videos have neither a schedule nor a limit on repeats: each online check moves on by at least
  // one entry.
  if (++promoVideoIndex >= size) promoVideoIndex = 0;
  const std::vector<std::string> urls = ZorRemoteConfig::promoVideoUrls();
  const std::string own = ZorIds::bundleID();
  for (; promoVideoIndex < size; ++promoVideoIndex) {
    if (!At(urls, promoVideoIndex).empty() && ids[static_cast<std::size_t>(promoVideoIndex)] != own)
      return true;
  }
  return false;
}

void ZorPromo::OpenImagePromo() { Panel::Open("PromoPanel"); }

void ZorPromo::GotoImagePromo() {
  const std::string url = promoImageUrl();
  if (url.empty()) return;
  ZorAnalytics::LogEvent("PromoImage", "Goto", promoImageId());
  ZorNative::OpenUrl(url);
}

void ZorPromo::GotoVideoPromo() {
  const std::string url = promoVideoUrl();
  if (url.empty()) return;
  ZorAnalytics::LogEvent("PromoVideo", "Goto", promoVideoId());
  ZorNative::OpenUrl(url);
}

std::string ZorPromo::promoImageId() { return At(ZorRemoteConfig::promoIds(), promoImageIndex); }
std::string ZorPromo::promoImageUrl() { return At(ZorRemoteConfig::promoUrls(), promoImageIndex); }
std::string ZorPromo::promoImage() { return At(ZorRemoteConfig::promoImages(), promoImageIndex); }
int ZorPromo::promoImageCount() {
  return promoImageIndex >= 0 && promoImageIndex < static_cast<int>(promoImageCounts.size())
             ? promoImageCounts[static_cast<std::size_t>(promoImageIndex)]
             : 0;
}
void ZorPromo::promoImageCount(int count) {
  if (promoImageIndex >= 0 && promoImageIndex < static_cast<int>(promoImageCounts.size())) {
    promoImageCounts[static_cast<std::size_t>(promoImageIndex)] = count;
  }
}
std::string ZorPromo::promoVideoId() { return At(ZorRemoteConfig::promoVideoIds(), promoVideoIndex); }
std::string ZorPromo::promoVideoUrl() { return At(ZorRemoteConfig::promoVideoUrls(), promoVideoIndex); }
std::string ZorPromo::promoVideo() { return At(ZorRemoteConfig::promoVideos(), promoVideoIndex); }

void PromoPanel::Start() {
  Panel::Start();
  cancelByBack = true;
  // A forced promotion stays until the player answers it.
  cancelByClickBlank = !ZorRemoteConfig::promoForce();
  if (Button* live = downloadButton.TryGet()) live->onClick.Subscribe(this, [this] { Download(); });
  if (Button* live = closeButton.TryGet()) live->onClick.Subscribe(this, [this] { Cancel(); });
  const std::string url = ZorPromo::promoImage();
  if (IsWebAddress(url)) StartRoutine(ShowImage(url));
}

Routine PromoPanel::ShowImage(std::string url) {
  download::Picture picture;
  co_await ZorImageLoader::LoadTexture(
      url, [&](download::Picture loaded) { picture = std::move(loaded); }, nullptr);
  // Looked up after the wait, so that no plain pointer to the widget is held while the picture
  // loads.
  Image* shown = image.TryGet();
  // Pictures reach the screen only where there is one to draw on.
  if (!picture || !shown || !SDL_GL_GetCurrentContext()) co_return;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::FromImage(*picture);
  sprite->size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
  shown->SetSprite(sprite);
}

void PromoPanel::Download() {
  OnClick("Download");
  ZorPromo::GotoImagePromo();
  Close();
}

}  // namespace tarnbury
