/*
 * Checks how shared instances are found, made from templates and kept across scenes, and how
 * observers follow properties by name. Small manager types stand for the cases: one whose template
 * is active, one whose template is inactive, and one without a template. The observer tests share
 * the same fixture, since both halves rest on global state that has to be cleared around each
 * test. Observers bind by name when they are enabled, so those tests switch them off and on after
 * naming them.
 */
#include <gtest/gtest.h>

#include "core/base_manager.h"
#include "core/properties/observer.h"
#include "core/properties/typed_properties.h"
#include "core/singleton.h"
#include "engine/base/log.h"
#include "engine/scene/templates.h"

namespace tarnbury {

// Counts its Initialize calls, so a second setup would show as 2.
class WalletManager : public BaseManager<WalletManager> {
 public:
  int initialised = 0;

 protected:
  void Initialize() override { ++initialised; }
};

class SleepyManager : public BaseManager<SleepyManager> {
 public:
  int initialised = 0;

 protected:
  void Initialize() override { ++initialised; }
};

// No template is registered for it here, so asking for the instance ends in null and a warning.
class GhostManager : public BaseManager<GhostManager> {};

class CarSpawner : public Singleton<CarSpawner> {};

namespace {

Object& BuildWallet(Builder& b) {
  Object& root = b.Root("WalletManager");
  root.Add<WalletManager>();
  return root;
}
Object& BuildSleepy(Builder& b) {
  Object& root = b.Root("SleepyManager");
  root.Add<SleepyManager>();
  // Leaves the manager asleep: it can be found and bound, but Initialize waits until the object is
  // activated.
  root.SetActive(false);
  return root;
}
Object& BuildSpawner(Builder& b) {
  Object& root = b.Root("CarSpawner");
  root.Add<CarSpawner>();
  return root;
}
TARNBURY_TEMPLATE("WalletManager", BuildWallet);
TARNBURY_TEMPLATE("SleepyManager", BuildSleepy);
TARNBURY_TEMPLATE("CarSpawner", BuildSpawner);

void EmptyScene(Scene&, Builder&) {}
TARNBURY_SCENE("ManagerTestScene", EmptyScene);

class Managers : public ::testing::Test {
 protected:
  // Instances and named properties outlive a test unless they are reset. The engine is a member,
  // so it is still alive when TearDown clears them.
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
  ManualClock clock;
  Engine engine{&clock};
};

TEST_F(Managers, AManagerInNoSceneIsMadeFromItsTemplateAndSetUpOnce) {
  EXPECT_TRUE(WalletManager::HaveBeenDestroyedOrHaveNotInstantiated());
  EXPECT_EQ(engine.FindByType<WalletManager>(), nullptr);
  WalletManager* wallet = WalletManager::instance();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->initialised, 1);
  EXPECT_EQ(wallet->object().name(), "WalletManager");
  EXPECT_EQ(WalletManager::instance(), wallet);

  // A later copy removes itself and is never set up; the first outlives a scene load.
  Ref<Object> second = engine.Instantiate("WalletManager");
  // The Ref turns empty once the copy is gone, so it can be tested after this step, where a plain
  // pointer would dangle.
  engine.Step(0.1);
  EXPECT_EQ(engine.FindAllByType<WalletManager>().size(), 1u);
  EXPECT_FALSE(second);
  engine.LoadScene("ManagerTestScene");
  engine.Step(0.1);
  EXPECT_EQ(WalletManager::instance(), wallet);
  EXPECT_EQ(wallet->initialised, 1);
}

// The instance is bound while still inactive, so on waking it must recognise itself as the bound
// one and not remove itself as a later copy would. Switching it off and on again does not repeat
// the setup.
TEST_F(Managers, AManagerBoundBeforeItWakesIsStillKeptAndSetUp) {
  SleepyManager* sleepy = SleepyManager::instance();
  ASSERT_NE(sleepy, nullptr);
  EXPECT_EQ(sleepy->initialised, 0);
  sleepy->object().SetActive(true);
  EXPECT_EQ(sleepy->initialised, 1);
  EXPECT_EQ(sleepy->object().scene(), &engine.persistentScene());
  sleepy->object().SetActive(false);
  sleepy->object().SetActive(true);
  EXPECT_EQ(sleepy->initialised, 1);
}

// A failed lookup is not remembered as settled: two reads give two warnings.
TEST_F(Managers, AMissingManagerWarnsOnEveryRead) {
  LogCapture log;
  EXPECT_EQ(GhostManager::instance(), nullptr);
  EXPECT_EQ(GhostManager::instance(), nullptr);
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "Cannot find manager instance of GhostManager in scene or resources"), 2);
}

TEST_F(Managers, ASingletonIsMadeThroughTheResourceManagerAndFoundAgainAfterAScene) {
  CarSpawner* spawner = CarSpawner::instance();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->object().name(), "CarSpawner");
  EXPECT_NE(ResourceManager::instance()->assets.count("CarSpawner"), 0u);
  // Unlike the managers above, the spawner is not carried over a scene load, so the next read
  // finds the copy placed by hand.
  engine.LoadScene("ManagerTestScene");
  engine.Step(0.1);
  Object& placed = engine.CreateObject("Placed");
  auto& own = placed.Add<CarSpawner>();
  EXPECT_EQ(CarSpawner::instance(), &own);
  ResetCoreState();
  EXPECT_TRUE(ResourceManager::HaveBeenDestroyedOrHaveNotInstantiated());
}

// Observers.

class Shown : public Observer<int> {
 public:
  std::vector<int> shown;
  void UpdateValue(const int& value) override { shown.push_back(value); }
};

// The trace is 3 on waking, 4 while enabled, then 5 is missed while disabled. Enabling again does
// not show the current value, and setting 5 a second time is no change, so the next value heard is
// 6. The final count of 1 shows that enabling twice does not stack subscriptions.
TEST_F(Managers, AnObserverShowsOnWakeAndHearsOnlyWhileEnabled) {
  auto coins = MakeProperty<IntObservableProperty>(3, "Coins", true);
  Object& label = engine.CreateObject("Label");
  // Kept inactive until the name is set, because waking is when the observer binds and shows the
  // first value.
  label.SetActive(false);
  auto& observer = label.Add<Shown>();
  observer.observableName = "Coins";
  label.SetActive(true);
  coins->SetValue(4);
  observer.SetEnabled(false);
  coins->SetValue(5);
  observer.SetEnabled(true);
  coins->SetValue(5);
  coins->SetValue(6);
  EXPECT_EQ(observer.shown, (std::vector<int>{3, 4, 6}));
  EXPECT_EQ(coins->observerCount(), 1);
}

TEST_F(Managers, ARedirectedObserverHoldsOneSubscriptionAndOnlyWhileEnabled) {
  auto coins = MakeProperty<IntObservableProperty>(10, "Coins", true);
  auto shownCoins = MakeProperty<IntObservableProperty>(0);
  auto& observer = engine.CreateObject("Label").Add<Shown>();
  observer.observableName = "Coins";
  observer.SetEnabled(false);
  observer.SetEnabled(true);
  observer.ChangeObserveTarget(shownCoins);
  observer.SetEnabled(false);
  // A disabled observer holds a subscription on neither the old property nor the new one.
  EXPECT_EQ(coins->observerCount() + shownCoins->observerCount(), 0);
  observer.SetEnabled(true);
  shownCoins->SetValue(5);
  // Not heard while redirected; 11 shows only because going back to the named property displays
  // its current value.
  coins->SetValue(11);
  observer.ResetObserveTarget(shownCoins);
  EXPECT_EQ(coins->observerCount(), 1);
  EXPECT_EQ(shownCoins->observerCount(), 0);
  // Added to an active object, it woke before it had a name; the redirect, the change and the way back show.
  EXPECT_EQ(observer.shown, (std::vector<int>{0, 5, 11}));
}

// The property does not exist yet when the observer wakes, so 2 goes unheard. Enabling again binds
// without showing 2, and 3 is the first value to arrive.
TEST_F(Managers, AnObserverRegisteredLateBindsOnTheNextEnable) {
  auto& observer = engine.CreateObject("Label").Add<Shown>();
  observer.observableName = "Late";
  auto late = MakeProperty<IntObservableProperty>(1, "Late", true);
  late->SetValue(2);
  observer.SetEnabled(false);
  observer.SetEnabled(true);
  late->SetValue(3);
  EXPECT_EQ(observer.shown, (std::vector<int>{3}));
}

TEST_F(Managers, SwitchingObserversFollowTheFlagOrItsOpposite) {
  auto open = MakeProperty<BoolObservableProperty>(false, "Open", true);
  Object& panel = engine.CreateObject("Panel");
  Object& switcher = engine.CreateObject("Switcher");
  auto& active = switcher.Add<ObserverActive>();
  active.observableName = "Open";
  active.target = panel;
  active.opposite = true;
  // The observer woke before it had a name, so it is switched off and on to bind. With `opposite`
  // set, an open flag of true then hides the panel.
  switcher.SetActive(false);
  switcher.SetActive(true);
  EXPECT_TRUE(panel.activeSelf());
  open->SetValue(true);
  EXPECT_FALSE(panel.activeSelf());

  // Without a target it switches itself off, and then hears nothing until something enables it.
  auto& self = engine.CreateObject("Self").Add<ObserverEnable>();
  self.observableName = "Open";
  self.SetEnabled(false);
  self.SetEnabled(true);
  open->SetValue(false);
  EXPECT_FALSE(self.enabled());
  open->SetValue(true);
  EXPECT_FALSE(self.enabled());
  // The one subscription left is the switcher's; the observer that disabled itself has dropped its
  // own.
  EXPECT_EQ(open->observerCount(), 1);
}

}  // namespace
}  // namespace tarnbury
