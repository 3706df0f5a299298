// The rating prompt the game uses: once, a few seconds after the player unlocks the next of the areas 3 to
// 6, it opens "RateGamePanel", whose buttons rate now, ask again at the next area, or never ask again.
#pragma once

#include <memory>
#include <string>

#include "core/properties/persistent_property.h"
#include "core/singleton.h"

namespace tarnbury {

class RateGameController : public Singleton<RateGameController> {
 public:
  static constexpr std::string_view kPanel = "RateGamePanel";
  static constexpr std::string_view kUnlockSkill = "UnlockMoneyRequiredArea";

  int rateGameMinUnlockArea = 3;
  int rateGameMaxUnlockArea = 6;
  float waitUnlockTime = 5;
  std::shared_ptr<IntPersistentProperty> rateGameNextUnlockArea;
  std::shared_ptr<BoolPersistentProperty> willAskRate;

  // Arms the prompt for the next locked area, or stops prompting when none is left.
  void RateOnNextAreaUnlock();
  // The first locked area from the minimum to the maximum; the maximum + 1 when all are unlocked.
  int GetNextUnlockAreaId() const;
  void NotAskRateAgain();
  void OnNextAreaUnlock(const double& value);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static std::string UnlockName(int area);
  static bool IsUnlocked(int area);
  Routine WaitForSkills();
  Routine PromptLater();
  // Observes the unlock of `area` alone: a second arming moves the one subscription.
  void Watch(int area);
  void StopWatching();

  int watchedArea_ = 0;
};

}  // namespace tarnbury
