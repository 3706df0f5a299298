// The game from its first scene: the splash, then the game scene with its managers and interface root.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/properties/observable_property.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/widgets/text.h"
#include "services/ads/zor_ads.h"
#include "shell/audio_manager.h"
#include "shell/game_manager.h"
#include "shell/localization.h"
#include "shell/localized_text.h"
#include "shell/message_manager.h"
#include "shell/notify_event_manager.h"
#include "shell/scene_manager.h"
#include "shell/shell_fixture.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// Opens real scenes through the shell fixture. Several tests change settings or other state shared
// by the whole process, so TearDown puts that back before the base class takes its own part down.
class GameStartTest : public testing::ShellTest {
 protected:
  void TearDown() override {
    ResetUiHooks();
    ReloadSettings();
    SetLogEnabled(true);
    ShellTest::TearDown();
  }
  // One step follows the load, so a test can look at the managers and the interface as soon as
  // Open returns.
  void Open(const char* scene) {
    engine.LoadScene(scene);
    engine.Step(0);
  }
  // The names come in the order of the persistent scene's roots, and a second copy of a manager
  // would show up as a repeated name.
  std::vector<std::string> PersistentNames() const {
    std::vector<std::string> names;
    for (const Object* root : engine.persistentScene().roots()) names.push_back(root->name());
    return names;
  }
};

TEST_F(GameStartTest, TheSplashShowsItsTitleCardThenOpensTheGame) {
  Open("Splash");
  Frames(1);
  // Every label must have found its text: a missing key would show with the [NoDefine] mark in
  // front of it.
  for (const LocalizedText* label : engine.FindAllByType<LocalizedText>()) {
    const Text* text = label->object().Get<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text().find("[NoDefine]"), std::string::npos) << label->key;
    EXPECT_FALSE(text->text().empty()) << label->key;
  }
  // After 42 frames in all the splash is still up, and after 46 the game is, so the change must
  // fall in frames 43 to 46.
  Frames(41);
  EXPECT_EQ(engine.activeScene().name(), "Splash");
  Frames(4);
  EXPECT_EQ(engine.activeScene().name(), "Game");
  EXPECT_NE(engine.FindByPath("Canvas/UIAdapter/SafeArea"), nullptr);
}

TEST_F(GameStartTest, TheGameManagerMakesTheListedManagersInOrder) {
  // Set before the scene opens, because the game manager makes its managers while the scene comes
  // up. The unknown name in second place shows that one missing template costs one error and does
  // not stop those listed after it.
  Settings()["gameManager"]["managers"] = {"MessageManager", "NoSuchManager", "AudioManager", "SceneManager",
                                           "NotifyEventManager"};
  LogCapture log;
  Open("Game");
  EXPECT_EQ(log.Count(LogLevel::Error, "Cannot find manager template NoSuchManager"), 1);
  EXPECT_EQ(PersistentNames(),
            (std::vector<std::string>{"GameManager", "MessageManager", "AudioManager", "SceneManager"}));
  // This manager exists but is no persistent root under its own name, so it is checked by its
  // instance and not in the list above.
  EXPECT_NE(NotifyEventManager::instance(), nullptr);
  EXPECT_EQ(SceneManager::instance()->currentScene(), "Game");
  EXPECT_TRUE(AudioManager::instance()->musicPlaying());

  // Opening the game scene again keeps the managers there are (the lot's scenery brings the resource
  // manager along on its first frame), and makes no second of any.
  Frames(1);
  const std::vector<std::string> before = PersistentNames();
  Open("Game");
  Frames(1);
  EXPECT_EQ(PersistentNames(), before);
}

TEST_F(GameStartTest, TheGameManagerSetsTheEnginesTargetFrameRate) {
  Settings()["gameManager"]["frameRate"] = 24;
  Open("Game");
  EXPECT_EQ(engine.targetFrameRate(), 24);
}

// After the quit message the manager is still there to be asked, with its flag set.
TEST_F(GameStartTest, PauseStopsGameTimeAndQuitIsOnlyNoted) {
  Open("Game");
  engine.SendPause(true);
  EXPECT_EQ(engine.time().timeScale, 0);
  engine.SendPause(false);
  EXPECT_EQ(engine.time().timeScale, 1);
  engine.SendQuit();
  EXPECT_TRUE(GameManager::instance()->isQuiting);
}

TEST_F(GameStartTest, TheCommandLineLanguageAndDebugWinOverTheSettings) {
  // The launch options are shared by the process, so they are set before the scene opens and
  // cleared right after it. The manager must have taken its values by then, since the checks come
  // after the clearing.
  GameManager::launch() = {.debug = true, .language = "DE"};
  Open("Game");
  GameManager::launch() = {};
  GameManager* manager = GameManager::instance();
  EXPECT_EQ(manager->testLanguage, "DE");
  EXPECT_TRUE(manager->debug);
}

TEST_F(GameStartTest, StartUpLinksTheInterfaceToTheShell) {
  Open("Game");
  EXPECT_TRUE(ZorAds::initialized());
  EXPECT_EQ(Ui().localize("SettingMusic"), "Music");
  EXPECT_NE(PanelController::instance(), nullptr);
  EXPECT_EQ(&PanelController::instance()->rootTransform(), engine.FindByPath("Canvas/UIAdapter/SafeArea"));

  // The settings panel's switches reach the audio.
  Ui().muteMusic(true);
  EXPECT_TRUE(AudioManager::instance()->muteMusic());
  Ui().muteSound(true);
  EXPECT_TRUE(AudioManager::instance()->muteSound());
  Ui().muteMusic(false);
  EXPECT_FALSE(AudioManager::instance()->muteMusic());
}

TEST_F(GameStartTest, AGameOverShowsAnInterstitialUnlessAdvertsAreOff) {
  Open("Game");
  GameManager& manager = *GameManager::instance();
  manager.OnGameStart();
  Frames(3);
  // A true answer goes with a new time stamp: interstitialTime becomes the current unscaled time.
  EXPECT_TRUE(manager.CheckAds());
  EXPECT_DOUBLE_EQ(manager.interstitialTime, engine.time().unscaledTime);
  // The wallet's switch, which no part of the game sets.
  ASSERT_TRUE(ObservableProperty<bool>::SetValue("NoAds", true));
  EXPECT_FALSE(manager.CheckAds());
}

// With only 10 passed of 600, the count decides: the first advert at game over 3, then every
// second one, giving 3, 5 and 7 out of 8. At 601 the time alone is enough, even at game over 1.
TEST(InterstitialPacing, FollowsTheFirstGameOverAndTheIntervalUntilTheTimeHasPassed) {
  const InterstitialPacing pacing{.adShowFirst = 3, .adShowInterval = 2, .adShowTimeInterval = 600};
  std::vector<int> shown;
  for (int gameOvers = 1; gameOvers <= 8; ++gameOvers) {
    if (InterstitialDue(pacing, gameOvers, 10)) shown.push_back(gameOvers);
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 5, 7}));
  EXPECT_TRUE(InterstitialDue(pacing, 1, 601));
  // With no interval given, the advert falls due at game over 2 and not again at 4.
  EXPECT_TRUE(InterstitialDue({.adShowFirst = 2, .adShowTimeInterval = 600}, 2, 0));
  EXPECT_FALSE(InterstitialDue({.adShowFirst = 2, .adShowTimeInterval = 600}, 4, 0));
}

}  // namespace
}  // namespace tarnbury
