// The advert-mediation service the mediation source drives, and the attribution service that hears advert
// revenue, as small interfaces of our own: load, readiness and show per advert unit, and the events the
// service raises about them.
#pragma once

#include <string_view>

namespace tarnbury {

enum class AdFormat { Interstitial, Rewarded };

// What the service reports. It may call from any thread of its own.
class AdvertSdkListener {
 public:
  virtual ~AdvertSdkListener() = default;
  virtual void OnSdkInitialized() = 0;
  virtual void OnAdLoaded(AdFormat format) = 0;
  virtual void OnAdLoadFailed(AdFormat format) = 0;
  virtual void OnAdDisplayFailed(AdFormat format) = 0;
  virtual void OnAdDisplayed(AdFormat format) = 0;
  virtual void OnAdClicked(AdFormat format) = 0;
  virtual void OnAdHidden(AdFormat format) = 0;
  // A rewarded advert has earned its reward.
  virtual void OnAdRewarded(AdFormat format) = 0;
  // In US dollars.
  virtual void OnAdRevenuePaid(AdFormat format, double revenue) = 0;
};

class AdvertSdk {
 public:
  virtual ~AdvertSdk() = default;
  virtual void SetListener(AdvertSdkListener* listener) = 0;
  virtual void SetSdkKey(std::string_view key) = 0;
  // Ends, later, with the listener's OnSdkInitialized.
  virtual void Initialize() = 0;
  virtual void Load(AdFormat format, std::string_view unit) = 0;
  virtual bool IsReady(AdFormat format, std::string_view unit) = 0;
  virtual void Show(AdFormat format, std::string_view unit) = 0;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void Initialize() = 0;
  virtual void ReportAdRevenue(std::string_view source, std::string_view currency, double amount) = 0;
};

}  // namespace tarnbury
