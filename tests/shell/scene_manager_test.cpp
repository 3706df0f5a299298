/*
 * Checks scene loading, both direct and behind a loading screen, and the actions recorded to run
 * when a scene starts. Two tiny scenes hold one differently named object each, so finding that
 * object by path tells which scene is loaded.
 */
#include "shell/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/templates.h"
#include "shell/shell_fixture.h"

namespace tarnbury {
namespace {

void BuildFirst(Scene& scene, Builder&) { scene.CreateObject("FirstThing"); }
void BuildSecond(Scene& scene, Builder&) { scene.CreateObject("SecondThing"); }
TARNBURY_SCENE("SceneManagerFirst", BuildFirst);
TARNBURY_SCENE("SceneManagerSecond", BuildSecond);

class SceneManagerTest : public testing::ShellTest {
 protected:
  // Member initializers run before this body, so the manager already exists when the first scene
  // is loaded and has to outlive that load.
  SceneManagerTest() {
    engine.LoadScene("SceneManagerFirst");
    engine.Step(0);
  }
  SceneManager& scenes = engine.CreateObject("SceneManager").Add<SceneManager>();
};

TEST_F(SceneManagerTest, LoadsAtOnceAndSwitchesOnlyToAnotherScene) {
  EXPECT_EQ(scenes.currentScene(), "SceneManagerFirst");
  scenes.targetScene = "SceneManagerSecond";
  scenes.LoadTargetScene();
  Frames(1);
  EXPECT_EQ(scenes.currentScene(), "SceneManagerSecond");
  EXPECT_NE(engine.FindByPath("SecondThing"), nullptr);
  // Switching to the scene already shown must do nothing.
  scenes.SwitchScene("SceneManagerSecond");
  Frames(1);
  EXPECT_NE(engine.FindByPath("SecondThing"), nullptr) << "the scene was not loaded again";
}

TEST_F(SceneManagerTest, BehindTheLoadingScreenOtherLoadsAreIgnoredUntilItShows) {
  LogCapture log;
  scenes.LoadScene("SceneManagerSecond", true);
  EXPECT_TRUE(scenes.loadingScene());
  // Both this load and the reload below arrive while one is pending and must not replace its
  // target.
  scenes.LoadScene("SceneManagerFirst", false);
  scenes.ReloadScene(true);
  // After 15 frames the old scene still stands; after 45 the new one has taken over.
  Frames(15);
  EXPECT_EQ(scenes.currentScene(), "SceneManagerFirst");
  Frames(30);
  EXPECT_FALSE(scenes.loadingScene());
  EXPECT_EQ(scenes.currentScene(), "SceneManagerSecond");
  EXPECT_EQ(engine.FindByPath("FirstThing"), nullptr);
}

TEST_F(SceneManagerTest, TheFirstActionRecordedForASceneIsTheOneThatRuns) {
  std::string ran;
  scenes.AddSceneAction("SceneManagerFirst", [&] { ran += "first"; });
  scenes.AddSceneAction("SceneManagerFirst", [&] { ran += "second"; });
  scenes.OnStartScene();
  EXPECT_EQ(ran, "first");
  // The recorded action belongs to the first scene's name, so starting the second scene leaves the
  // text unchanged.
  scenes.LoadScene("SceneManagerSecond");
  Frames(1);
  scenes.OnStartScene();
  EXPECT_EQ(ran, "first");
}

}  // namespace
}  // namespace tarnbury
