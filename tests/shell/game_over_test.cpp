// The end of a play-through: a due rating prompt takes the place of the advert and the game-over card.
#include <gtest/gtest.h>

#include <filesystem>

#include "services/rate/rate_manager.h"
#include "services/remote/zor_remote_config.h"
#include "services/web/download_cache.h"
#include "shell/game_manager.h"
#include "shell/shell_fixture.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

class GameOverTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ZorRemoteConfig::ResetForRun();
    engine.LoadScene("Game");
    engine.Step(0);
    manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    ZorRemoteConfig::ResetForRun();
    ResetUiHooks();
    ReloadSettings();
    ShellTest::TearDown();
  }
  GameManager* manager = nullptr;
  ZorRemoteConfig::Dictionary config;
};

TEST_F(GameOverTest, ADueRatingPromptReplacesTheGameOverCard) {
  // The shipped settings never prompt: every game over shows the card, and the checks are counted.
  manager->GameOver();
  EXPECT_TRUE(Panel::IsOpened("GameOverPanel"));
  Panel::Close("GameOverPanel");
  Frames(30);
  EXPECT_EQ(RateManager::instance()->checkTimes, 1);

  config = {{"online", ZorVariant(true)},
            {"rate_url", ZorVariant(std::string("https://rate.invalid/"), false)},
            {"rate_first", ZorVariant(2)},
            {"rate_interval", ZorVariant(0)},
            {"rate_max_count", ZorVariant(1)}};
  Routine ignored = ZorRemoteConfig::Init(nullptr, config);
  const double interstitial = manager->interstitialTime;
  manager->GameOver();
  EXPECT_FALSE(Panel::IsOpened("GameOverPanel"));
  EXPECT_EQ(manager->interstitialTime, interstitial);
  EXPECT_EQ(manager->gameOverTimes, 2);
  // Once prompted, the next game over is the usual one again.
  manager->GameOver();
  EXPECT_TRUE(Panel::IsOpened("GameOverPanel"));
}

// Start-up makes the download caches' folders and takes the play-through pacing from the remote settings.
class GameStartPacingTest : public testing::ShellTest {
 protected:
  void TearDown() override {
    ZorRemoteConfig::ResetForRun();
    ResetUiHooks();
    ShellTest::TearDown();
  }
  ZorRemoteConfig::Dictionary config = {
      {"no_ads", ZorVariant(false)},        {"ad_show_first", ZorVariant(3)},
      {"ad_show_interval", ZorVariant(2)},  {"ad_show_time_interval", ZorVariant(600.f)},
      {"revive_min_time", ZorVariant(5.f)}, {"revive_max_count", ZorVariant(1)}};
};

TEST_F(GameStartPacingTest, StartUpMakesTheCacheFoldersAndReadsThePacingFromTheRemoteSettings) {
  ZorRemoteConfig::ResetForRun();
  Routine ignored = ZorRemoteConfig::Init(nullptr, config);
  engine.LoadScene("Game");
  engine.Step(0);
  GameManager* manager = GameManager::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(ZorFileLoader::fileCacheDir()));
  EXPECT_TRUE(std::filesystem::is_directory(ZorImageLoader::imageCacheDir()));
  EXPECT_EQ(manager->pacing.adShowFirst, 3);
  EXPECT_EQ(manager->pacing.adShowInterval, 2);
  EXPECT_EQ(manager->pacing.adShowTimeInterval, 600);
  EXPECT_EQ(manager->pacing.reviveMinTime, 5);
  EXPECT_EQ(manager->pacing.reviveMaxCount, 1);
}

}  // namespace
}  // namespace tarnbury
