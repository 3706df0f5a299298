// content/data/remote_config.cpp: "Configs/RemoteConfig", the remote settings with the values the game ships
// with. Without a service address these are the values every reader sees.
#include "services/remote/zor_remote_config.h"

namespace tarnbury {
namespace {

// Makes a new variant at each call, so each text setting has its own.
ZorVariant Text() { return ZorVariant(std::string(), false); }

// Builds the whole set anew at each call and returns it by value, so a caller can change its copy
// without touching another's.
ZorConfig MakeRemoteConfig() {
  ZorConfig config;
  // The three literals fix the type a setting is stored with: bool, int and float. The times use
  // 0.0f and the counts use 0, so a new entry should pick the one its reader asks for.
  const ZorVariant off(false), zero(0), none(0.0f);
  config.items = {
      {"online", off},
      {"no_ads", off},
      {"ad_banner_id", Text()},
      {"ad_interstitial_id", Text()},
      {"ad_rewardedvideo_id", Text()},
      {"ad_interstitial_sources", Text()},
      {"ad_rewardedvideo_sources", Text()},
      {"ad_show_first", zero},
      {"ad_show_interval", zero},
      {"ad_show_time_interval", none},
      {"ad_case_min_time", none},
      {"ad_reward_amount", zero},
      {"rate_url", Text()},
      {"rate_title", Text()},
      {"rate_button", Text()},
      {"rate_first", zero},
      {"rate_interval", zero},
      {"rate_max_count", zero},
      {"rate_min_time", none},
      {"rate_force", off},
      {"promo_ids", Text()},
      {"promo_urls", Text()},
      {"promo_images", Text()},
      {"promo_video_ids", Text()},
      {"promo_video_urls", Text()},
      {"promo_videos", Text()},
      {"promo_first", zero},
      {"promo_interval", zero},
      {"promo_max_count", zero},
      {"promo_force", off},
      {"upgrade_url", Text()},
      {"upgrade_title", Text()},
      {"upgrade_body", Text()},
      {"upgrade_force", off},
      {"share_app_url", Text()},
      {"share_app_text", Text()},
      {"share_app_image", Text()},
      {"share_video_title", Text()},
      {"revive_cost", zero},
      {"revive_min_time", none},
      {"revive_max_count", zero},
      {"coin_name", Text()},
      {"coins_name", Text()},
      {"diamond_name", Text()},
      {"diamonds_name", Text()},
  };
  return config;
}

// The initialiser runs during static initialisation and registers the function, not a finished
// config. Nothing else refers to this flag, so a linker may drop the object file if it sits in a
// static library.
const bool kRegistered = [] {
  ZorConfig::Register("Configs/RemoteConfig", MakeRemoteConfig);
  return true;
}();

}  // namespace
}  // namespace tarnbury
