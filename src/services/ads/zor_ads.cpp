/*
 * Offers the game one set of advert calls over a list of interchangeable sources. Initialize picks
 * the sources, registers them by name and starts them; until it finishes, readiness checks and
 * shows answer false. A show tries the sources in list order until one accepts, logs the show, and
 * moves that source to the back of its list. The caller's callbacks are wrapped so that they run
 * from the message queue and not inside the source's own call.
 */
#include "services/ads/zor_ads.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "core/core_reset.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "services/ads/ad_source.h"
#include "services/ads/dummy_source.h"
#include "services/ads/mediation_source.h"
#include "services/ads/user_category_manager.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/message_manager.h"

namespace tarnbury {

namespace {
// Rotate a list after one of its sources has shown, so that the next show tries the others first.
constexpr bool kInterstitialSourcesPolling = true;
constexpr bool kRewardedVideoSourcesPolling = true;

// The two lists hold names in the order they are tried, and supportedSources resolves a name to
// its source, which is not owned here. totalSources holds each name once, for calls that must
// reach a source a single time.
struct AdsState {
  bool initialized = false;
  std::map<std::string, AdSource*, std::less<>> supportedSources;
  std::vector<std::string> interstitialSources;
  std::vector<std::string> rewardedVideoSources;
  std::set<std::string> totalSources;
};

AdsState& State() {
  static AdsState state = [] {
    // The reset assigns a new value to the same object, so references to the state stay valid but
    // everything in them is emptied.
    detail::AddCoreReset([] { State() = AdsState{}; });
    return AdsState{};
  }();
  return state;
}

// Null for a name that was not registered. The map's transparent comparison lets it search by
// string_view without building a string.
AdSource* Find(std::string_view name) {
  const auto& sources = State().supportedSources;
  const auto found = sources.find(name);
  return found == sources.end() ? nullptr : found->second;
}

// The others keep their order: moving "a" in {a, b, c} gives {b, c, a}. A missing name changes
// nothing.
void MoveToBack(std::vector<std::string>& names, const std::string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found != names.end()) std::rotate(found, found + 1, names.end());
}

// Runs the caller's callback in a later frame, from the per-frame queue.
void Post(AdSource::Callback callback) {
  // Without a message manager the callback is dropped.
  if (MessageManager* messages = MessageManager::instance()) {
    messages->AddActionToQueue(std::move(callback), MessageManager::updateQueue);
  }
}

// The result can be called even when the caller passed nothing. Because of the posting, a source
// that reports inside its show call, as DummySource does, still lets that call return before the
// caller's callback runs.
AdSource::Callback Deferred(AdSource::Callback callback) {
  return [callback = std::move(callback)] {
    if (callback) Post(callback);
  };
}

// The wallet's advert counters move when a video starts.
void CountVideoStarted() {
  DataManager* wallet = DataManager::instance();
  if (!wallet || !wallet->playAdsTime) return;
  wallet->playAdsTime->SetValue(DateTime::Now());
  wallet->adsNumOneDay->SetValue(wallet->adsNumOneDay->Value() + 1);
}

template <class Ready>
bool AnyReady(const std::vector<std::string>& names, Ready ready) {
  // Before the start no source is asked. Afterwards the search ends at the first source that is
  // ready.
  if (!State().initialized) return false;
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    AdSource* source = Find(name);
    return source && ready(*source);
  });
}
}  // namespace

void ZorAds::Initialize() {
  const std::string chosen = Setting<std::string>("ads/source");
  if (chosen == DummySource::instance().name()) {
    Initialize({&DummySource::instance()});
  } else if (chosen == MediationSource::instance().name()) {
    Initialize({&MediationSource::instance()});
  } else {
    // With no source started, initialized stays false, so the game runs on with every show
    // refused.
    LogError("ZorAds: unknown advert source \"{}\"; adverts stay off", chosen);
  }
}

void ZorAds::Initialize(const std::vector<AdSource*>& sources) {
  LogInfo("ZorAds Initializing...");
  // Tested before the state is touched, so a failed call leaves an earlier setup in place.
  if (!MessageManager::instance()) {
    LogError("ZorAds: no message queue to deliver advert callbacks; adverts stay off");
    return;
  }
  AdsState& state = State();
  // Starting again replaces the earlier sources instead of adding to them.
  state = AdsState{};
  std::vector<std::string> names;
  for (AdSource* source : sources) {
    if (!source) continue;
    AddSource(*source);
    names.push_back(source->name());
  }
  // Two separate lists, so that rotating one leaves the other.
  state.interstitialSources = names;
  state.rewardedVideoSources = names;
  state.totalSources.insert(names.begin(), names.end());
  // Going through the set starts a source once even if it was passed twice.
  for (const std::string& name : state.totalSources) {
    if (AdSource* source = Find(name)) source->Initialize();
  }
  // Set after the sources have been asked to start. It does not mean an advert is available:
  // MediationSource, for one, reports ready only after its service has answered.
  state.initialized = true;
}

void ZorAds::AddSource(AdSource& source) {
  auto& sources = State().supportedSources;
  // The first source registered under a name keeps it.
  if (sources.contains(source.name())) return;
  LogInfo("add global ad source: {}", source.name());
  sources.emplace(source.name(), &source);
}

bool ZorAds::initialized() { return State().initialized; }

bool ZorAds::IsInterstitialReady() {
  return AnyReady(State().interstitialSources, [](AdSource& source) { return source.IsInterstitialReady(); });
}

bool ZorAds::IsRewardedVideoReady() {
  return AnyReady(State().rewardedVideoSources,
                  [](AdSource& source) { return source.IsRewardedVideoReady(); });
}

bool ZorAds::ShowInterstitial(Callback onClose) {
  AdsState& state = State();
  if (!state.initialized) return false;
  ZorAnalytics::LogEvent("Ads", "Interstitial", "Check");
  LogInfo("ShowInterstitial: {}", fmt::join(state.interstitialSources, ","));
  // Each source gets its own copy of the wrapper, so one that refuses does not use up the callback
  // for the next.
  const AdSource::Callback close = Deferred(std::move(onClose));
  // A copy: rotation changes the list.
  const std::vector<std::string> names = state.interstitialSources;
  for (const std::string& name : names) {
    AdSource* source = Find(name);
    if (!source || !source->ShowInterstitial(close)) continue;
    ZorAnalytics::LogEvent("Ads", "Interstitial", "Show");
    ZorAnalytics::LogEvent("Ads", "Interstitial_Show", 0);
    if (kInterstitialSourcesPolling) MoveToBack(state.interstitialSources, name);
    return true;
  }
  return false;
}

bool ZorAds::ShowRewardedVideo(Callback onRewarded, Callback onCanceled) {
  AdsState& state = State();
  if (!state.initialized) return false;
  ZorAnalytics::LogEvent("Ads", "RewardedVideo", "Check");
  // Sources call back on the main thread, so the counter rises there, before the caller hears of it.
  const AdSource::Callback reward = [onRewarded = std::move(onRewarded)] {
    // Without a reward callback there is nothing to pay, and the video is not added to the watched
    // count.
    if (!onRewarded) return;
    // This count decides between the Ad and NoAd categories. If the manager is absent, the count
    // is skipped but the reward is still posted.
    if (UserCategoryManager* categories = UserCategoryManager::instance()) {
      auto& watched = *categories->totalRewardVideoWatched();
      watched.SetValue(watched.Value() + 1);
    }
    Post(onRewarded);
  };
  const AdSource::Callback cancel = Deferred(std::move(onCanceled));
  const std::vector<std::string> names = state.rewardedVideoSources;
  for (const std::string& name : names) {
    AdSource* source = Find(name);
    // A missing or refusing source passes the turn on. The counters below are reached only after a
    // source has accepted, so refusals are not counted.
    if (!source || !source->ShowRewardedVideo(reward, cancel)) continue;
    ZorAnalytics::LogEvent("Ads", "RewardedVideo", "Show");
    // Counted when the video starts, whether or not it pays.
    CountVideoStarted();
    ZorAnalytics::LogEvent("Ads", "RewardedVideo_Show", 0);
    // Only the rewarded list turns, and with a single source it stays as it was.
    if (kRewardedVideoSourcesPolling) MoveToBack(state.rewardedVideoSources, name);
    return true;
  }
  // No source took the request, so the caller learns of it from this value and not from
  // onCanceled.
  return false;
}

void ZorAds::OnPause() {
  if (!State().initialized) return;
  // Uses the set and not the two lists, where the same source appears in both and would be told
  // twice.
  for (const std::string& name : State().totalSources) {
    if (AdSource* source = Find(name)) source->OnPause();
  }
}

void ZorAds::OnResume() {
  if (!State().initialized) return;
  for (const std::string& name : State().totalSources) {
    if (AdSource* source = Find(name)) source->OnResume();
  }
}

// Refers to the live list, whose order changes after a successful show; copy it to keep one
// moment's order.
const std::vector<std::string>& ZorAds::interstitialSources() { return State().interstitialSources; }

const std::vector<std::string>& ZorAds::rewardedVideoSources() { return State().rewardedVideoSources; }

}  // namespace tarnbury
