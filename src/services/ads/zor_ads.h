// ZorAds: the one door through which the game shows adverts, interstitials and rewarded videos, over the
// advert sources that the settings name. Every callback a caller passes reaches it on the main thread in a
// later frame, never inside the show call.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarnbury {

class AdSource;

class ZorAds {
 public:
  using Callback = std::function<void()>;

  ZorAds() = delete;

  // Starts the source named by the setting "ads/source" ("dummy" or "mediation"). Needs the main-thread
  // queue among the service links; without it the facade stays off.
  static void Initialize();
  // Starts these sources, tried in this order for both kinds of advert.
  static void Initialize(const std::vector<AdSource*>& sources);
  // The first source of a name stays; a later one is ignored.
  static void AddSource(AdSource& source);

  static bool initialized();
  static bool IsInterstitialReady();
  static bool IsRewardedVideoReady();
  // True when some source showed one; onClose (which may be empty) follows when it has closed.
  static bool ShowInterstitial(Callback onClose);
  // True when some source showed one. onRewarded follows when the reward is earned, onCanceled when the
  // video fails or closes without it; either may be empty.
  static bool ShowRewardedVideo(Callback onRewarded, Callback onCanceled);
  // Passed on to every source in use; the game's own pause handling does not call them.
  static void OnPause();
  static void OnResume();

  // The names tried, in order; a source that shows goes to the back.
  static const std::vector<std::string>& interstitialSources();
  static const std::vector<std::string>& rewardedVideoSources();
};

}  // namespace tarnbury
