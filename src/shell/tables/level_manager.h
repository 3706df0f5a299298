// Level progress for level-based games: how many levels are unlocked and, per level, the best score,
// stars, time and cost, kept encrypted in the preference store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"

namespace tarnbury {

class LevelManager : public BaseManager<LevelManager> {
 public:
  static constexpr std::string_view SCORE_OF_LEVEL = "SCORE_OF_LEVEL";
  static constexpr std::string_view STARS_OF_LEVEL = "STARS_OF_LEVEL";
  static constexpr std::string_view TIME_OF_LEVEL = "TIME_OF_LEVEL";
  static constexpr std::string_view COST_OF_LEVEL = "COST_OF_LEVEL";

  // Above 0 it replaces the unlocked count at start, to try later levels.
  int testLevels = 0;
  int maxLevels = 10;
  // 0-based.
  int currentLevel = 0;

  LevelManager() = default;
  LevelManager(const LevelManager& other);

  int unlockedLevels() const { return unlockedLevels_ ? unlockedLevels_->Value() : 1; }
  bool hasNextLevel() const { return currentLevel + 1 < maxLevels; }
  bool IsLevelUnlocked(int levelId) const { return levelId < unlockedLevels(); }
  bool NextLevel();
  bool UnlockLevel();

  void OnLevelStart();
  void OnLevelComplete(int score, int stars, float time, float cost);

  int GetScoreOfLevel(int id) const;
  int GetStarsOfLevel(int id) const;
  // Positive infinity until the level has a time.
  float GetTimeOfLevel(int id) const;
  // The lowest cost the level was done for; positive infinity until it has one.
  float GetCostOfLevel(int id) const;
  int GetScoreOfCurrentLevel() const { return GetScoreOfLevel(currentLevel); }
  int GetStarsOfCurrentLevel() const { return GetStarsOfLevel(currentLevel); }
  float GetTimeOfCurrentLevel() const { return GetTimeOfLevel(currentLevel); }
  float GetCostOfCurrentLevel() const { return GetCostOfLevel(currentLevel); }

  // Each keeps the best value: the higher score and stars, the lower time and cost.
  void UpdateScoreOfLevel(int id, int score);
  void UpdateStarsOfLevel(int id, int stars);
  void UpdateTimeOfLevel(int id, float time);
  void UpdateCostOfLevel(int id, float cost);
  void UpdateScoreOfCurrentLevel(int score) { UpdateScoreOfLevel(currentLevel, score); }
  void UpdateStarsOfCurrentLevel(int stars) { UpdateStarsOfLevel(currentLevel, stars); }
  void UpdateTimeOfCurrentLevel(float time) { UpdateTimeOfLevel(currentLevel, time); }
  void UpdateCostOfCurrentLevel(float cost) { UpdateCostOfLevel(currentLevel, cost); }

  static std::string Key(std::string_view kind, int id);

 protected:
  void Initialize() override;

 private:
  std::shared_ptr<IntPersistentProperty> unlockedLevels_;
};

}  // namespace tarnbury
