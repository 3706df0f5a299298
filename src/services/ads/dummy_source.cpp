/*
 * Grants each request on the spot: the close or reward callback runs inside the show call, before
 * it returns true. The cancel callback is dropped without running, since a video here cannot fail.
 */
#include "services/ads/dummy_source.h"

#include "engine/base/log.h"

namespace tarnbury {

DummySource& DummySource::instance() {
  static DummySource source;
  return source;
}

void DummySource::Initialize() { LogInfo("[DummySource] initialized"); }

bool DummySource::ShowInterstitial(Callback onClose) {
  if (onClose) onClose();
  return true;
}

bool DummySource::ShowRewardedVideo(Callback onRewarded, Callback /*onCanceled*/) {
  if (onRewarded) onRewarded();
  return true;
}

bool DummySource::ShowRewardedInterstitialVideo(Callback onRewarded, Callback onCanceled) {
  return ShowRewardedVideo(std::move(onRewarded), std::move(onCanceled));
}

}  // namespace tarnbury
