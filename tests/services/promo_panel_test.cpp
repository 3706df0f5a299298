// The cross-promotion card: a press beside it dismisses it, unless the promotion is forced.
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "services/remote/zor_remote_config.h"
#include "services/social/zor_promo.h"
#include "shell/shell_fixture.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

class PromoPanelTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ZorRemoteConfig::ResetForRun();
    engine.LoadScene("Game");
    engine.Step(0);
  }
  void TearDown() override {
    ZorRemoteConfig::ResetForRun();
    ResetUiHooks();
    ReloadSettings();
    ShellTest::TearDown();
  }
  // Opens the card and presses on its backdrop, then on its window; whether it is still up after each.
  std::pair<bool, bool> PressBesideAndOn() {
    Panel* panel = Panel::Open("PromoPanel");
    EXPECT_NE(dynamic_cast<PromoPanel*>(panel), nullptr);
    if (!panel) return {false, false};
    Frames(2);
    PointerEvent press;
    press.hovered = *panel->object().Find("Window");
    panel->OnPointerDown(press);
    const bool afterWindow = !panel->closing();
    press.hovered = panel->object();
    panel->OnPointerDown(press);
    return {afterWindow, !panel->closing()};
  }
  ZorRemoteConfig::Dictionary config;
};

TEST_F(PromoPanelTest, APressBesideTheCardDismissesItUnlessTheCardIsForced) {
  EXPECT_EQ(PressBesideAndOn(), std::make_pair(true, false));
  Panel::Close("PromoPanel");
  Frames(30);
  config = {{"promo_force", ZorVariant(true)}};
  Routine ignored = ZorRemoteConfig::Init(nullptr, config);
  EXPECT_EQ(PressBesideAndOn(), std::make_pair(true, true));
}

}  // namespace
}  // namespace tarnbury
