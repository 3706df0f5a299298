// Named settings: ZorConfig, a list of key and value rows kept among the game's resources, and
// ZorRemoteConfig, typed settings whose code defaults a key-value web service may replace. The game ships
// without the service's address, so every remote setting answers with its default.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "util/zor_variant.h"

namespace tarnbury {

class ZorConfig {
 public:
  struct ConfigItem {
    std::string k;
    ZorVariant v;
  };
  using Dictionary = std::map<std::string, ZorVariant, std::less<>>;

  std::vector<ConfigItem> items;

  // Built from the rows on first use; the first row of a key wins and each value is localized then.
  Dictionary& dict();
  void Reset();
  ZorVariant& operator[](std::string_view key);
  std::size_t Count() { return dict().size(); }
  bool ContainsKey(std::string_view key) { return dict().contains(key); }
  bool ContainsValue(const ZorVariant& value);
  void Add(std::string key, ZorVariant value);
  bool Remove(std::string_view key);
  void Clear() { dict().clear(); }
  bool TryGetValue(std::string_view key, ZorVariant& value);

  // A configuration among the resources, by its path ("Configs/RemoteConfig"); nullptr when there is none.
  static ZorConfig* Load(std::string_view path);
  static void Register(std::string path, std::function<ZorConfig()> make);

 private:
  std::optional<Dictionary> dict_;
};

class ZorRemoteConfig {
 public:
  using Dictionary = ZorConfig::Dictionary;
  using OnUpdate = std::function<void()>;
  static constexpr float updateTimeout = 3;
  static constexpr float defaultTimeout = 10;
  static constexpr int kMaxTimeouts = 3;

  ZorRemoteConfig() = delete;

  // Holds the caller's own dictionary, which replies then overwrite in place, and asks the service once.
  static Routine Init(OnUpdate onUpdate, Dictionary& defaults);
  static Routine Update(float timeout, OnUpdate onUpdate);
  static std::string updateUrl();
  static int timeoutCount() { return timeoutCount_; }
  // Forgets the dictionary and the count, as a new run of the game starts.
  static void ResetForRun();

  static bool GetBool(std::string_view key, bool defaultValue);
  static int GetInt(std::string_view key, int defaultValue);
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static double GetDouble(std::string_view key, double defaultValue);
  static std::string GetString(std::string_view key, std::string defaultValue);
  // Text split at every ",", empty items kept.
  static std::vector<std::string> GetList(std::string_view key);

  static bool online() { return GetBool("online", false); }
  static bool noAds() { return GetBool("no_ads", false); }
  static std::string adBannerId() { return GetString("ad_banner_id", ""); }
  static std::string adInterstitialId() { return GetString("ad_interstitial_id", ""); }
  static std::string adRewardedVideoId() { return GetString("ad_rewardedvideo_id", ""); }
  static std::vector<std::string> adInterstitialSources() { return GetList("ad_interstitial_sources"); }
  static std::vector<std::string> adRewardedVideoSources() { return GetList("ad_rewardedvideo_sources"); }
  static int adShowFirst() { return GetInt("ad_show_first", 0); }
  static int adShowInterval() { return GetInt("ad_show_interval", 0); }
  static float adShowTimeInterval() { return GetFloat("ad_show_time_interval", 0); }
  static float adCaseMinTime() { return GetFloat("ad_case_min_time", 0); }
  static int adRewardAmount() { return GetInt("ad_reward_amount", 0); }
  static std::string rateUrl() { return GetString("rate_url", ""); }
  static std::string rateTitle() { return GetString("rate_title", ""); }
  static std::string rateButton() { return GetString("rate_button", ""); }
  static int rateFirst() { return GetInt("rate_first", 0); }
  static int rateInterval() { return GetInt("rate_interval", 0); }
  static int rateMaxCount() { return GetInt("rate_max_count", 0); }
  static float rateMinTime() { return GetFloat("rate_min_time", 0); }
  static bool rateForce() { return GetBool("rate_force", false); }
  static std::vector<std::string> promoIds() { return GetList("promo_ids"); }
  static std::vector<std::string> promoUrls() { return GetList("promo_urls"); }
  static std::vector<std::string> promoImages() { return GetList("promo_images"); }
  static std::vector<std::string> promoVideoIds() { return GetList("promo_video_ids"); }
  static std::vector<std::string> promoVideoUrls() { return GetList("promo_video_urls"); }
  static std::vector<std::string> promoVideos() { return GetList("promo_videos"); }
  static int promoFirst() { return GetInt("promo_first", 0); }
  static int promoInterval() { return GetInt("promo_interval", 0); }
  static int promoMaxCount() { return GetInt("promo_max_count", 0); }
  static bool promoForce() { return GetBool("promo_force", false); }
  static std::string upgradeUrl() { return GetString("upgrade_url", ""); }
  static std::string upgradeTitle() { return GetString("upgrade_title", ""); }
  static std::string upgradeBody() { return GetString("upgrade_body", ""); }
  static bool upgradeForce() { return GetBool("upgrade_force", false); }
  static std::string shareAppUrl() { return GetString("share_app_url", ""); }
  static std::string shareAppText() { return GetString("share_app_text", ""); }
  static std::string shareAppImage() { return GetString("share_app_image", ""); }
  static std::string shareVideoTitle() { return GetString("share_video_title", ""); }
  static int reviveCost() { return GetInt("revive_cost", 0); }
  static float reviveMinTime() { return GetFloat("revive_min_time", 0); }
  static int reviveMaxCount() { return GetInt("revive_max_count", 0); }
  static std::string coinName() { return GetString("coin_name", ""); }
  static std::string coinsName() { return GetString("coins_name", ""); }
  static std::string diamondName() { return GetString("diamond_name", ""); }
  static std::string diamondsName() { return GetString("diamonds_name", ""); }

 private:
  static void Apply(const std::string& reply);
  static const ZorVariant* Find(std::string_view key);

  static inline Dictionary* configs_ = nullptr;
  static inline int timeoutCount_ = 0;
};

}  // namespace tarnbury
