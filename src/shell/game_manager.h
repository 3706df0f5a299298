// The start of the game scene: GameManager switches the log, reads the language, makes the other managers
// from their templates in the order its `managers` setting lists them, and answers pause, resume and quit.
#pragma once

#include <string>
#include <vector>

#include "core/base_manager.h"

namespace tarnbury {

// The interstitial pacing of the play-through flow, as the remote settings give it (their defaults while
// remote configuration is not started).
struct InterstitialPacing {
  bool noAds = false;
  int adShowFirst = 0;
  int adShowInterval = 0;
  double adShowTimeInterval = 0;
  double reviveMinTime = 0;
  int reviveMaxCount = 0;

  static InterstitialPacing FromRemote();
};

// Whether a game over may show an interstitial: when the time since the last one is past the interval, or
// on game over number adShowFirst and every adShowInterval after it (an interval of 0: only that one).
bool InterstitialDue(const InterstitialPacing& pacing, int gameOverTimes, double secondsSinceLast);

class GameManager : public BaseManager<GameManager> {
 public:
  // What the command line asks of every game: set before the first scene loads.
  struct Launch {
    // Logging on, whatever `debug` says; debug controls exist.
    bool debug = false;
    // A language code that overrides `testLanguage`.
    std::string language;
  };
  static Launch& launch();

  // Designer settings. `debug` switches the log on, and debug controls exist; the command line's debug sets
  // it.
  bool debug = true;
  int frameRate = 30;
  // A language code or locale that stands in for the device's; empty uses the device's.
  std::string testLanguage;
  // Template names, made in this order.
  std::vector<std::string> managers;
  InterstitialPacing pacing;

  // State of the play-through flow.
  bool isQuiting = false;
  int reviveCount = 0;
  double gameStartTime = 0;
  double interstitialTime = -1;
  int gameOverTimes = 0;

  // The play-through flow of a game with rounds; the dealership runs without it.
  void OnGameStart();
  void OnGameOver(int score, bool revivable);
  // Offers a revive through "RevivePanel" when one is allowed and a rewarded video is ready.
  bool CheckRevive();
  void GameOver();
  void CheckShowInterstitial();
  // Shows an interstitial when one is due and adverts are not switched off; true when one showed.
  bool CheckAds();

 protected:
  void Initialize() override;
  virtual void InitManagers();
  virtual void InitConfig();
  virtual void OnInitConfig();
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  double Now() const;
};

}  // namespace tarnbury
