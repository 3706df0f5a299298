#include "shell/game_manager.h"

#include "core/properties/observable_property.h"
#include "core/store/zor_prefs.h"
#include "engine/base/log.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/engine.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/shell_analytics.h"
#include "services/analytics/zor_analytics.h"
#include "services/rate/rate_manager.h"
#include "services/remote/zor_remote_config.h"
#include "services/web/download_cache.h"
#include "shell/data/game_data_files.h"
#include "shell/localization.h"
#include "shell/start_up_links.h"
#include "ui/panels/panel.h"

namespace tarnbury {

bool InterstitialDue(const InterstitialPacing& pacing, int gameOverTimes, double secondsSinceLast) {
  if (secondsSinceLast > pacing.adShowTimeInterval) return true;
  if (gameOverTimes < pacing.adShowFirst) return false;
  const int past = gameOverTimes - pacing.adShowFirst;
  return pacing.adShowInterval == 0 ? past == 0 : past % pacing.adShowInterval == 0;
}

InterstitialPacing InterstitialPacing::FromRemote() {
  return {.noAds = ZorRemoteConfig::noAds(),
          .adShowFirst = ZorRemoteConfig::adShowFirst(),
          .adShowInterval = ZorRemoteConfig::adShowInterval(),
          .adShowTimeInterval = ZorRemoteConfig::adShowTimeInterval(),
          .reviveMinTime = ZorRemoteConfig::reviveMinTime(),
          .reviveMaxCount = ZorRemoteConfig::reviveMaxCount()};
}

GameManager::Launch& GameManager::launch() {
  static Launch options;
  return options;
}

double GameManager::Now() const { return engine().time().unscaledTime; }

void GameManager::Initialize() {
  if (launch().debug) debug = true;
  SetLogEnabled(debug);
  if (!launch().language.empty()) testLanguage = launch().language;
  Localization::Init();
  ZorFileLoader::Init();
  ZorImageLoader::Init();
  ConnectAnalyticsToShell();
  ConnectStartUpLinks(debug);
  InitManagers();
  InitConfig();
  pacing = InterstitialPacing::FromRemote();
  // The desktop paces frames by the display; frameRate is kept for the loop that asks for it.
}

void GameManager::InitManagers() {
  // A missing or malformed table stops start-up here, naming its file and column, before any manager
  // writes to the save.
  CheckGameDataFiles();
  for (const std::string& name : managers) {
    const Object* original = engine().LoadTemplate(name);
    if (!original) {
      LogError("Cannot find manager template {}", name);
      continue;
    }
    Object& copy = engine().Instantiate(*original);
    copy.SetName(original->name());
  }
  // The copy is refreshed once the managers have read the save, so that an entry none could read keeps
  // the copy's row.
  if (PreferenceStore* store = ZorPrefs::store()) store->RequestBackup();
}

void GameManager::InitConfig() {
  // The shipped remote settings; remote configuration itself is never started, so every reader sees these
  // defaults.
  if (!ZorConfig::Load("Configs/RemoteConfig"))
    LogWarning("Cannot find the configuration Configs/RemoteConfig");
  OnInitConfig();
}

void GameManager::OnInitConfig() { ZorAds::Initialize(); }

void GameManager::OnApplicationPause(bool paused) {
  if (paused) {
    engine().SetTimeScale(0);
    return;
  }
  engine().SetTimeScale(1);
}

void GameManager::OnApplicationQuit() {
  LogInfo("OnApplicationQuit");
  isQuiting = true;
}

void GameManager::OnGameStart() {
  reviveCount = 0;
  ZorAnalytics::LogEvent("Game", "Start");
  gameStartTime = Now();
  if (interstitialTime < 0) interstitialTime = Now();
}

void GameManager::OnGameOver(int score, bool revivable) {
  ZorAnalytics::LogEvent("Game", "Over", std::to_string(score));
  if (!revivable || !CheckRevive()) GameOver();
}

bool GameManager::CheckRevive() {
  if (!(pacing.reviveMinTime < Now() - gameStartTime)) return false;
  if (pacing.reviveMaxCount != 0 && reviveCount++ >= pacing.reviveMaxCount) return false;
  if (!ZorAds::IsRewardedVideoReady()) return false;
  Panel::Open("RevivePanel");
  return true;
}

void GameManager::GameOver() {
  ++gameOverTimes;
  // A rating prompt takes the place of the advert and the game-over card.
  if (RateManager* rate = RateManager::instance(); rate && rate->CheckRate()) return;
  CheckAds();
  Panel::Open("GameOverPanel");
}

void GameManager::CheckShowInterstitial() {
  ++gameOverTimes;
  CheckAds();
}

bool GameManager::CheckAds() {
  if (pacing.noAds || ObservableProperty<bool>::GetValue("NoAds")) return false;
  if (!InterstitialDue(pacing, gameOverTimes, Now() - interstitialTime)) return false;
  interstitialTime = Now();
  return ZorAds::ShowInterstitial({});
}

}  // namespace tarnbury
