/*
 * Checks how an upgrade object turns a skill's level into objects in the scene. The level is a
 * persistent property, a hook maps it to a value, and the value picks a template by its key. Make
 * builds the owner and wakes it, its start runs with the next frame, and later changes of the
 * level act during SetValue itself. In the incrementing mode objects add up under the parent; in
 * the other mode one object stands at a time, with a construction site before it if a delay is
 * set.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/core_fixture.h"
#include "engine/scene/templates.h"
#include "util/zor_upgrade_object.h"

namespace tarnbury {
namespace {

class Bay : public Component {};

// Keeps the reported objects in the order they were made, so that tests can compare order as well
// as number.
class Receiver : public Component, public IZorUpgradeObject {
 public:
  std::vector<Object*> spawned;
  void UpgradeObjectSpawned(ZorUpgradeObject&, Object& obj) override { spawned.push_back(&obj); }
};

Object& BuildSpace(Builder& b) {
  Object& root = b.Root("Space");
  // A scale other than 1 shows that the growing effect ends at the template's own scale.
  root.transform().SetLocalScale(Vec3{2});
  root.Add<Bay>();
  root.Add<ZorUpgradeObjectItem>();
  root.Add<ZorUpgradeScaleEffect>();
  return root;
}
Object& BuildSite(Builder& b) {
  Object& root = b.Root("Site");
  root.Add<ZorUpgradeDelayModel>();
  return root;
}
TARNBURY_TEMPLATE("UpgradeTests/Space", BuildSpace);
TARNBURY_TEMPLATE("UpgradeTests/Site", BuildSite);

class UpgradeObjectTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    level = MakeProperty<DoublePersistentProperty>("ParkingSkill", 0.0, true);
    // The skill's value table: each level's value is the level, except that levels 5 and 6 both give 4.
    UpgradeObjectHooks::gameDataValue = [this](std::string_view skill, int) -> double {
      // An unknown skill gives -1, for which there is no entry.
      if (skill != "ParkingSkill") return -1;
      const int l = static_cast<int>(level->Value());
      return l == 6 ? 4 : l;
    };
    UpgradeObjectHooks::isParkingSpace = [](const Object& o) { return o.Get<Bay>() != nullptr; };
  }
  void TearDown() override {
    // The hooks are static and one of them captures this fixture, so they must be cleared before
    // it goes.
    UpgradeObjectHooks::gameDataValue = nullptr;
    UpgradeObjectHooks::isParkingSpace = nullptr;
    CoreTest::TearDown();
  }
  void Run(double seconds, double frame = 0.1) {
    // The small allowance stops an extra frame. Eight sums of 0.1 come to 0.7999999999999999,
    // which is still below 0.8 and would start a ninth step.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      clock.Advance(frame);
      engine.Step(frame);
    }
  }
  // An upgrade object with entries 1 to 5, its parent holding `leading` children ahead of what it makes;
  // `configure` sets the rest before it wakes.
  ZorUpgradeObject& Make(int leading, bool increment = true,
                         const std::function<void(ZorUpgradeObject&)>& configure = {}) {
    Object& lot = engine.CreateObject("Lot");
    // The lot stays inactive until all fields are set, because activating it is what lets the
    // upgrade object read them.
    lot.SetActive(false);
    Object& bays = lot.AddChild("Bays");
    for (int i = 0; i < leading; ++i) bays.AddChild("Lead").Add<Bay>();
    receiver = &lot.Add<Receiver>();
    auto& upgrade = lot.Add<ZorUpgradeObject>();
    upgrade.SetReceiver(*receiver);
    upgrade.parent = bays;
    upgrade.incrementUpgrade = increment;
    upgrade.skillLevelObservableName = "ParkingSkill";
    // The keys are skill values, not levels, and all five use the same template.
    for (int key = 1; key <= 5; ++key) upgrade.upgradeObjects.Add(key, "UpgradeTests/Space");
    if (configure) configure(upgrade);
    lot.SetActive(true);
    return upgrade;
  }

  std::shared_ptr<DoublePersistentProperty> level;
  Receiver* receiver = nullptr;
};

TEST_F(UpgradeObjectTest, StartMakesEachValueUpToTheCurrentOneAndALevelChangeGrowsTheNext) {
  level->SetValue(3);
  auto& upgrade = Make(0);
  int events = 0;
  upgrade.upgradeEvent.Subscribe([&] { ++events; });
  Run(0.1);
  ASSERT_EQ(receiver->spawned.size(), 3u);
  for (int key = 1; key <= 3; ++key) EXPECT_EQ(receiver->spawned[key - 1], upgrade.CreatedObject(key));
  EXPECT_EQ(receiver->spawned[0]->name(), "Space(Clone)");
  EXPECT_EQ(receiver->spawned[0]->parent()->name(), "Bays");
  // Objects made at start only catch up with the saved level, so they do not count as upgrades.
  EXPECT_EQ(upgrade.upgradeCount->Value(), 0);
  EXPECT_EQ(upgrade.objectItems().size(), 3u);

  level->SetValue(4);
  // The object is there as soon as the level changes, without a frame. It begins at scale 0 and
  // grows to the 2 of its template.
  Object* grown = upgrade.CreatedObject(4);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(receiver->spawned.back(), grown);
  EXPECT_EQ(grown->transform().localScale(), Vec3{0});
  EXPECT_EQ(upgrade.upgradeCount->Value(), 1);
  // The count is also saved, under a key that ends in the owner's name, Lot.
  EXPECT_EQ(ZorPrefs::GetInt("UpgradeCountLot", 0, true), 1);
  EXPECT_EQ(events, 1);
  Run(0.8);
  EXPECT_NEAR(grown->transform().localScale().x, 2, 1e-4);

  // Level 6 has the value 4 again, and a value without an entry makes nothing: no second object either way.
  level->SetValue(6);
  level->SetValue(9);
  EXPECT_EQ(receiver->spawned.size(), 4u);
  EXPECT_EQ(upgrade.upgradeCount->Value(), 1);
  EXPECT_EQ(events, 1);
}

TEST_F(UpgradeObjectTest, TheVisibilityPassFollowsTheValueAndARenovationShowsTheSameObjectsAgain) {
  level->SetValue(2);
  // The children are 25 leads at 0 to 24, Decor at 25, and from 26 on the objects made at start
  // for values 1 and 2.
  auto& upgrade = Make(25);
  Object& bays = *upgrade.parent;
  bays.AddChild("Decor");  // index 25, no parking space: left alone while in range
  Run(0.1);
  ASSERT_EQ(bays.childCount(), 28);

  level->SetValue(3);
  ASSERT_EQ(bays.childCount(), 29);
  for (int i = 0; i < 28; ++i) EXPECT_TRUE(bays.child(i)->activeSelf()) << i;
  // The limit follows the child index, not the key. Value 3 shows indices 0 to 27, and since Decor
  // takes up one of them, the newest object at 28 is out of view. Value 1 shows up to 25 and value
  // 4 up to 28.
  EXPECT_FALSE(bays.child(28)->activeSelf());

  // The skill is reset, then bought back: the objects go out of view and return, none is made twice.
  level->SetValue(1);
  EXPECT_FALSE(bays.child(26)->activeSelf());
  EXPECT_TRUE(bays.child(25)->activeSelf());
  level->SetValue(4);
  EXPECT_EQ(bays.childCount(), 30);
  for (int i = 0; i < 29; ++i) EXPECT_TRUE(bays.child(i)->activeSelf()) << i;
  // Values 3 and 4 each made a new object and counted once; going back up through 2 and 3 added
  // nothing. The four spawned objects are the two from the start and these two.
  EXPECT_EQ(upgrade.upgradeCount->Value(), 2);
  EXPECT_EQ(receiver->spawned.size(), 4u);
}

TEST_F(UpgradeObjectTest, ReplacingModeShowsOnlyTheObjectOfTheExactValue) {
  level->SetValue(3);
  auto& upgrade = Make(0, false);
  Run(0.1);
  ASSERT_NE(upgrade.normalObject(), nullptr);
  EXPECT_EQ(upgrade.parent->childCount(), 1);
  // In this mode the receiver is not told of the object.
  EXPECT_TRUE(receiver->spawned.empty());

  // Value 0 has no entry, so no object is made. Make also replaces the receiver pointer each time.
  level->SetValue(0);
  auto& none = Make(0, false);
  Run(0.1);
  EXPECT_EQ(none.normalObject(), nullptr);
  EXPECT_EQ(none.parent->childCount(), 0);

  // An unknown skill makes nothing and observes nothing.
  auto& unknown = Make(0, true, [](ZorUpgradeObject& u) { u.skillLevelObservableName = "NoSuchSkill"; });
  Run(0.1);
  EXPECT_EQ(unknown.parent->childCount(), 0);
}

TEST_F(UpgradeObjectTest, ATimedConstructionCountsDownTheSavedTimeAndThenShowsTheObject) {
  level->SetValue(0);
  auto& upgrade = Make(0, false, [](ZorUpgradeObject& u) {
    u.upgradeObjects.Add(7, "UpgradeTests/Space");
    // Three seconds of construction under a site template. The two null properties are filled in
    // by the time the first frame has run.
    u.upgradeDelayObjects.Add(7, {3, "UpgradeTests/Site", nullptr, nullptr});
  });
  Run(0.1);
  const auto& detail = *upgrade.upgradeDelayObjects.Find(7);
  ASSERT_TRUE(detail.residueDelayTime && detail.buildFinish);
  EXPECT_EQ(detail.residueDelayTime->Name(), "SiteresidueDelayTime");

  upgrade.UpgradeObjectForLevel(7);
  ASSERT_NE(upgrade.normalObject(), nullptr);
  EXPECT_EQ(upgrade.normalObject()->name(), "Site(Clone)");
  Run(0.1);
  // The site's model holds the same property object as the table, so what it shows cannot drift
  // from the countdown.
  EXPECT_EQ(upgrade.normalObject()->Get<ZorUpgradeDelayModel>()->residueDelayTime, detail.residueDelayTime);
  upgrade.UpgradeObjectForLevel(7);  // already under way: refused
  std::vector<float> seen{detail.residueDelayTime->Value()};
  // The finish flag is still false when the time reads 0; it is set by the tick that takes it to
  // -1. A delay of 3 therefore lasts four ticks.
  for (int tick = 0; tick < 4; ++tick) {
    EXPECT_FALSE(detail.buildFinish->Value());
    Run(1);
    seen.push_back(detail.residueDelayTime->Value());
  }
  EXPECT_EQ(seen, (std::vector<float>{3, 2, 1, 0, -1}));
  EXPECT_TRUE(detail.buildFinish->Value());
  EXPECT_EQ(upgrade.normalObject()->name(), "Space(Clone)");
  EXPECT_EQ(upgrade.parent->childCount(), 1);
  // A finished construction leaves the table of running ones.
  EXPECT_TRUE(upgrade.allUpgradeObjectResidueTime.empty());
  // Once built, a construction does not start again.
  upgrade.UpgradeObjectForLevel(7);
  EXPECT_EQ(upgrade.normalObject()->name(), "Space(Clone)");
}

}  // namespace
}  // namespace tarnbury
