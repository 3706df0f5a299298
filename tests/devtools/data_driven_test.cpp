// The data-driven fight at level 0: hits of 3 every 3 seconds, Fury's elevenfold attack speed for its 10
// seconds, Smash's hit of 10 that freezes its target, and a role at 0 health that stops attacking.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/data_driven/data_driven.h"
#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using TestDataDriven::Enemy;
using TestDataDriven::Player;
using TestDataDriven::Skill;

// Runs the data-driven fight with a driver that is a member of the fixture, so each test gets its
// own scene, already half a second old when the test body starts. Skills are cast by tapping their
// buttons, and the effects are read from the two roles' live health, charge and attack speed.
// Because both roles fight on their own, the tests depend on how much time has passed.
class DataDrivenTest : public TempFolderTest {
 protected:
  DataDrivenTest() : TempFolderTest("tarnbury-data-driven") {}
  Driver driver{{.dataDir = folder, .scene = "DataDrivenDemo"}};

  void SetUp() override { driver.Execute("run 0.5"); }

  Player& player() { return *driver.session().engine().FindByType<Player>(); }
  Enemy& enemy() { return *driver.session().engine().FindByType<Enemy>(); }
  void Tap(std::string_view path) {
    const nlohmann::json buttons = driver.Execute("screen")["buttons"];
    for (const auto& button : buttons) {
      if (button["path"].get<std::string>() != path) continue;
      driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
      return;
    }
    FAIL() << "no button " << path << " among " << buttons.dump();
  }
};

TEST_F(DataDrivenTest, RolesHitForThreeEveryThreeSeconds) {
  EXPECT_FLOAT_EQ(player().health->Value(), 100);
  driver.Execute("run 3");  // the swing lands a quarter second after the charge is full
  // Setup's half second counts too: at 3.5 seconds the first hit, due at about 3.25, has landed,
  // and by 6.5 the second has.
  EXPECT_FLOAT_EQ(player().health->Value(), 97);
  EXPECT_FLOAT_EQ(enemy().health->Value(), 97);
  driver.Execute("run 3");
  EXPECT_FLOAT_EQ(player().health->Value(), 94);
}

TEST_F(DataDrivenTest, FuryRunsTheAttackElevenTimesAsFastForTenSeconds) {
  Tap("Canvas/FurySkill/Button");
  driver.Execute("run 0.2");
  // A running skill is a component on the caster's object and is gone again when its time is up.
  ASSERT_NE(player().object().Get<TestDataDriven::SkillFury>(), nullptr);
  EXPECT_FLOAT_EQ(player().datum->attackSpeed(), 11);
  const float before = enemy().health->Value();
  // The bound of 27 is nine hits of 3, which leaves two hits of slack below the expected eleven.
  driver.Execute("run 3");
  // 11 charges of a second each make about 11 hits of 3 in 3 seconds.
  EXPECT_LE(enemy().health->Value(), before - 27);
  // 0.2 + 3 + 7.2 makes 10.4 seconds since the tap, just past Fury's ten.
  driver.Execute("run 7.2");
  EXPECT_FLOAT_EQ(player().datum->attackSpeed(), 1);
  EXPECT_EQ(player().object().Get<TestDataDriven::SkillFury>(), nullptr);
}

TEST_F(DataDrivenTest, SmashHitsForTenAndFreezesItsTargetForTenSeconds) {
  const float before = enemy().health->Value();
  Tap("Canvas/SmashSkill/Button");
  driver.Execute("run 0.1");
  // Only about 0.6 seconds have passed, too early for an ordinary hit, so the whole loss of 10 is
  // the skill's.
  EXPECT_FLOAT_EQ(enemy().health->Value(), before - 10);
  EXPECT_TRUE(enemy().freezing);
  const float charge = enemy().attackTime->Value();
  // At 9.1 seconds the freeze still holds; the next run brings it to 10.3. The charge is kept
  // meanwhile, not reset, and grows on from there.
  driver.Execute("run 9");
  EXPECT_FLOAT_EQ(enemy().attackTime->Value(), charge);
  driver.Execute("run 1.2");
  EXPECT_FALSE(enemy().freezing);
  EXPECT_GT(enemy().attackTime->Value(), charge);
}

TEST_F(DataDrivenTest, ARoleAtZeroHealthStopsAttacking) {
  // Far more than the 100 health there is, so this also shows that health stops at 0.
  enemy().OnHit(1000);
  EXPECT_FLOAT_EQ(enemy().health->Value(), 0);
  const float charge = enemy().attackTime->Value();
  const float playerHealth = player().health->Value();
  // Long enough for two ordinary attacks, so an enemy still fighting would show in the player's
  // health.
  driver.Execute("run 6");
  EXPECT_FLOAT_EQ(enemy().attackTime->Value(), charge);
  EXPECT_FLOAT_EQ(player().health->Value(), playerHealth);
}

TEST_F(DataDrivenTest, AnUnknownSkillNameAttachesNothing) {
  EXPECT_FALSE(Skill::Cast(player().object(), "Nap"));
  EXPECT_EQ(player().object().Get<Skill>(), nullptr);
}

}  // namespace
}  // namespace tarnbury
