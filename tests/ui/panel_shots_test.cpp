// Draws the main page, the settings panel, a toast and a reward in flight through the renderer, offscreen,
// at the phone size the game is judged at; with TARNBURY_SHOTS set, the pictures are saved in that folder.
#include <cstdlib>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "content/kit/kit.h"
#include "core/core_fixture.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "core/resource_manager.h"
#include "engine/render/renderer.h"
#include "engine/render/test_device.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_system_layouter.h"
#include "engine/widgets/ui_events.h"
#include "shell/localization.h"
#include "ui/panel_shot_fixture.h"
#include "ui/panels/panel_controller.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/toast.h"

namespace tarnbury {
namespace {

using testing::kFrame;
using testing::kPhone;

// Both tests start from the fixture's settled main page, half a second in, so each has its own
// panels and counters to change.
class PanelShots : public testing::PanelShotTest {};

TEST_F(PanelShots, MainPageSettingsToastAndRewards) {
  EXPECT_GT(Shot("main_page"), 0);
  for (const ShownText& text : ui.ShownTexts()) EXPECT_FALSE(text.overflow) << text.path << ": " << text.text;

  ASSERT_NE(Panel::Open("SettingPanel"), nullptr);
  // A tenth of a second is three steps of kFrame, for a picture early in the panel's opening. The
  // pixel count that Shot returns is not checked here.
  Run(0.1);
  Shot("setting_panel_popping");
  Run(0.3);
  EXPECT_EQ(Panel::top()->name(), "SettingPanel");
  Shot("setting_panel");
  for (const ShownText& text : ui.ShownTexts()) EXPECT_FALSE(text.overflow) << text.path << ": " << text.text;

  // The press goes straight to the Button component, with no pointer position or hit test
  // involved. The fixture starts music at true, so the false read below shows that the press
  // reached the property.
  Panel::top()->object().Find("Window/Body/Music/MusicOn")->Get<Button>()->Press();
  Run(0.2);
  Shot("setting_panel_music_off");
  EXPECT_FALSE(music->Value());

  RewardEffectSpawners* spawners = RewardEffectSpawners::instance();
  ASSERT_NE(spawners, nullptr);
  // 50,000 coins in icons worth 2,500 make 20 icons, and 30 diamonds over 6 icons come to 5 each.
  // The whole amount is credited when the claim is made, not as the icons land.
  EXPECT_TRUE(spawners->ClaimCoins(50'000.0, 2'500.0, "Shot"));
  EXPECT_TRUE(spawners->ClaimDiamondsWithSpecificCount(30, 6, nullptr, "Shot"));
  Run(0.8);
  Shot("reward_fly_in");
  Panel::Close("SettingPanel");
  Run(1.5);
  // The fixture's 1,284,500 coins and the 50,000 claimed make 1,334,500 exactly, so a claim
  // credited twice would show here.
  EXPECT_EQ(coins->Value(), 1'334'500);

  Toast::Show(Localization::GetText("ToastComingSoon"));
  Run(0.4);
  Shot("toast");
}

TEST_F(PanelShots, KitPieces) {
  Object& safeArea = *engine.FindByPath("Canvas/UIAdapter/SafeArea");
  Object& card = kit::Frame(safeArea, "Sample", {960, 1180});
  const auto place = [](Object& o, Vec2 at) { RectOf(o).SetAnchoredPosition(at); };
  Toggle& first = kit::Tab(card, "TabA", {300, 110}, "Trucks");
  Toggle& second = kit::Tab(card, "TabB", {300, 110}, "Sedans");
  place(first.object(), {-170, 500});
  place(second.object(), {170, 500});
  first.SetIsOn(true);
  Object& row = kit::Row(card, "Row", 180);
  // The anchors set next replace the ones Stretch gave, pinning the row to the card's top edge.
  // The size delta must follow them, as it is measured against the anchors: -80 leaves 880 of the
  // card's 960 in width, and 180 is the full height.
  RectOf(row).Stretch({40, 0}, {40, 0});
  RectOf(row).SetAnchors({0, 1}, {1, 1});
  RectOf(row).SetSizeDelta({-80, 180});
  RectOf(row).SetAnchoredPosition({0, -170});
  Text& label = kit::Label(row, "Name", "Staff speed", {.alignment = Alignment::MiddleLeft});
  RectOf(label.object()).Stretch({36, 0}, {36, 0});
  Image& fill = kit::Bar(card, "Bar", {820, 56});
  fill.SetFillAmount(0.6f);
  // Bar hands back the fill image, which sits two levels below the object that has to be moved.
  place(*fill.object().parent()->parent(), {0, 150});
  // The buttons are 124 tall and 150 apart, which leaves 26 between neighbours.
  const struct {
    const char* name;
    Color face;
    float y;
  } buttons[] = {{"Buy", kit::kBuy, 20},
                 {"Diamonds", kit::kDiamond, -130},
                 {"Haggle", kit::kHaggle, -280},
                 {"TooDear", kit::kUnaffordable, -430}};
  for (const auto& b : buttons) {
    Button& button = kit::TextButton(card, b.name, {520, 124}, b.name, {.face = b.face});
    place(button.object(), {0, b.y});
  }
  // The badge finds its button by the name given in the loop above, so it can only be added after
  // the loop.
  kit::Badge(*card.Find("Buy"), "Red", "3");
  Run(0.2);
  EXPECT_GT(Shot("kit_pieces"), 0);
  for (const ShownText& text : ui.ShownTexts()) EXPECT_FALSE(text.overflow) << text.path << ": " << text.text;
}

}  // namespace
}  // namespace tarnbury
