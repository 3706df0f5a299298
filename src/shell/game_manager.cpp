#include "shell/game_manager.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/shell_analytics.h"
#include "shell/localization.h"

namespace tarnbury {

bool InterstitialDue(const InterstitialPacing& pacing, int gameOverTimes, double secondsSinceLast) {
  if (secondsSinceLast > pacing.adShowTimeInterval) return true;
  if (gameOverTimes < pacing.adShowFirst) return false;
  const int past = gameOverTimes - pacing.adShowFirst;
  return pacing.adShowInterval == 0 ? past == 0 : past % pacing.adShowInterval == 0;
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
  ConnectAnalyticsToShell();
  InitManagers();
  InitConfig();
  // The desktop paces frames by the display; frameRate is kept for the loop that asks for it.
}

void GameManager::InitManagers() {
  for (const std::string& name : managers) {
    const Object* original = engine().LoadTemplate(name);
    if (!original) {
      LogError("Cannot find manager template {}", name);
      continue;
    }
    Object& copy = engine().Instantiate(*original);
    copy.SetName(original->name());
  }
}

void GameManager::InitConfig() { OnInitConfig(); }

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
  gameStartTime = Now();
  if (interstitialTime < 0) interstitialTime = Now();
}

void GameManager::CheckShowInterstitial() {
  ++gameOverTimes;
  CheckAds();
}

bool GameManager::CheckAds() {
  if (pacing.noAds) return false;
  if (!InterstitialDue(pacing, gameOverTimes, Now() - interstitialTime)) return false;
  interstitialTime = Now();
  return true;
}

}  // namespace tarnbury
