// AdSource: one interchangeable provider of adverts behind the advert facade, able to show full-screen
// interstitials and rewarded videos.
#pragma once

#include <functional>
#include <string>

namespace tarnbury {

class AdSource {
 public:
  using Callback = std::function<void()>;

  virtual ~AdSource() = default;
  // The source's key in the facade's tables.
  virtual const std::string& name() const = 0;
  // Starts the source; the facade calls it once.
  virtual void Initialize() = 0;
  virtual bool IsInterstitialReady() = 0;
  // True when the source took the request; onClose (which may be empty) runs once the advert has closed.
  virtual bool ShowInterstitial(Callback onClose) = 0;
  virtual bool IsRewardedVideoReady() = 0;
  // True when the source took the request. Then exactly one of the two runs: onRewarded when the reward is
  // earned, onCanceled when the video fails or closes without it. Either may be empty. Sources call back on
  // the main thread.
  virtual bool ShowRewardedVideo(Callback onRewarded, Callback onCanceled) = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
};

}  // namespace tarnbury
