// The main page as the game builds it: its counters, its settings button and its debug shortcuts.
#include <gtest/gtest.h>

#include "core/properties/typed_properties.h"
#include "core/resource_manager.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/panels/setting_panel.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// Supplies the global properties and the object path that the page looks for. Both must be there
// before MakePage creates the page.
class MainPageTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    coins = MakeProperty<DoubleObservableProperty>(2500.0, "DCoins", true);
    diamonds = MakeProperty<IntObservableProperty>(12, "Diamonds", true);
    washed = MakeProperty<BoolObservableProperty>(false, "unLockCarWash", true);
    fixed = MakeProperty<BoolObservableProperty>(false, "unLockFix", true);
    // The page's paths start at the interface root of the game scene, "Canvas/UIAdapter/SafeArea".
    Object& adapter = AddUiChild(*engine.FindByPath("Canvas"), "UIAdapter");
    RectOf(adapter).Stretch();
    // Moves the fixture's safe area below the new adapter, which completes the path the page
    // searches.
    safeArea->SetParent(&adapter);
  }
  // Instantiates the loaded "MainPage" original under the safe area, gives the copy that same
  // name, and runs one frame so its components have started before a test looks at it.
  Object& MakePage() {
    const Object* original = ResourceManager::instance()->Load("MainPage");
    EXPECT_NE(original, nullptr);
    Object& page = engine.Instantiate(*original, safeArea);
    page.SetName("MainPage");
    Frame();
    return page;
  }
  std::string TextAt(Object& page, std::string_view path) { return page.Find(path)->Get<Text>()->text(); }

  std::shared_ptr<DoubleObservableProperty> coins;
  std::shared_ptr<IntObservableProperty> diamonds;
  std::shared_ptr<BoolObservableProperty> washed, fixed;
};

TEST_F(MainPageTest, CountersFollowTheWalletAndTheSettingButtonOpensSettings) {
  Object& page = MakePage();
  // Coins are shortened, 2500 to "2.5K", while diamonds keep all their digits and gain a thousands
  // separator, 1500 to "1,500".
  EXPECT_EQ(TextAt(page, "Top/Coins/Value"), "2.5K");
  EXPECT_EQ(TextAt(page, "Top/Diamonds/Value"), "12");
  diamonds->SetValue(1500);
  // Leaves the diamond counter time to reach its new value before the text is read.
  Run(2);
  EXPECT_EQ(TextAt(page, "Top/Diamonds/Value"), "1,500");
  // Shortcuts are cheats, and this is no debug run.
  EXPECT_EQ(page.Find("Debug")->childCount(), 0);

  page.Find("BottomLeft/SettingButton")->Get<Button>()->Press();
  EXPECT_TRUE(Panel::IsOpened("SettingPanel"));
}

TEST_F(MainPageTest, DebugShortcutsUnlockInTheirOrder) {
  // Has to be set before the page is made, because the shortcuts are created along with it.
  Ui().debug = [] { return true; };
  Object& page = MakePage();
  Object& debug = *page.Find("Debug");
  ASSERT_EQ(debug.childCount(), 4);
  // Pressed out of turn, the second shortcut does nothing. Once the first has unlocked the car
  // wash, the same press unlocks the fix.
  debug.child(1)->Get<Button>()->Press();
  EXPECT_FALSE(fixed->Value());
  debug.child(0)->Get<Button>()->Press();
  debug.child(1)->Get<Button>()->Press();
  EXPECT_TRUE(washed->Value());
  EXPECT_TRUE(fixed->Value());
}

}  // namespace
}  // namespace tarnbury
