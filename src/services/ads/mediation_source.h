// MediationSource: the advert source that drives an advert-mediation service with one interstitial unit and
// one rewarded unit, reloading each after it is shown and retrying failed loads with a doubling wait.
#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "services/ads/ad_source.h"
#include "services/ads/advert_sdk.h"

namespace tarnbury {

class MessageManager;

class MediationSource final : public AdSource, private AdvertSdkListener {
 public:
  static MediationSource& instance();

  // The services it runs over, set before the facade starts it; without them it never becomes ready.
  void UseSdk(AdvertSdk* sdk, AttributionSdk* attribution);

  const std::string& name() const override { return name_; }
  // Reads the key and the two units from the settings and asks the service to start.
  void Initialize() override;
  bool IsInterstitialReady() override;
  bool ShowInterstitial(Callback onClose) override;
  bool IsRewardedVideoReady() override;
  bool ShowRewardedVideo(Callback onRewarded, Callback onCanceled) override;
  void OnPause() override {}
  void OnResume() override {}
  // The game shows no banners.
  void InitializeBannerAds() {}

  bool isInit() const { return isInit_; }
  // Consecutive failed loads of a format; 0 after a load succeeds.
  int retryAttempt(AdFormat format) const {
    return format == AdFormat::Interstitial ? retryAttemptInter_ : retryAttemptRV_;
  }

 private:
  // The service's events come from its own threads: each is handed to the main thread, where all of this
  // source's state changes.
  void OnSdkInitialized() override;
  void OnAdLoaded(AdFormat format) override;
  void OnAdLoadFailed(AdFormat format) override;
  void OnAdDisplayFailed(AdFormat format) override;
  void OnAdDisplayed(AdFormat format) override;
  void OnAdClicked(AdFormat format) override;
  void OnAdHidden(AdFormat format) override;
  void OnAdRewarded(AdFormat format) override;
  void OnAdRevenuePaid(AdFormat format, double revenue) override;

  // Hands an action to the main thread; safe from any thread.
  void OnMainThread(std::function<void()> action);
  void HandleInitialized();
  void HandleLoadFailed(AdFormat format);
  void HandleDisplayFailed(AdFormat format);
  void HandleHidden(AdFormat format);
  void HandleRewarded();
  void Load(AdFormat format);
  const std::string& Unit(AdFormat format) const;

  std::string name_ = "mediation";
  std::string interstitialAdUnitId_;
  int retryAttemptRV_ = 0;
  int retryAttemptInter_ = 0;
  std::string rewardedAdUnitId_;
  // The callbacks of the rewarded video being shown: set before the show, and each taken when it runs, so
  // that one show pays or cancels once and only its own caller.
  Callback rewardedAction_;
  Callback canceledAction_;
  // The close callback of the interstitial being shown.
  Callback closeAction_;
  bool isInit_ = false;
  AdvertSdk* sdk_ = nullptr;
  AttributionSdk* attribution_ = nullptr;
  // Taken on the main thread when the source starts, so that the service's threads never look it up.
  Ref<MessageManager> messages_;
};

}  // namespace tarnbury
