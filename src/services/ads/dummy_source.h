// DummySource: the desktop's advert source, always ready, which "shows" every advert at once and never
// fails: a rewarded video pays before the show call returns.
#pragma once

#include "services/ads/ad_source.h"

namespace tarnbury {

class DummySource final : public AdSource {
 public:
  static DummySource& instance();

  const std::string& name() const override { return name_; }
  void Initialize() override;
  bool IsInterstitialReady() override { return true; }
  bool ShowInterstitial(Callback onClose) override;
  bool IsRewardedVideoReady() override { return true; }
  bool ShowRewardedVideo(Callback onRewarded, Callback onCanceled) override;
  void OnPause() override {}
  void OnResume() override {}

  bool IsRewardedInterstitialVideoReady() { return true; }
  bool ShowRewardedInterstitialVideo(Callback onRewarded, Callback onCanceled);

 private:
  std::string name_ = "dummy";
};

}  // namespace tarnbury
