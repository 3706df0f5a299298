/*
 * Turns the advert service's events into callbacks for the caller of each show. Initialize
 * attaches this object as the listener and asks the service to start; the first initialized event,
 * once it reaches the main thread, loads both units and opens the readiness checks. A show stores
 * the caller's callbacks and then calls the service. Later events are queued to the main thread,
 * where the handlers run or drop the stored callbacks, and a closed or failed advert is followed
 * by a new load. UseSdk must come before Initialize, or nothing starts.
 */
#include "services/ads/mediation_source.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/core_reset.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "shell/message_manager.h"

namespace tarnbury {

namespace {
// Revenue is reported to attribution under this source, in this currency.
constexpr std::string_view kRevenueSource = "mediation";
constexpr std::string_view kRevenueCurrency = "USD";

// Empties the member before the callback runs, so a callback that starts another show can store
// new callbacks there without losing them when it returns.
AdSource::Callback Take(AdSource::Callback& held) { return std::exchange(held, {}); }
}  // namespace

MediationSource& MediationSource::instance() {
  // A core reset destroys the object and puts a new one in its place, so a reference from here
  // must not be kept across a reset.
  static std::unique_ptr<MediationSource> held = [] {
    detail::AddCoreReset([] { held = std::make_unique<MediationSource>(); });
    return std::make_unique<MediationSource>();
  }();
  return *held;
}

void MediationSource::UseSdk(AdvertSdk* sdk, AttributionSdk* attribution) {
  sdk_ = sdk;
  attribution_ = attribution;
}

void MediationSource::Initialize() {
  // Leaving here keeps isInit_ false, so the readiness checks stop before they touch the null
  // sdk_.
  if (!sdk_) {
    LogWarning("[MediationSource] no advert service is installed; adverts stay unavailable");
    return;
  }
  MessageManager* messages = MessageManager::instance();
  if (!messages) {
    LogError("[MediationSource] no message queue for the advert service's events; adverts stay unavailable");
    return;
  }
  messages_ = *messages;
  interstitialAdUnitId_ = Setting<std::string>("ads/interstitialUnit");
  rewardedAdUnitId_ = Setting<std::string>("ads/rewardedUnit");
  // The listener goes in before the start request, so that the initialized event has somewhere to
  // go.
  sdk_->SetListener(this);
  sdk_->SetSdkKey(Setting<std::string>("ads/sdkKey"));
  sdk_->Initialize();
}

bool MediationSource::IsInterstitialReady() {
  // isInit_ becomes true only through an event handled after Initialize, which is why sdk_ is used
  // without a null check here.
  return isInit_ && sdk_->IsReady(AdFormat::Interstitial, interstitialAdUnitId_);
}

bool MediationSource::IsRewardedVideoReady() {
  return isInit_ && sdk_->IsReady(AdFormat::Rewarded, rewardedAdUnitId_);
}

bool MediationSource::ShowInterstitial(Callback onClose) {
  if (!IsInterstitialReady()) return false;
  closeAction_ = std::move(onClose);
  sdk_->Show(AdFormat::Interstitial, interstitialAdUnitId_);
  return true;
}

bool MediationSource::ShowRewardedVideo(Callback onRewarded, Callback onCanceled) {
  if (!IsRewardedVideoReady()) return false;
  // Kept before the show, which may report at once.
  rewardedAction_ = std::move(onRewarded);
  canceledAction_ = std::move(onCanceled);
  sdk_->Show(AdFormat::Rewarded, rewardedAdUnitId_);
  return true;
}

void MediationSource::OnMainThread(std::function<void()> action) {
  // Once the message manager is gone the event is dropped, and the state stays as it was.
  if (MessageManager* messages = messages_.TryGet()) {
    messages->AddActionToQueue(std::move(action), MessageManager::updateQueue);
  }
}

const std::string& MediationSource::Unit(AdFormat format) const {
  return format == AdFormat::Interstitial ? interstitialAdUnitId_ : rewardedAdUnitId_;
}

void MediationSource::Load(AdFormat format) {
  if (sdk_) sdk_->Load(format, Unit(format));
}

void MediationSource::OnSdkInitialized() {
  OnMainThread([this] { HandleInitialized(); });
}

void MediationSource::OnAdLoaded(AdFormat format) {
  OnMainThread([this, format] {
    // A success clears the count for its own format only, so that format's next failure starts
    // again from the shortest wait.
    if (!isInit_) return;
    (format == AdFormat::Interstitial ? retryAttemptInter_ : retryAttemptRV_) = 0;
  });
}

void MediationSource::OnAdLoadFailed(AdFormat format) {
  OnMainThread([this, format] { HandleLoadFailed(format); });
}

void MediationSource::OnAdDisplayFailed(AdFormat format) {
  OnMainThread([this, format] { HandleDisplayFailed(format); });
}

void MediationSource::OnAdDisplayed(AdFormat /*format*/) {}

void MediationSource::OnAdClicked(AdFormat /*format*/) {}

void MediationSource::OnAdHidden(AdFormat format) {
  OnMainThread([this, format] { HandleHidden(format); });
}

void MediationSource::OnAdRewarded(AdFormat format) {
  if (format != AdFormat::Rewarded) return;
  OnMainThread([this] { HandleRewarded(); });
}

void MediationSource::OnAdRevenuePaid(AdFormat format, double revenue) {
  // Only rewarded revenue is reported.
  if (format != AdFormat::Rewarded) return;
  OnMainThread([this, revenue] {
    if (isInit_ && attribution_) attribution_->ReportAdRevenue(kRevenueSource, kRevenueCurrency, revenue);
  });
}

void MediationSource::HandleInitialized() {
  // A repeated initialized event must not load the units or start attribution a second time.
  if (isInit_) return;
  Load(AdFormat::Interstitial);
  isInit_ = true;
  Load(AdFormat::Rewarded);
  if (attribution_) attribution_->Initialize();
}

void MediationSource::HandleLoadFailed(AdFormat format) {
  if (!isInit_) return;
  int& attempts = format == AdFormat::Interstitial ? retryAttemptInter_ : retryAttemptRV_;
  ++attempts;
  // Two to the power of the failure count: the first failure in a row waits 2, the second 4, the
  // third 8. Incrementing before this line is what makes the first wait 2 and not 1.
  const double delay = std::ldexp(1.0, attempts);
  if (MessageManager* messages = messages_.TryGet()) {
    messages->AddActionToQueueWithDelay([this, format] { Load(format); }, MessageManager::updateQueue,
                                        static_cast<float>(delay));
  }
}

void MediationSource::HandleDisplayFailed(AdFormat format) {
  if (!isInit_) return;
  if (format == AdFormat::Interstitial) {
    // A failed interstitial never closes: its callback is dropped so that no later close runs it.
    closeAction_ = {};
  } else {
    // The reward is dropped before the cancel runs, so a reward event arriving afterwards pays
    // nothing.
    rewardedAction_ = {};
    if (Callback canceled = Take(canceledAction_)) canceled();
  }
  Load(format);
}

void MediationSource::HandleHidden(AdFormat format) {
  if (!isInit_) return;
  if (format == AdFormat::Interstitial) {
    if (Callback close = Take(closeAction_)) close();
  } else {
    // Closed without its reward: the caller hears of it once.
    rewardedAction_ = {};
    // After a paid video this finds nothing, because HandleRewarded has already emptied
    // canceledAction_; closing then only triggers the reload.
    if (Callback canceled = Take(canceledAction_)) canceled();
  }
  Load(format);
}

void MediationSource::HandleRewarded() {
  if (!isInit_) return;
  // Cleared first because the advert is still to close: the hidden event that follows a reward
  // must not also cancel. No load is asked for here, as HandleHidden does that.
  canceledAction_ = {};
  if (Callback rewarded = Take(rewardedAction_)) rewarded();
}

}  // namespace tarnbury
