/*
 * Presses small single-purpose buttons and looks at their outside effects: addresses opened, coins
 * paid, clicks and sounds recorded. Each test attaches a widget to a plain button under the safe
 * area and presses it directly, without pointer input. Several cases check that a button with
 * nothing valid to act on stays silent.
 */
#include "ui/widgets/simple_buttons.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "reward_fixture.h"
#include "ui/widgets/open_panel_button.h"
#include "util/zor_upgrade.h"

namespace tarnbury {
namespace {

using SimpleButtons = testing::RewardTest;

// The Button goes on first because the widget B finds it on its own object: the tests press
// through B's button field without setting it.
template <class B>
B& Make(Object& parent, std::string name) {
  Object& o = AddUiChild(parent, std::move(name));
  o.Add<Button>();
  return o.Add<B>();
}

TEST_F(SimpleButtons, OnlyWebAddressesAreOpened) {
  std::vector<std::string> opened;
  // The hook is static and refers to the local vector, so it must be reset before the test
  // returns. The EXPECT checks do not leave early, so the reset is reached even on a mismatch.
  ZorUpgrade::openUrl = [&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  };
  auto& link = Make<GotoUrlButton>(*safeArea, "Link");
  // The file, javascript and empty addresses are dropped, while the upper-case HTTP shows that the
  // scheme is matched without regard to case.
  for (const char* url :
       {"https://example.org/a", "file:///etc/passwd", "javascript:alert(1)", "", "HTTP://x.y"}) {
    link.url = url;
    link.button->Press();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "HTTP://x.y"}));
  ZorUpgrade::ResetHooks();
}

TEST_F(SimpleButtons, AClaimWithoutThePanelPaysEveryRewardAtOnce) {
  auto& claim = Make<ClaimButton>(*safeArea, "Claim");
  claim.useRewardPanel = false;
  claim.rewards = {Coins(10), Coins(5)};
  claim.reason = "Gift";
  claim.button->Press();
  // 10 + 5, paid within the press itself, as no frame has run.
  EXPECT_DOUBLE_EQ(coins->Value(), 15);
}

TEST_F(SimpleButtons, AClaimThroughThePanelPaysWhenItClosesAndOnlyOnce) {
  auto& claim = Make<ClaimButton>(*safeArea, "Claim");
  claim.rewards = {Coins(10)};
  claim.button->Press();
  claim.button->Press();
  EXPECT_EQ(coins->Value(), 0);
  // Gives the reward panel time to close. The second press adds nothing, so the total is 10 and
  // not 20.
  Run(3);
  EXPECT_DOUBLE_EQ(coins->Value(), 10);
}

TEST_F(SimpleButtons, ACloseButtonOutsideAnyPanelDoesNothing) {
  auto& close = Make<PanelCloseButton>(*safeArea, "Close");
  close.button->Press();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(SimpleButtons, AButtonWithoutAPanelNameDoesNothing) {
  Object& opener = AddUiChild(*safeArea, "Open");
  Button& open = opener.Add<Button>();
  opener.Add<OpenPanelButton>();
  auto& close = Make<ClosePanelButton>(*safeArea, "Close");
  Frame();
  // The frame before lets the new widgets start; clearing here leaves just what the two presses
  // cause.
  sounds.clear();
  open.Press();
  close.button->Press();
  Frame();
  EXPECT_TRUE(sounds.empty()) << "not even the click, nor a toast of a panel still to come";
  EXPECT_EQ(safeArea->Find("Toast"), nullptr);
}

}  // namespace
}  // namespace tarnbury
