/*
 * Exercises small containers and game helpers: an ordered set, a threshold lookup, a serializable
 * map, an experience curve, angle wrapping and the upgrade prompt. Most tests work on local values
 * and share nothing. The upgrade test instead installs static hooks that record what would have
 * been logged, shown or opened, and it has to put them back before it ends.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "util/linked_set.h"
#include "util/section.h"
#include "util/serializable_dictionary.h"
#include "util/zor_level_exp.h"
#include "util/zor_upgrade.h"
#include "util/zor_util.h"

namespace tarnbury {
namespace {

TEST(LinkedSetTest, KeepsOrderAndMovesToTheEnd) {
  using Set = LinkedSet<char>;
  Set set;
  EXPECT_EQ(set.AddOrMoveToEnd('a'), Set::AddType::ADDED);
  set.Add('b');
  set.Add('c');
  // The order goes from abc to bca. Asking again finds 'a' already last, hence NO_CHANGE; 'd' then
  // makes it bcad, and taking out 'b' leaves "cad".
  EXPECT_EQ(set.AddOrMoveToEnd('a'), Set::AddType::MOVED);
  EXPECT_EQ(set.AddOrMoveToEnd('a'), Set::AddType::NO_CHANGE);
  EXPECT_EQ(set.AddOrMoveToEnd('d'), Set::AddType::ADDED);
  EXPECT_FALSE(set.Add('b'));
  set.ExceptWith(std::string("bx"));
  EXPECT_EQ(std::string(set.begin(), set.end()), "cad");
  EXPECT_FALSE(set.Remove('x'));
}

TEST(SectionTest, ReadsTheFirstBandTheKeyReaches) {
  using Band = Section<char, float>;
  // Bands run from the highest threshold down because the first match wins: 0.9 also reaches 0.5
  // and 0, yet must give 'a'.
  const Band bands[] = {{'a', 0.8f}, {'b', 0.5f}, {'c', 0}};
  const auto read = [&](float key) { return Band::GetValue(bands, key, FloatCondition::NoLess, '-'); };
  EXPECT_EQ(read(0.9f), 'a');
  EXPECT_EQ(read(0.5f), 'b');
  EXPECT_EQ(read(0.1f), 'c');
  EXPECT_EQ(read(-1), '-');
  // NaN fails every ordered comparison, so no band matches and the fallback comes back.
  EXPECT_EQ(read(std::nanf("")), '-');
}

TEST(SerializableDictionaryTest, ReadsPairsInListOrderAndWritesThemBack) {
  // The third key has no value to pair with and is dropped.
  SerializableDictionary<int, std::string> map({3, 1, 2}, {"c", "a"});
  EXPECT_EQ(map.Count(), 2);
  EXPECT_EQ(*map.Find(3), "c");
  EXPECT_FALSE(map.ContainsKey(2));
  map[0] = "z";
  map.OnBeforeSerialize();
  EXPECT_EQ(map._keys, (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(map._values, (std::vector<std::string>{"c", "a", "z"}));
  EXPECT_THROW((SerializableDictionary<int, int>({1, 1}, {2, 3})), std::invalid_argument);
}

TEST(ZorLevelExpTest, TheCurveAndItsInverseAgree) {
  EXPECT_FLOAT_EQ(ZorLevelExp::GetExpAtLevel(1), 10);
  EXPECT_NEAR(ZorLevelExp::GetExpAtLevel(2), 30.314, 0.001);
  EXPECT_NEAR(ZorLevelExp::GetExpForNextLevel(1), 20.314, 0.001);
  // Level 2 starts at 30.314, so 29.9 is still level 1.
  EXPECT_EQ(ZorLevelExp::GetLevelAtExp(29.9f), 1);
  // Checks exact thresholds, where a slight rounding error in the inverse would give n - 1.
  for (int n = 0; n <= 40; ++n) EXPECT_EQ(ZorLevelExp::GetLevelAtExp(ZorLevelExp::GetExpAtLevel(n)), n) << n;
}

TEST(ZorUtilTest, NormalizesAngles) {
  EXPECT_EQ(ZorUtil::NormalizeAngle(540), 180);
  // The range excludes -180 and includes 180, so that half turn has one form.
  EXPECT_EQ(ZorUtil::NormalizeAngle(-180), 180);
  EXPECT_EQ(ZorUtil::NormalizeAngle(-190), 170);
}

TEST(ZorUpgradeTest, OnlyWebAddressesReachTheOpener) {
  std::vector<std::string> opened, events, panels;
  ZorUpgrade::openUrl = [&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  };
  ZorUpgrade::logEvent = [&](std::string_view name, std::string_view key) {
    events.push_back(std::string(name) + "/" + std::string(key));
  };
  ZorUpgrade::openPanel = [&](std::string_view name) { panels.emplace_back(name); };
  std::string url;
  // The hook reads url through a reference on each call, so the assignments below take effect
  // without installing it again.
  ZorUpgrade::upgradeUrl = [&] { return url; };

  ZorUpgrade::OpenUpgrade();
  ZorUpgrade::GotoUpgrade();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(panels.empty());

  url = "https://tarnbury.example/update";
  ZorUpgrade::OpenUpgrade();
  ZorUpgrade::GotoUpgrade();
  EXPECT_EQ(panels, (std::vector<std::string>{"UpgradePanel"}));
  EXPECT_EQ(events, (std::vector<std::string>{"Upgrade/Goto"}));
  EXPECT_EQ(opened, (std::vector<std::string>{url}));

  LogCapture log;
  for (const char* bad :
       {"file:///etc/passwd", "javascript:alert(1)", "https://x; rm -rf ~", "http://", "--help"}) {
    url = bad;
    ZorUpgrade::GotoUpgrade();
  }
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(ZorUpgrade::IsWebAddress("HTTP://Tarnbury.example"));
  // The hooks are static and hold references to this test's locals, so they must be cleared before
  // those go out of scope.
  ZorUpgrade::ResetHooks();
}

}  // namespace
}  // namespace tarnbury
