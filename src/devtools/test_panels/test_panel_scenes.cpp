// Two test scenes: a page of buttons that show adverts, credit coins, rewards and global numbers, offer
// offline earnings and heal or hurt a health bar, and
// the game's lot with a tuning overlay for the camera, the salesmen and the customer interval.
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "content/managers/shell_managers.h"
#include "core/properties/typed_properties.h"
#include "devtools/demos/demo_registry.h"
#include "devtools/imgui/dev_gui.h"
#include "devtools/test_panels/test_panels.h"
#include "engine/base/assets.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/offline_time_manager.h"
#include "services/time/network_time.h"
#include "shell/game_manager.h"
#include "shell/start_up_links.h"
#include "ui/panels/panel.h"
#include "ui/panels/panel_controller.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/health_bar.h"
#include "ui/widgets/image_widgets.h"
#include "ui/widgets/number_text.h"

namespace tarnbury {
namespace {

constexpr Vec2 kButtonSize{900, 110};
constexpr Vec2 kSmallButtonSize{280, 110};
// BuildTestPanels writes this name into the manager list, and the registration at the end of the
// file ties it to BuildTestOfflineTimeManager, so both must use the same constant for the swap to
// find its builder.
constexpr const char* kOfflineTimeTemplate = "TestOfflineTimeManager";
constexpr const char* kOfflineCounter = "TotalOfflineTime";

// Puts the component C on the button's own object and returns it, so the caller can fill in its
// fields while the scene is still being built. A more negative y places the button further down
// from the top of the column.
template <class C>
C& ButtonWith(Object& column, const char* name, const char* text, float y) {
  Button& button = kit::TextButton(column, name, kButtonSize, text);
  RectOf(button.object()).Place({0.5f, 1}, {0, y}, kButtonSize);
  return button.object().Add<C>();
}

std::shared_ptr<ClaimableReward> Reward(const char* name, const char* icon, NumberType type, double count) {
  auto reward = std::make_shared<ClaimableReward>();
  reward->name = name;
  reward->icon = kit::Icon(icon);
  reward->countType = type;
  reward->count = count;
  // Dividing by 5 splits either sum used here into five equal pieces: 500 coins come to 100 per
  // effect and 5 diamonds to 1.
  reward->countPerEffect = count / 5;
  reward->countFormat = "+{0}";
  return reward;
}

// The game's offline-time manager, carrying the flat-rate test earnings in place of the game's own.
Object& BuildTestOfflineTimeManager(Builder& b) {
  Object& root = b.Root("OfflineTimeManager");
  auto& manager = root.Add<OfflineTimeManager>();
  manager.useSystemTime = Setting<bool>("offlineTime/useSystemTime");
  manager.timeService = NetworkTime::Source();
  manager.totalOfflineTimeObserables = {kOfflineCounter};
  root.Add<TestOfflineEarnings>().observableName = kOfflineCounter;
  return root;
}

// Called from the window's callback and not once at build time, because the controller may not
// exist yet on an early pass; until it does, the line shows a dash in place of the figures.
std::string OfflineLine() {
  const OfflineEarningsController* earnings = OfflineEarningsController::GetInstance();
  if (!earnings) return "Offline earnings: -";
  return fmt::format("Away {:.0f} min: {} coins at {:.0f} a minute",
                     earnings->GetTotalOfflineTime().totalMinutes(), Digit::Format(earnings->value(), 3),
                     earnings->earningsPerMinute());
}

// A health bar with a button that heals it and one that hurts it, and one that offers the offline earnings.
void HealthAndOffline(Object& column, float y) {
  kit::LabelStyle caption;
  caption.size = 34;
  caption.alignment = Alignment::MiddleLeft;
  Object& title = AddUiChild(column, "HealthTitle");
  RectOf(title).Place({0.5f, 1}, {0, y}, {900, 50});
  kit::Label(title, "Text", "Health bar", caption);
  // The kit's bar holds the front bar; the back bar, which shows what a hurt takes or a heal brings, lies
  // under it in the same groove.
  Image& front = kit::Bar(column, "HealthBar", {900, 70}, kit::kCancel);
  front.SetFillAmount(1);
  // kit::Bar returns only the front image, so the groove and the bar's outer object are reached by
  // climbing two parents. A change to the kit's nesting would make these two lines pick the wrong
  // objects.
  Object& inside = *front.object().parent();
  Object& barObject = *inside.parent();
  RectOf(barObject).Place({0.5f, 1}, {0, y - 80}, {900, 70});
  Object& backObject = AddUiChild(inside, "Back");
  RectOf(backObject).Stretch();
  // Siblings are drawn in order, so the back bar, added last, has to move ahead of the front one
  // or it would cover it.
  backObject.SetAsFirstSibling();
  Image& back = backObject.Add<Image>();
  back.SetType(Image::Type::Filled);
  back.SetFillMethod(Image::FillMethod::Horizontal);
  back.raycastTarget = false;
  auto& bar = barObject.Add<HealthBar>();
  bar.primaryBar = front.object().Add<ProgressImage>();
  bar.secondaryBar = backObject.Add<ProgressImage>();
  bar.hurtColor = kit::kGold;
  bar.healColor = kit::kBuy;
  Text& value = kit::Label(barObject, "Value", "", kit::OnColour(36));
  bar.healthText = value.object().Add<FloatText>();
  bar.hpDisplayType = HealthBar::HPDisplayType::HPwithMaxHP;
  bar.hpTextFormat = "{0:F0} / {1:F0}";
  // Three buttons 280 wide, placed 310 apart, leave gaps of 30 and span 900 in all, the width of
  // the bar and of the large buttons.
  const float row = y - 200;
  Button& heal = kit::TextButton(column, "Heal", kSmallButtonSize, "Heal 15");
  RectOf(heal.object()).Place({0.5f, 1}, {-310, row}, kSmallButtonSize);
  heal.object().Add<TestHealButton>().healthBar = bar;
  Button& hurt = kit::TextButton(column, "Hurt", kSmallButtonSize, "Hurt 20", {.face = kit::kCancel});
  RectOf(hurt.object()).Place({0.5f, 1}, {0, row}, kSmallButtonSize);
  hurt.object().Add<TestHurtButton>().healthBar = bar;
  Button& offline =
      kit::TextButton(column, "OfflineEarnings", kSmallButtonSize, "Offline coins", {.face = kit::kDiamond});
  RectOf(offline.object()).Place({0.5f, 1}, {310, row}, kSmallButtonSize);
  offline.onClick.Subscribe(&offline, [] { Panel::Open(OfflineEarningsController::kPanelName); });
}

void BuildTestPanels(Scene& scene, Builder&) {
  ConnectStartUpLinks(GameManager::launch().debug);
  // The managers come first, so that the wallet's numbers exist when the counters below look for them.
  GameManager& manager = AddGameManager(scene.CreateObject("GameManager"));
  // Swaps the name in place, so the test manager keeps the position of the one it replaces in the
  // list. If the list held no "OfflineTimeManager", nothing would change and the flat test rate
  // would not come into play.
  std::replace(manager.managers.begin(), manager.managers.end(), std::string("OfflineTimeManager"),
               std::string(kOfflineTimeTemplate));
  DevGui& gui = MakeDevGuiCanvas(scene, Color::Hex(0xBFE9F7));
  Object& canvas = *gui.object().parent();
  gui.AddWindow([](DevGui& ui) {
    ui.Label("Test panels");
    ui.Label(fmt::format("Coins {:.0f}, diamonds {}", DoubleObservableProperty::GetValue("DCoins"),
                         IntObservableProperty::GetValue("Diamonds")));
    ui.Label(OfflineLine());
  });

  Object& column = AddUiChild(canvas, "Buttons");
  RectOf(column).Stretch({0, 0}, {0, 200});
  float y = -60;
  // Steps down before returning, so the first button lands at -190 and the second at -320. Rows
  // 130 apart leave 20 between buttons 110 high. The lambda changes y itself, so it must be called
  // exactly once per row.
  const auto next = [&y] { return y -= 130; };
  auto& panelCoins =
      ButtonWith<TestAddCoins>(column, "AddCoinsPanel", "Add 10K coins with the panel", next());
  panelCoins.coinIcon = kit::Icon("coin");
  // countType keeps its default, BigNumber, so this button goes through GainDCoins, while the next
  // one takes the integer path straight to OnGainICoins without a panel.
  panelCoins.useRewardPanel = true;
  auto& wholeCoins =
      ButtonWith<TestAddCoins>(column, "AddCoinsWhole", "Add 10K coins as a whole number", next());
  wholeCoins.countType = NumberType::Integer;
  wholeCoins.coinIcon = kit::Icon("coin");
  ButtonWith<TestAddDiamonds>(column, "AddDiamonds", "Add diamonds (does nothing)", next()).diamondIcon =
      kit::Icon("diamond");
  auto& rewards = ButtonWith<TestAddRewards>(column, "AddRewards", "Add 500 coins and 5 diamonds", next());
  rewards.rewards = {Reward("DCoins", "coin", NumberType::BigNumber, 500),
                     Reward("Diamonds", "diamond", NumberType::Integer, 5)};
  auto& global = ButtonWith<AddGlobleNumber>(column, "AddGlobal", "Add 3 to the global Diamonds", next());
  // numberType keeps its default, Integer, which has to match the property: Diamonds is read as an
  // int in the window above too.
  global.globalNumberName = "Diamonds";
  global.count = 3;

  // One component serves both buttons, so it sits on an object of its own and is handed
  // references. They must be set before its Start runs, as that is where it subscribes, once.
  auto& ads = AddUiChild(column, "Ads").Add<TestAds>();
  RectOf(ads.object()).Stretch();
  ads.interstitial = kit::TextButton(column, "Interstitial", kButtonSize, "Show an interstitial");
  RectOf(ads.interstitial->object()).Place({0.5f, 1}, {0, next()}, kButtonSize);
  ads.rewardedVideo = kit::TextButton(column, "RewardedVideo", kButtonSize, "Show a rewarded video");
  RectOf(ads.rewardedVideo->object()).Place({0.5f, 1}, {0, next()}, kButtonSize);
  ButtonWith<TestAdsInter>(column, "InterstitialOnly", "Interstitial without a callback", next());
  Button& capture = kit::TextButton(column, "Capture", kButtonSize, "Capture the screen to the gallery");
  RectOf(capture.object()).Place({0.5f, 1}, {0, next()}, kButtonSize);
  auto& capturer = capture.object().Add<TestCaptureScreenToGallery>();
  capture.onClick.Subscribe(&capturer, &TestCaptureScreenToGallery::OnClick);
  // Nine rows have been used, so next() gives -1360 and the health title lands at -1380, its bar
  // at -1460 and the small buttons at -1580.
  HealthAndOffline(column, next() - 20);

  // The names from UIAdapter down to Coins and Diamonds form the paths by which the counters are
  // found, so renaming one or changing the nesting would leave the flight without its target.
  Object& adapter = AddUiChild(canvas, "UIAdapter");
  RectOf(adapter).Stretch();
  Object& safeArea = AddUiChild(adapter, "SafeArea");
  RectOf(safeArea).Stretch();
  safeArea.Add<PanelController>();
  // Where the coins and diamonds fly to, at the main page's paths.
  Object& top = AddUiChild(AddUiChild(safeArea, "MainPage"), "Top");
  RectOf(*top.parent()).Stretch();
  RectOf(top).Stretch();
  kit::LabelStyle style;
  style.size = 40;
  style.alignment = Alignment::MiddleRight;
  Object& coins = AddUiChild(top, "Coins");
  RectOf(coins).Place({1, 1}, {-150, -50}, {240, 60});
  Object& coinValue = kit::Label(coins, "Value", "", style).object();
  coinValue.Add<BigNumberText>();
  // Coins are a double property and diamonds an int, so each counter pairs the text and the
  // observer of its own number type.
  coinValue.Add<ObserverBigNumberText>().observableName = "DCoins";
  Object& diamonds = AddUiChild(top, "Diamonds");
  RectOf(diamonds).Place({1, 1}, {-150, -115}, {240, 60});
  Object& diamondValue = kit::Label(diamonds, "Value", "", style).object();
  diamondValue.Add<IntText>();
  diamondValue.Add<ObserverIntText>().observableName = "Diamonds";
  for (auto [counter, icon] : {std::pair{&coins, "coin"}, std::pair{&diamonds, "diamond"}}) {
    Object& slot = AddUiChild(*counter, "Icon");
    RectOf(slot).Place({0, 0.5f}, {-30, 0}, Vec2{56});
    kit::Picture(slot, "Picture", icon).raycastTarget = false;
  }
}

// An input field of the overlay: a white box with its text.
Ref<InputField> Field(Object& parent, const char* name, Vec2 position, std::string text) {
  Object& box = AddUiChild(parent, name);
  RectOf(box).Place({0, 1}, position, {300, 80});
  box.Add<Image>().SetColor(kit::kWhite);
  auto& field = box.Add<InputField>();
  kit::LabelStyle style;
  style.size = 34;
  // The label gets a copy of the text first, since the move on the next line leaves the string
  // unspecified; the field also has its label by the time SetText runs.
  field.textComponent = kit::Label(box, "Text", text, style);
  field.SetText(std::move(text));
  return field;
}

void BuildGameWithTuning(Scene& scene, Builder& b) {
  const SceneFunction* game = FindSceneFunction("Game");
  // With no scene registered as "Game" the overlay is still built alone; its components check for
  // a missing camera, generator or spawner before acting.
  if (game) (*game)(scene, b);
  Object& canvas = scene.CreateObject("TuningCanvas");
  MakeCanvas(canvas).SetSortOrder(50);
  Object& panel = AddUiChild(canvas, "Tuning");
  RectOf(panel).Place({0.5f, 0}, {0, 330}, {1040, 420});
  panel.Add<Image>().SetColor(kit::kCream.WithAlpha(0.92f));
  auto& tuning = panel.Add<TestUi>();
  // These starting texts equal the fallbacks in TestUi::AdjustCamera, so a tap with the fields
  // unedited gives the same feel as one with unreadable text.
  tuning.speedRate = Field(panel, "SpeedRate", {170, -60}, "-2.1");
  tuning.inertiaTime = Field(panel, "InertiaTime", {500, -60}, "5");
  tuning.inertiaExp = Field(panel, "InertiaExp", {830, -60}, "2");
  tuning.adjustCameraButton = kit::TextButton(panel, "AdjustCamera", {960, 90}, "Set the camera's feel");
  RectOf(tuning.adjustCameraButton->object()).Place({0.5f, 1}, {0, -160}, {960, 90});
  // Each field holds three comma-separated entries, the number that ParseCounts and ParseTimes
  // return; 20 is also what an unreadable time becomes, while an unreadable count becomes 0.
  tuning.salesmanCountInputField = Field(panel, "SalesmanCounts", {170, -260}, "1,0,0");
  tuning.salesmanTimeInputField = Field(panel, "SalesmanTimes", {500, -260}, "20,20,20");
  tuning.changeSalesmanButton = kit::TextButton(panel, "ChangeSalesmen", {300, 80}, "Salesmen");
  RectOf(tuning.changeSalesmanButton->object()).Place({0, 1}, {830, -260}, {300, 80});
  // The caption starts empty because ReduceSpawnTime writes it once it has found a spawner,
  // through the button's own label, which is looked up below.
  Button& reduce = kit::TextButton(panel, "ReduceSpawnTime", {960, 90}, "");
  RectOf(reduce.object()).Place({0.5f, 1}, {0, -360}, {960, 90});
  reduce.object().Add<ReduceSpawnTime>().timeText = kit::FaceOf(reduce).GetInChildren<Text>();
}

}  // namespace

TARNBURY_TEMPLATE(kOfflineTimeTemplate, BuildTestOfflineTimeManager);
TARNBURY_DEMO_SCENE("TestPanels",
                    "Buttons for adverts, coins, rewards, global numbers, offline earnings and a health bar",
                    BuildTestPanels);
TARNBURY_DEMO_SCENE("GameTuning", "The game's lot with the camera, salesman and customer tuning overlay",
                    BuildGameWithTuning);

}  // namespace tarnbury
