// The general rating prompt driven by remote settings: it counts checks and opens "RatePanel" at the
// configured counts, and judges whether the player really rated by how long they stayed away after being
// sent to the store. With the shipped settings it only counts.
#pragma once

#include <functional>

#include "core/base_manager.h"

namespace tarnbury {

class RateManager : public BaseManager<RateManager> {
 public:
  enum class JumpStatus { Resumed = 0, Jumping = 1, Paused = 2 };

  JumpStatus rateStatus = JumpStatus::Resumed;
  float rateTime = 0;
  int rateCount = 0;
  int checkTimes = 0;
  std::function<void()> onRateSucceeded, onRateFailed;
  bool paused = false;

  // Kept per version of the game, encrypted, under the version's text: a new version asks again.
  static bool rated();
  static void rated(bool value);

  bool CheckRate();
  void OpenRate();
  void GotoRate(std::function<void()> onSucceeded, std::function<void()> onFailed);
  void OnPause() { SetPaused(true); }
  void OnResume() { SetPaused(false); }

 protected:
  void OnApplicationPause(bool pausedNow) override;

 private:
  void SetPaused(bool pausedNow);
};

}  // namespace tarnbury
