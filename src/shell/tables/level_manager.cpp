/*
 * Holds the current level and the unlocked count, and keeps each level's best results in the
 * preference store. Initialize must run before progress counts: until then unlockedLevels() is 1
 * and UnlockLevel fails. OnLevelComplete may unlock a level, sends the event, passes the results
 * to the Update methods and opens the panel; it leaves currentLevel as it is, for NextLevel to
 * move.
 */
#include "shell/tables/level_manager.h"

#include <cmath>
#include <limits>

#include "core/store/zor_prefs.h"
#include "services/analytics/zor_analytics.h"
#include "shell/game_manager.h"
#include "ui/panels/panel.h"

namespace tarnbury {
namespace {

constexpr bool kEncrypted = true;
// Stands for no record yet: any finite time or cost is lower, so the first one is stored.
constexpr float kNoTime = std::numeric_limits<float>::infinity();

std::string LevelKey(int level) { return "Level" + std::to_string(level); }

}  // namespace

// unlockedLevels_ is not copied, so a copy reports 1 unlocked level until its own Initialize.
LevelManager::LevelManager(const LevelManager& other)
    : BaseManager(other),
      testLevels(other.testLevels),
      maxLevels(other.maxLevels),
      currentLevel(other.currentLevel) {}

std::string LevelManager::Key(std::string_view kind, int id) {
  return std::string(kind) + "_" + std::to_string(id);
}

void LevelManager::Initialize() {
  unlockedLevels_ = MakeProperty<IntPersistentProperty>("UNLOCKED_LEVELS", 1, false);
  // This overwrites the persistent count, not just a running one.
  if (testLevels > 0) unlockedLevels_->SetValue(testLevels);
}

bool LevelManager::NextLevel() {
  // Levels are 0-based: with 1 unlocked, level 1 is still closed, since 1 < 1 is false.
  if (!IsLevelUnlocked(currentLevel + 1)) return false;
  ++currentLevel;
  return true;
}

bool LevelManager::UnlockLevel() {
  if (!unlockedLevels_ || unlockedLevels() >= maxLevels) return false;
  unlockedLevels_->SetValue(unlockedLevels() + 1);
  return true;
}

void LevelManager::OnLevelStart() { ZorAnalytics::LogEvent("LevelStart", LevelKey(currentLevel)); }

void LevelManager::OnLevelComplete(int score, int stars, float time, float cost) {
  // True only on the newest unlocked level: with 3 unlocked that is level 2, while replaying level
  // 1 compares 2 with 3 and unlocks nothing.
  if (currentLevel + 1 == unlockedLevels()) UnlockLevel();
  // Only a game manager that is already running shows adverts; this keeper never starts one.
  if (!GameManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
    if (GameManager* game = GameManager::instance()) game->CheckAds();
  }
  ZorAnalytics::LogEvent("LevelComplete", LevelKey(currentLevel), score);
  UpdateScoreOfLevel(currentLevel, score);
  UpdateStarsOfLevel(currentLevel, stars);
  UpdateTimeOfLevel(currentLevel, time);
  UpdateCostOfLevel(currentLevel, cost);
  Panel::Open("LevelCompletePanel");
}

int LevelManager::GetScoreOfLevel(int id) const {
  return ZorPrefs::GetInt(Key(SCORE_OF_LEVEL, id), 0, kEncrypted);
}
int LevelManager::GetStarsOfLevel(int id) const {
  return ZorPrefs::GetInt(Key(STARS_OF_LEVEL, id), 0, kEncrypted);
}
float LevelManager::GetTimeOfLevel(int id) const {
  return ZorPrefs::GetFloat(Key(TIME_OF_LEVEL, id), kNoTime, kEncrypted);
}
float LevelManager::GetCostOfLevel(int id) const {
  return ZorPrefs::GetFloat(Key(COST_OF_LEVEL, id), kNoTime, kEncrypted);
}

void LevelManager::UpdateScoreOfLevel(int id, int score) {
  if (score > GetScoreOfLevel(id)) ZorPrefs::SetInt(Key(SCORE_OF_LEVEL, id), score, kEncrypted);
  // The score is posted even when it is no new best.
  ZorAnalytics::PostScore(score, id);
}

void LevelManager::UpdateStarsOfLevel(int id, int stars) {
  if (stars > GetStarsOfLevel(id)) ZorPrefs::SetInt(Key(STARS_OF_LEVEL, id), stars, kEncrypted);
}

void LevelManager::UpdateTimeOfLevel(int id, float time) {
  if (time < GetTimeOfLevel(id)) ZorPrefs::SetFloat(Key(TIME_OF_LEVEL, id), time, kEncrypted);
}

void LevelManager::UpdateCostOfLevel(int id, float cost) {
  if (cost < GetCostOfLevel(id)) ZorPrefs::SetFloat(Key(COST_OF_LEVEL, id), cost, kEncrypted);
}

}  // namespace tarnbury
